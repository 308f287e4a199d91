// The Disk Op panel never replaces the user's work without a question:
// loading over a bank with unsaved changes, deleting a file, saving over a
// file the work did not come from (and a v2.1 save over a header), and never
// writes through to anything but a regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/datafile_reader.h"
#include "codec/folder_lock.h"
#include "files/datafile_commands.h"
#include "files/sprite_files_testing.h"
#include "gui/message_box.h"
#include "model/unsaved_changes.h"
#include "panels/diskop_questions.h"
#include "panels/diskop_test_support.h"

namespace {

using namespace diskop_testing;
using datafile_test::Bytes;
using datafile_test::read_file;
using Names = std::vector<std::string>;

// The keys that answer a question once it is open (the check takes its copy
// of the screen before they come).
const std::string ANSWER_YES = "key 0x430d\nwait 20\n";
const std::string ANSWER_NO = "key 0x5300\nwait 5\nkey 0x430d\nwait 20\n";

class DiskopQuestionsTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
    }
    // True when `action` shows the question with this line, answered so.
    static bool asks(const std::function<void()>& action, const std::string& line, const std::string& answer) {
        gui::gui_running = true;
        return sprite_files_testing::shows_box_of(
            action, [&] { gui::show_box("System Request", line.c_str(), gui::YES_BUTTON, gui::NO_BUTTON); }, answer);
    }
    // True when `action` shows the same box as `reference` (answered by Esc).
    static bool shows(const std::function<void()>& action, const std::function<void()>& reference) {
        gui::gui_running = true;
        return sprite_files_testing::shows_box_of(action, reference);
    }
    // True when `action` runs to its end without any box: a box would have
    // been answered by the spent script's Esc.
    static bool asks_nothing(const std::function<void()>& action) {
        harness::play("");
        harness::forget_esc();
        action();
        return !harness::esc_was_read();
    }
    std::string bank_names() const {
        std::string s;
        for (SPRITE_ENTRY* e : entries()) s += std::string(e->name ? e->name : "-") + " ";
        return s;
    }
    void save_bank(const std::string& file, DatafileLayout layout = DatafileLayout::v22) {
        ASSERT_TRUE(write_datafile(file.c_str(), layout, false));
    }
};

TEST_F(DiskopQuestionsTest, LoadingOverUnsavedChangesOfTheBankAsksFirst) {
    append(3, 2, 5, "BALL");
    save_bank(start + "game.dat");
    bank_clear();
    append(1, 1, 1, "OTHER");
    ASSERT_TRUE(unsaved_changes.bank);
    init();
    const auto load = [&] { open(ITEM_DATAFILE, "game.dat"); };
    const std::string line = "  Unsaved changes in the bank will be lost: load anyway ?  ";

    EXPECT_TRUE(asks(load, line, ANSWER_NO));
    EXPECT_EQ(bank_names(), "OTHER ") << "a \"no\" changes nothing";
    EXPECT_STREQ(file_name_text, "") << "not even the File field";
    EXPECT_TRUE(unsaved_changes.bank);

    EXPECT_TRUE(asks(load, line, ANSWER_YES));
    EXPECT_EQ(bank_names(), "BALL ");
    EXPECT_FALSE(unsaved_changes.bank) << "the bank is what the file holds";

    EXPECT_TRUE(asks_nothing(load)) << "nothing unsaved, nothing asked";
    bank_store();  // the sprite into the bank: changed again
    EXPECT_TRUE(asks(load, line, ANSWER_YES));
}

// The palette has no history: a datafile or a palette file loaded over its
// unsaved changes asks first, naming what would be lost.
TEST_F(DiskopQuestionsTest, LoadingOverUnsavedChangesOfThePaletteAsksFirst) {
    append(3, 2, 5, "BALL");
    save_bank(start + "game.dat");
    ASSERT_TRUE(save_palette_file((start + "warm.pal").c_str()));
    init();
    const struct {
        int kind;
        const char* file;
        bool bank;
        const char* line;
    } cases[] = {
        {ITEM_DATAFILE, "game.dat", false, "  Unsaved changes in the palette will be lost: load anyway ?  "},
        {ITEM_DATAFILE, "game.dat", true, "  Unsaved changes in the bank and palette will be lost: load anyway ?  "},
        {ITEM_PALETTE, "warm.pal", false, "  Unsaved changes in the palette will be lost: load anyway ?  "},
        {ITEM_PALETTE, "warm.pal", true, "  Unsaved changes in the palette will be lost: load anyway ?  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto load = [&] { open(c.kind, c.file); };
        choose_kind(c.kind);
        edit_palette[7] = RGB{1, 2, 3, 0};
        unsaved_changes.palette = true;
        unsaved_changes.bank = c.bank;
        EXPECT_TRUE(asks(load, c.line, ANSWER_NO));
        EXPECT_EQ(edit_palette[7].r, 1) << "a \"no\" changes nothing";
        EXPECT_TRUE(unsaved_changes.palette);
        EXPECT_TRUE(asks(load, c.line, ANSWER_YES));
        EXPECT_FALSE(unsaved_changes.palette) << "the palette is what the file holds";
    }
    // A palette file does not replace the bank: its changes alone ask nothing.
    unsaved_changes.bank = true;
    EXPECT_TRUE(asks_nothing([&] { open(ITEM_PALETTE, "warm.pal"); }));
}

// Picking a name longer than the field shows, then Kill: the question names
// exactly that file, and only that file goes.
TEST_F(DiskopQuestionsTest, KillAsksAndDeletesExactlyThePickedFile) {
    append(2, 2, 3, "BALL");
    save_bank(start + "a_very_long_file_name.dat");
    touch(start + "a_very_long_f.dat", "other");
    bank_clear();
    reset_unsaved_changes();
    init();
    open(ITEM_DATAFILE, "a_very_long_file_name.dat");
    ASSERT_STREQ(file_name_text, "a_very_long_file_name");

    const std::string line = "  Really kill a_very_long_file_name.dat ?  ";
    EXPECT_TRUE(asks(diskop_kill, line, ANSWER_NO));
    EXPECT_TRUE(exists(start + "a_very_long_file_name.dat")) << "a \"no\" deletes nothing";
    EXPECT_TRUE(asks(diskop_kill, line, ANSWER_YES));
    EXPECT_FALSE(exists(start + "a_very_long_file_name.dat"));
    EXPECT_TRUE(exists(start + "a_very_long_f.dat")) << "the other file, the old cut name, stays";
    EXPECT_EQ(listing(ITEM_DATAFILE), (Names{"../", "a_very_long_f.dat"}));

    // A name that is not there is not asked about: it cannot be killed.
    type_file_name("ghost");
    EXPECT_TRUE(shows(diskop_kill, [] { tell_kill_failed("ghost.dat"); }));
}

// Each kind: over an existing file the work did not come from, Save asks; a
// "no" writes nothing.  Over the work's own file (loaded from or saved to
// before) it saves without a word.
TEST_F(DiskopQuestionsTest, SavingOverAFileTheWorkDidNotComeFromAsks) {
    append(2, 2, 3, "BALL");
    init();
    const struct {
        int kind;
        const char* base;
        const char* file;
        int sprite_format;
    } cases[] = {{ITEM_DATAFILE, "game", "game.dat", SPRITE_FORMAT_PCX},
                 {ITEM_SPRITE, "ball", "ball.pcx", SPRITE_FORMAT_PCX},
                 {ITEM_SPRITE, "ball", "ball.png", SPRITE_FORMAT_PNG},
                 {ITEM_PALETTE, "warm", "warm.pal", SPRITE_FORMAT_PCX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        show_kind(c.kind);
        diskop_settings.sprite_format = c.sprite_format;
        touch(start + c.file, "the user's own");
        const Bytes theirs = read_file(start + c.file);
        type_file_name(c.base);
        const std::string line = std::string("  ") + c.file + " exists: replace it ?  ";
        EXPECT_TRUE(asks(diskop_save, line, ANSWER_NO));
        EXPECT_EQ(read_file(start + c.file), theirs) << "a \"no\" writes nothing";
        EXPECT_TRUE(asks(diskop_save, line, ANSWER_YES));
        EXPECT_NE(read_file(start + c.file), theirs);
        EXPECT_TRUE(asks_nothing(diskop_save)) << "the work's own file now";
    }
    // A file the work was loaded from is its own as well.
    BITMAP* image = create_bitmap(4, 4);
    clear_to_color(image, 7);
    ASSERT_EQ(save_pcx((start + "loaded.pcx").c_str(), image, edit_palette), 0);
    destroy_bitmap(image);
    show_kind(ITEM_SPRITE);
    rescan_dir_list(ITEM_SPRITE);
    diskop_settings.sprite_format = SPRITE_FORMAT_PCX;
    open(ITEM_SPRITE, "loaded.pcx");
    ASSERT_EQ(edited_sprite().sprite_w(), 4);
    EXPECT_STREQ(file_name_text, "loaded");
    EXPECT_TRUE(asks_nothing(diskop_save));
    // The same for a PNG, and saving it as PCX beside it is no save over it.
    ASSERT_TRUE(export_png((start + "shown.png").c_str()));
    touch(start + "shown.pcx", "the user's own");
    rescan_dir_list(ITEM_SPRITE);
    open(ITEM_SPRITE, "shown.png");
    EXPECT_STREQ(file_name_text, "shown");
    diskop_settings.sprite_format = SPRITE_FORMAT_PNG;
    EXPECT_TRUE(asks_nothing(diskop_save));
    diskop_settings.sprite_format = SPRITE_FORMAT_PCX;
    EXPECT_TRUE(asks(diskop_save, "  shown.pcx exists: replace it ?  ", ANSWER_NO));
}

// The numbered layout writes a header beside the datafile, which may be the
// user's own: the question names it.  Beside the bank's own datafile the
// header counts as the bank's.
TEST_F(DiskopQuestionsTest, AV21SaveNamesAnExistingHeaderInTheQuestion) {
    append(2, 2, 3, "BALL");
    init();
    diskop_settings.datafile_format = 1;
    type_file_name("game");
    touch(start + "game.h", "#define MINE 1\n");
    EXPECT_TRUE(asks(diskop_save, "  game.h exists: replace it ?  ", ANSWER_NO));
    EXPECT_FALSE(exists(start + "game.dat")) << "neither file is written";
    EXPECT_EQ(read_file(start + "game.h"), memory_stream::bytes_of("#define MINE 1\n"));

    touch(start + "game.dat", "old");
    EXPECT_TRUE(asks(diskop_save, "  game.dat and game.h exist: replace both ?  ", ANSWER_YES));
    EXPECT_NE(read_file(start + "game.h"), memory_stream::bytes_of("#define MINE 1\n"));
    EXPECT_TRUE(asks_nothing(diskop_save)) << "the bank's own pair now";
}

// Through a link, or in its own name: a pipe or a device is never written.
// The user is told, and the thing stays as it was.
TEST_F(DiskopQuestionsTest, SavingOverWhatIsNoRegularFileIsRefused) {
    append(2, 2, 3, "BALL");
    ASSERT_EQ(::mkfifo((start + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("pipe", (start + "game.dat").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", (start + "null.pal").c_str()), 0);
    init();
    type_file_name("game");
    EXPECT_TRUE(shows(diskop_save, [] { tell_not_regular("game.dat"); }));
    show_kind(ITEM_PALETTE);
    type_file_name("null");
    EXPECT_TRUE(shows(diskop_save, [] { tell_not_regular("null.pal"); }));

    show_kind(ITEM_DATAFILE);
    diskop_settings.datafile_format = 1;
    ASSERT_EQ(::mkfifo((start + "mine.h").c_str(), 0644), 0);
    type_file_name("mine");
    EXPECT_TRUE(shows(diskop_save, [] { tell_not_regular("mine.h"); }));
    EXPECT_FALSE(exists(start + "mine.dat")) << "nor the datafile of the pair";

    struct stat st;
    ASSERT_EQ(::stat((start + "pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat((start + "game.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// ---- files another program changed ------------------------------------------------------

// Each kind, each way another program can change the work's own file: Save
// asks first; "No" leaves the file as the other program left it and the work
// unsaved, and asks again at the next Save; "Yes" replaces it.
TEST_F(DiskopQuestionsTest, AnOwnFileAnotherProgramChangedIsAskedAbout) {
    append(2, 2, 3, "BALL");
    init();
    const struct {
        int kind;
        const char* extension;
        int sprite_format;
        bool* unsaved;
    } kinds[] = {{ITEM_DATAFILE, ".dat", SPRITE_FORMAT_PCX, &unsaved_changes.bank},
                 {ITEM_SPRITE, ".pcx", SPRITE_FORMAT_PCX, &unsaved_changes.sprite},
                 {ITEM_SPRITE, ".png", SPRITE_FORMAT_PNG, &unsaved_changes.sprite},
                 {ITEM_SPRITE, ".pbm", SPRITE_FORMAT_PBM, &unsaved_changes.sprite},
                 {ITEM_PALETTE, ".pal", SPRITE_FORMAT_PCX, &unsaved_changes.palette}};
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
    } changes[] = {
        {"written again", [](const std::string& f) { touch(f, "another program's"); }},
        {"replaced through a rename",
         [](const std::string& f) {
             touch(f + ".new", "another program's");
             ASSERT_EQ(::rename((f + ".new").c_str(), f.c_str()), 0);
         }},
        {"removed", [](const std::string& f) { ASSERT_EQ(::unlink(f.c_str()), 0); }},
    };
    int n = 0;
    for (const auto& k : kinds)
        for (const auto& c : changes) {
            const std::string base = "work" + std::to_string(++n), name = base + k.extension;
            SCOPED_TRACE(name + " " + c.what);
            show_kind(k.kind);
            diskop_settings.sprite_format = k.sprite_format;
            type_file_name(base.c_str());
            const std::string file = start + name;
            ASSERT_TRUE(asks_nothing(diskop_save)) << "a new file";
            c.change(file);
            const bool gone = !exists(file);
            const Bytes theirs = gone ? Bytes() : read_file(file);
            *k.unsaved = true;
            const std::string line = "  " + name + " was changed by another program: replace it ?  ";
            EXPECT_TRUE(asks(diskop_save, line, ANSWER_NO));
            EXPECT_EQ(exists(file), !gone) << "a \"no\" writes nothing";
            if (!gone) {
                EXPECT_EQ(read_file(file), theirs);
            }
            EXPECT_TRUE(*k.unsaved) << "and the work stays unsaved";
            EXPECT_TRUE(asks(diskop_save, line, ANSWER_YES)) << "still another program's file";
            EXPECT_TRUE(exists(file));
            EXPECT_NE(read_file(file), theirs);
            EXPECT_FALSE(*k.unsaved);
            EXPECT_TRUE(asks_nothing(diskop_save)) << "the work's own file again";
        }
}

// The screen once the question that follows a "Yes" to the first one is up.
BitmapPtr second_question(const std::function<void()>& action) {
    return sprite_files_testing::screen_at(100, action, "wait 50\n" + ANSWER_YES + "wait 200\n");
}

// Whether `action`, its first question answered "Yes", asks the question of
// `line` next (answered by the spent script).
bool asks_next(const std::function<void()>& action, const std::string& line) {
    BitmapPtr before(harness::copy_screen());
    gui::gui_running = true;
    BitmapPtr seen = second_question(action);
    sprite_files_testing::restore_screen(before.get());
    gui::gui_running = true;
    BitmapPtr expected = sprite_files_testing::screen_at(
        100, [&] { gui::show_box("System Request", line.c_str(), gui::YES_BUTTON, gui::NO_BUTTON); }, "wait 200\n");
    sprite_files_testing::restore_screen(before.get());
    return seen && expected && harness::count_differences(seen.get(), expected.get()) == 0;
}

// A v2.1 save checks the header the bank was read with or last saved with as
// it checks the datafile, in one question for the pair; a header the bank
// never had is someone else's file, asked about as any other.  Both risks at
// once are two questions.
TEST_F(DiskopQuestionsTest, AV21SaveAsksOncePerRiskAboutItsHeader) {
    append(2, 2, 3, "BALL");
    init();
    const std::string dat = start + "game.dat", header = start + "game.h";
    diskop_settings.datafile_format = 1;
    type_file_name("game");
    ASSERT_TRUE(asks_nothing(diskop_save));
    const Bytes own_dat = read_file(dat);

    touch(header, "#define THEIRS 1\n");
    EXPECT_TRUE(asks(diskop_save, "  game.h was changed by another program: replace it ?  ", ANSWER_NO));
    EXPECT_EQ(read_file(dat), own_dat) << "a \"no\" writes neither file";
    touch(dat, "theirs");
    EXPECT_TRUE(asks(diskop_save, "  game.dat was changed by another program: replace it ?  ", ANSWER_YES));
    EXPECT_NE(read_file(dat), memory_stream::bytes_of("theirs")) << "one \"yes\" for the pair: no second question";
    EXPECT_NE(read_file(header), memory_stream::bytes_of("#define THEIRS 1\n"));

    // Read with its header, the bank has it as its own as well.
    read_datafile(dat.c_str());
    EXPECT_TRUE(asks_nothing(diskop_save));
    touch(header, "#define THEIRS 1\n");
    EXPECT_TRUE(asks(diskop_save, "  game.h was changed by another program: replace it ?  ", ANSWER_NO));

    // Saved in the named layout, beside a header it never had.
    diskop_settings.datafile_format = 0;
    type_file_name("mine");
    ASSERT_TRUE(asks_nothing(diskop_save));
    touch(start + "mine.h", "#define MINE 1\n");
    diskop_settings.datafile_format = 1;
    EXPECT_TRUE(asks(diskop_save, "  mine.h exists: replace it ?  ", ANSWER_NO));
    touch(start + "mine.dat", "theirs");
    const auto save = [] { diskop_save(); };
    EXPECT_TRUE(asks(save, "  mine.dat was changed by another program: replace it ?  ", ANSWER_NO));
    EXPECT_TRUE(asks_next(save, "  mine.h exists: replace it ?  "));
    EXPECT_EQ(read_file(start + "mine.dat"), memory_stream::bytes_of("theirs")) << "the second \"no\" writes nothing";
    EXPECT_EQ(read_file(start + "mine.h"), memory_stream::bytes_of("#define MINE 1\n"));
    harness::play("wait 50\n" + ANSWER_YES + "wait 50\n" + ANSWER_YES);
    gui::gui_running = true;
    diskop_save();
    EXPECT_NE(read_file(start + "mine.h"), memory_stream::bytes_of("#define MINE 1\n")) << "two \"yes\", both written";
    EXPECT_TRUE(asks_nothing(diskop_save));
}

// ---- the command line beside the window ------------------------------------------------------

// The command line's pelkin of this build.
pid_t start_pelkin(const std::vector<std::string>& args) {
    std::vector<std::string> all{PELKIN_BUILD_DIR "/pelkin"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// Its exit status, -1 when it did not end by itself.
int status_of(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int run_pelkin(const std::vector<std::string>& args) { return status_of(start_pelkin(args)); }

void make_pcx(const std::string& path, int w, int h, int color) {
    BITMAP* image = create_bitmap(w, h);
    clear_to_color(image, color);
    ASSERT_EQ(save_pcx(path.c_str(), image, edit_palette), 0);
    destroy_bitmap(image);
}

// The sprite names of a datafile, in its order, each followed by a space.
std::string names_in(const std::string& path) {
    DatafileContents contents;
    if (decode_datafile_file(path.c_str(), contents) != DatafileError::none) return "(unreadable)";
    std::string names;
    for (const DatafileEntry& e : contents.entries) names += e.name + " ";
    return names;
}

// The editor's bank saved over x.dat, which the command line changes before
// each save: the question comes every time; "No" keeps the command line's
// sprites, "Yes" replaces them with the bank, as the user chose.
TEST_F(DiskopQuestionsTest, TheCommandLineChangesTheBanksDatafileTwentyTimes) {
    append(2, 2, 3, "BALL");
    init();
    type_file_name("x");
    const std::string x = start + "x.dat";
    ASSERT_TRUE(asks_nothing(diskop_save));
    const std::string line = "  x.dat was changed by another program: replace it ?  ";
    std::string kept = names_in(x);
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "s" + std::to_string(round);
        make_pcx(root.file(name + ".pcx"), 3, 2, round);
        ASSERT_EQ(run_pelkin({"import", x, root.file(name + ".pcx")}), 0);
        const std::string theirs = names_in(x);
        ASSERT_EQ(theirs, kept + "S" + std::to_string(round) + " ");
        const bool yes = round % 2 == 0;
        EXPECT_TRUE(asks(diskop_save, line, yes ? ANSWER_YES : ANSWER_NO));
        kept = yes ? bank_names() : theirs;
        EXPECT_EQ(names_in(x), kept);
    }
}

// While the question is up the folder stays locked: an import started then
// waits, and puts its sprite into the file the editor saved.
struct DuringTheQuestion {
    std::string folder, x, image;
    pid_t import = -1;
    FolderLockTry probe = FolderLockTry::taken;
    bool ended_early = false;
};
DuringTheQuestion during;

void start_import_during_the_question() {
    input::remove_timer(start_import_during_the_question);
    during.probe = FolderLock().try_take(during.folder);
    during.import = start_pelkin({"import", during.x, during.image});
    // Time enough for an import that nothing stops to be done.
    for (int i = 0; i < 100 && !during.ended_early; ++i) {
        during.ended_early = waitpid(during.import, nullptr, WNOHANG) == during.import;
        if (!during.ended_early) ::usleep(10000);
    }
}

TEST_F(DiskopQuestionsTest, AnImportStartedDuringTheQuestionWaitsForTheSave) {
    append(2, 2, 3, "BALL");
    init();
    type_file_name("x");
    during = DuringTheQuestion{start, start + "x.dat", root.file("late.pcx")};
    ASSERT_TRUE(asks_nothing(diskop_save));
    make_pcx(root.file("first.pcx"), 3, 2, 5);
    make_pcx(during.image, 4, 4, 6);
    ASSERT_EQ(run_pelkin({"import", during.x, root.file("first.pcx")}), 0);

    harness::play("wait 50\n" + ANSWER_YES);
    input::install_timer_ms(start_import_during_the_question, 10);
    gui::gui_running = true;
    diskop_save();
    input::remove_timer(start_import_during_the_question);
    ASSERT_GT(during.import, 0) << "the question was asked";
    EXPECT_EQ(during.probe, FolderLockTry::held_elsewhere) << "the folder is locked while the user answers";
    EXPECT_FALSE(during.ended_early) << "the import went on while the editor held the folder";
    if (!during.ended_early) {
        EXPECT_EQ(status_of(during.import), 0);
    }
    EXPECT_EQ(names_in(during.x), "BALL LATE ") << "the bank saved, then the import's sprite added to it";
    FolderLock after;
    EXPECT_EQ(after.try_take(start), FolderLockTry::taken) << "the save let go of the folder";
}

// A file under other names as well: the save gives this name the new
// contents and leaves the others with the old, so it asks first, even over
// the work's own file; a "no" writes nothing.
TEST_F(DiskopQuestionsTest, SavingOverAFileWithOtherLinksAsks) {
    append(2, 2, 3, "BALL");
    init();
    const struct {
        int kind;
        const char* base;
        const char* file;
    } cases[] = {
        {ITEM_DATAFILE, "game", "game.dat"}, {ITEM_SPRITE, "ball", "ball.pcx"}, {ITEM_PALETTE, "warm", "warm.pal"}};
    diskop_settings.sprite_format = SPRITE_FORMAT_PCX;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        show_kind(c.kind);
        touch(start + c.file, "the user's own");
        const std::string other = home + c.file;
        ASSERT_EQ(::link((start + c.file).c_str(), other.c_str()), 0);
        const Bytes theirs = read_file(start + c.file);
        type_file_name(c.base);
        const std::string line = std::string("  ") + c.file + " has other links: replace it ?  ";
        EXPECT_TRUE(asks(diskop_save, line, ANSWER_NO));
        EXPECT_EQ(read_file(start + c.file), theirs) << "a \"no\" writes nothing";
        EXPECT_TRUE(asks(diskop_save, line, ANSWER_YES)) << "not also \"exists: replace it ?\"";
        EXPECT_NE(read_file(start + c.file), theirs);
        EXPECT_EQ(read_file(other), theirs) << "the other name keeps the old contents";
        EXPECT_TRUE(asks_nothing(diskop_save)) << "the work's own file now, of one name";

        ASSERT_EQ(::unlink(other.c_str()), 0);
        ASSERT_EQ(::link((start + c.file).c_str(), other.c_str()), 0);
        EXPECT_TRUE(asks(diskop_save, line, ANSWER_NO)) << "the work's own file, linked again";
        ASSERT_EQ(::unlink(other.c_str()), 0);
    }

    // Of a v2.1 pair, the header linked elsewhere and the datafile new.
    show_kind(ITEM_DATAFILE);
    diskop_settings.datafile_format = 1;
    type_file_name("pair");
    touch(start + "pair.h", "#define MINE 1\n");
    ASSERT_EQ(::link((start + "pair.h").c_str(), (home + "mine.h").c_str()), 0);
    EXPECT_TRUE(asks(diskop_save, "  pair.h has other links: replace it ?  ", ANSWER_NO));
    EXPECT_FALSE(exists(start + "pair.dat")) << "neither file is written";
    EXPECT_TRUE(asks(diskop_save, "  pair.h has other links: replace it ?  ", ANSWER_YES));
    EXPECT_TRUE(exists(start + "pair.dat"));
    EXPECT_EQ(read_file(home + "mine.h"), memory_stream::bytes_of("#define MINE 1\n"));
}

// A link to a file that is not there would have the save make a file where
// it points, wherever that is: refused with message 8 and the reason.
TEST_F(DiskopQuestionsTest, SavingThroughALinkToNothingIsRefused) {
    append(2, 2, 3, "BALL");
    ASSERT_EQ(::symlink("gone/game.dat", (start + "game.dat").c_str()), 0);
    ASSERT_EQ(::symlink((home + "absent.pal").c_str(), (start + "warm.pal").c_str()), 0);
    init();
    const struct {
        int kind;
        int format;
        const char* base;
        std::string reason;
        std::string pointed;
    } cases[] = {
        {ITEM_DATAFILE, 0, "game", "is a link to a missing file (gone/game.dat)", start + "gone/game.dat"},
        {ITEM_PALETTE, 0, "warm", "is a link to a missing file (" + home + "absent.pal)", home + "absent.pal"},
        {ITEM_DATAFILE, 1, "game", "is a link to a missing file (gone/game.dat)", start + "gone/game.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        show_kind(c.kind);
        diskop_settings.datafile_format = c.format;
        type_file_name(c.base);
        const auto box = [&] { gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, c.reason.c_str()); };
        EXPECT_TRUE(shows(diskop_save, box));
        EXPECT_FALSE(exists(c.pointed)) << "nothing made where the link points";
    }
    EXPECT_FALSE(exists(start + "game.h")) << "nor the header of the pair";

    // The header of a pair: the datafile is not written either.
    ASSERT_EQ(::symlink("nowhere.h", (start + "mine.h").c_str()), 0);
    type_file_name("mine");
    EXPECT_TRUE(shows(diskop_save, [] {
        gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, "is a link to a missing file (nowhere.h)");
    }));
    EXPECT_FALSE(exists(start + "mine.dat"));
    EXPECT_FALSE(exists(start + "nowhere.h"));
}

TEST(BoxedName, LongNamesKeepTheirBeginningAndEnd) {
    EXPECT_EQ(boxed_name("short.dat", 12), "short.dat");
    EXPECT_EQ(boxed_name("exactly_twelve", 14), "exactly_twelve");
    EXPECT_EQ(boxed_name("a_very_long_file_name.dat", 13), "a_ver...e.dat");
    EXPECT_EQ(boxed_name("a_very_long_file_name.dat", 13).size(), 13u);
}

}  // namespace
