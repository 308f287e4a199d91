// The editor's datafile commands: saving the bank, loading a file into the
// bank and the palette, and what the user sees when something goes wrong.
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "codec/animation_codec.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"
#include "edit/bank_testing.h"
#include "files/datafile_commands.h"
#include "gui/display.h"
#include "model/animations.h"
#include "model/ramps.h"
#include "model/kept_objects.h"
#include "model/palette.h"
#include "panels/palette_panel.h"
#include "shell/status_line.h"
#include "sprite_files_testing.h"
#include "support/harness.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;
using memory_stream::Stream;

class DatafileCommands : public bank_testing::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        kept_objects = KeptObjectSet();  // what an earlier test loaded
        animations = AnimationSet();
        gui::gui_running = true;
        datafile_test::test_palette(saved_palette);
        std::memcpy(edit_palette, saved_palette, sizeof(PALETTE));
        current_color = 9;
    }

    // A bank of BALL, an empty entry and HERO, saved in the layout.
    std::string save_three(DatafileLayout layout, bool packed = false) {
        append(3, 2, 5, "BALL");
        append(0, 0, -1);
        append(70, 4, 6, "HERO");
        const std::string path = dir.file("game.dat");
        EXPECT_TRUE(write_datafile(path.c_str(), layout, packed));
        EXPECT_FALSE(harness::esc_was_read()) << "no message";
        EXPECT_STREQ(status_text(), "");
        return path;
    }
    // Something else in the bank and the palette, to be replaced.
    void change_everything() {
        bank_clear();
        append(1, 1, 1, "OTHER");
        for (RGB& c : edit_palette) c = RGB{7, 7, 7, 7};
    }
    std::vector<std::string> bank_names() const {
        std::vector<std::string> n;
        for (SPRITE_ENTRY* e : entries()) n.push_back(e->name ? e->name : "(none)");
        return n;
    }
    bool palette_is_saved_one(bool with_filler) const {
        for (int i = 0; i < PAL_SIZE; ++i) {
            const RGB &a = edit_palette[i], &b = saved_palette[i];
            if (a.r != b.r || a.g != b.g || a.b != b.b || (with_filler && a.filler != b.filler)) return false;
        }
        return true;
    }

    std::string path_of(const std::string& name) const { return dir.file(name); }
    static Bytes unpacked(const std::string& path) { return datafile_test::unpacked_file(path); }

    PALETTE saved_palette;
    ScratchDir dir;
};

TEST_F(DatafileCommands, NumberedLayoutLoadsBackOnItsFirstSprite) {
    const std::string path = save_three(DatafileLayout::v21);
    change_everything();
    read_datafile(path.c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    expect_consistent();
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"BALL", "HERO"}));
    EXPECT_EQ(sprite_bank.current_sprite, sprite_bank.first);
    EXPECT_EQ(sprite_bank.first->next->bitmap->w, 70);
    EXPECT_EQ(getpixel(sprite_bank.first->next->bitmap, 69, 3), 6);
    EXPECT_TRUE(palette_is_saved_one(false));
    EXPECT_EQ(std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)), 0);
    EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, edit_palette[9].r);
    EXPECT_EQ(palette_panel_dialog[PAL_BLUE_SLIDER].d1, edit_palette[9].b);
    EXPECT_EQ(bar.d2, 1) << "scroll range of two entries";
}

TEST_F(DatafileCommands, NamedLayoutLoadsBackOnItsLastSprite) {
    const std::string path = save_three(DatafileLayout::v22, true);
    change_everything();
    read_datafile(path.c_str());
    EXPECT_FALSE(harness::esc_was_read());
    expect_consistent();
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"BALL", "HERO"}));
    EXPECT_EQ(sprite_bank.current_sprite, sprite_bank.first->next);
    EXPECT_TRUE(palette_is_saved_one(true));
    EXPECT_EQ(palette_panel_dialog[PAL_GREEN_SLIDER].d1, edit_palette[9].g);
}

TEST_F(DatafileCommands, RefusedFilesChangeNothing) {
    change_everything();
    PALETTE copy;
    std::memcpy(copy, edit_palette, sizeof(PALETTE));
    // The reasons are those the command line gives.
    const struct {
        std::string path;
        int message;
        const char* reason;
    } cases[] = {
        {dir.file("missing.dat"), gui::MESSAGE_READ_ERROR, "no such file"},
        {dir.file("gone/missing.dat"), gui::MESSAGE_READ_ERROR, "no such file"},  // a folder removed meanwhile
        {dir.file("folder.dat"), gui::MESSAGE_READ_ERROR, "is a folder"},
        {dir.file("garbage.dat"), gui::MESSAGE_READ_ERROR, "not a valid datafile: it does not start as a packfile"},
        {dir.file("nomagic.dat"), gui::MESSAGE_BAD_DATAFILE, "not a valid datafile"},
    };
    mkdir(cases[2].path.c_str(), 0755);
    datafile_test::write_file(cases[3].path, memory_stream::bytes_of("ALL.\0\0\0\0"));
    datafile_test::write_file(cases[4].path, memory_stream::bytes_of("slh.JUNKJUNK"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(sprite_files_testing::message_shown([&] { read_datafile(c.path.c_str()); }, c.reason), c.message);
        EXPECT_EQ(bank_names(), std::vector<std::string>{"OTHER"});
        EXPECT_EQ(std::memcmp(copy, edit_palette, sizeof(PALETTE)), 0);
    }
}

// A damaged file over a full bank: the message, and the bank, the palette and
// the screen exactly as they were.
TEST_F(DatafileCommands, ADamagedFileChangesNothing) {
    const std::string good = save_three(DatafileLayout::v22);
    Bytes cut_sprite = datafile_test::read_file(good);
    cut_sprite.resize(cut_sprite.size() - 10);  // HERO loses its last pixels
    Bytes cut_sample = datafile_test::with_signature(datafile_test::mixed_body());
    cut_sample.resize(cut_sample.size() - 30);
    Bytes bad_nested = datafile_test::with_signature(datafile_test::v22_body(
        2, {datafile_test::object("BMP ", datafile_test::bmp_data(2, 2), "FIRST"),
            datafile_test::object("FILE", datafile_test::nested_body(2, {}), "LEVELS")}));
    const char* const cut = "damaged datafile: it ends before its contents do";
    const struct {
        Bytes bytes;
        int message;
        const char* reason;
    } damaged[] = {{cut_sprite, gui::MESSAGE_READ_ERROR, cut},
                   {cut_sample, gui::MESSAGE_READ_ERROR, cut},
                   {bad_nested, gui::MESSAGE_BAD_DATAFILE, "not a valid datafile"}};

    change_everything();
    display::set_palette(edit_palette);
    kept_objects = KeptObjectSet();
    kept_objects.from_file = true;
    kept_objects.objects.resize(3);
    status_show("before the load");
    bank_list_redraw();
    PALETTE palette_before;
    std::memcpy(palette_before, edit_palette, sizeof(PALETTE));
    for (const auto& file : damaged) {
        datafile_test::write_file(path_of("damaged.dat"), file.bytes);
        BitmapPtr screen_before(harness::copy_screen());
        EXPECT_EQ(sprite_files_testing::message_shown([&] { read_datafile(path_of("damaged.dat").c_str()); },
                                                      file.reason),
                  file.message);
        expect_consistent();
        EXPECT_EQ(bank_names(), std::vector<std::string>{"OTHER"});
        EXPECT_EQ(std::memcmp(palette_before, edit_palette, sizeof(PALETTE)), 0);
        EXPECT_EQ(std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)), 0);
        EXPECT_EQ(kept_objects.objects.size(), 3u) << "the kept objects stay those of the bank";
        EXPECT_STREQ(status_text(), "before the load");
        BitmapPtr screen_after(harness::copy_screen());
        EXPECT_EQ(harness::count_differences(screen_before.get(), screen_after.get()), 0);
    }
}

TEST_F(DatafileCommands, MemoryRunningOutWhileFillingTheBankChangesNothing) {
    const std::string path = save_three(DatafileLayout::v22);
    change_everything();
    // Allocations: the two images, then per entry its record and its name.
    fail_allocation(6);
    read_datafile(path.c_str());
    fail_allocation(0);
    EXPECT_TRUE(harness::esc_was_read());
    expect_consistent();
    EXPECT_EQ(bank_names(), std::vector<std::string>{"OTHER"});
    EXPECT_EQ(edit_palette[100].g, 7);
}

// A file of other tools' objects: the status line says what was kept aside,
// a changed sprite is saved with everything else as it was.
TEST_F(DatafileCommands, MixedFileLoadsEditsAndSavesWithNothingLost) {
    const Bytes body = datafile_test::mixed_body();
    datafile_test::write_file(path_of("mixed.dat"), datafile_test::with_signature(body));
    change_everything();
    read_datafile(path_of("mixed.dat").c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no box to dismiss";
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"HERO", "SHIP"}));
    EXPECT_STREQ(status_text(), "Kept 6: 1 FONT 1 SAMP +4");
    EXPECT_TRUE(status_fits(status_text()));
    EXPECT_EQ(kept_object_count(kept_objects), 6);

    // Saved as it came, the file is the same.
    ASSERT_TRUE(write_datafile(path_of("same.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_EQ(datafile_test::read_file(path_of("same.dat")), datafile_test::with_signature(body));

    // SHIP (current after the load) fetched, one pixel drawn, stored.
    bank_fetch();
    putpixel(edited_sprite().work_bitmap(), 3, 3, 200);
    bank_store();
    ASSERT_TRUE(write_datafile(path_of("mixed.dat").c_str(), DatafileLayout::v22, true));
    // The file is the one loaded but for that pixel (packed as it was saved).
    Bytes expected = body;
    const Bytes ship = datafile_test::bmp_data(4, 4, 80);
    const auto at = std::search(expected.begin(), expected.end(), ship.begin(), ship.end());
    ASSERT_NE(at, expected.end());
    *(at + 6 + 3 * 4 + 3) = 200;
    EXPECT_EQ(unpacked(path_of("mixed.dat")), expected);
}

// The question as the user must see it: the title over one line of text,
// with the separator between, or over two lines; three lines alone.
void v21_question(const std::vector<std::string>& lines) {
    FONT* const before = font;
    font = res_font(RES_FONT_MESSAGE);
    if (lines.size() == 1) gui::message_box("System Request", "_", lines[0].c_str(), "  Yes  ", "  No   ", 0, 0);
    if (lines.size() == 2)
        gui::message_box("System Request", lines[0].c_str(), lines[1].c_str(), "  Yes  ", "  No   ", 0, 0);
    if (lines.size() == 3)
        gui::message_box(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), "  Yes  ", "  No   ", 0, 0);
    font = before;
}

const std::string NO_ANSWER = "key 16393\nkey 17165\n";  // Tab to "  No   ", Enter

// v2.1 cannot hold everything of a file: the user is asked, "No" writes
// nothing, "Yes" writes it without what v2.1 cannot hold.
TEST_F(DatafileCommands, SavingAsV21AsksBeforeLosingAnything) {
    datafile_test::write_file(path_of("mixed.dat"), datafile_test::with_signature(datafile_test::mixed_body()));
    read_datafile(path_of("mixed.dat").c_str());
    const std::string path = path_of("old.dat");
    // Six objects, HERO's ORIG and XPOS, and the palette's ORIG and its name
    // GAME_PAL (SHIP has its NAME alone).
    const std::vector<std::string> lines = {
        "v2.1 cannot hold 6 objects and the properties of 1 sprite and of the palette",
        "of this file; they will not be saved"};
    bool saved = true;
    EXPECT_TRUE(sprite_files_testing::shows_box_of([&] { saved = write_datafile(path.c_str(), DatafileLayout::v21, false); },
                                                   [&] { v21_question(lines); }, NO_ANSWER));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(harness::esc_was_read()) << "answered with the button";
    EXPECT_FALSE(datafile_test::file_exists(path));
    EXPECT_FALSE(datafile_test::file_exists(path_of("old.h")));

    harness::play("wait 3\nkey 17165\n");  // Enter: "  Yes  "
    EXPECT_TRUE(write_datafile(path.c_str(), DatafileLayout::v21, false));
    EXPECT_TRUE(datafile_test::file_exists(path_of("old.h")));
    EXPECT_EQ(kept_object_count(kept_objects), 6) << "still there for a v2.2 save";

    // Objects alone: the question in so many words, on one line.
    using datafile_test::object;
    const Bytes objects_only = datafile_test::v22_body(
        4, {object("PAL ", Bytes(PAL_OBJECT_BYTES, 9), "PAL"), object("SAMP", {0, 8, 0, 1, 0, 0, 0, 1, 7}, "ZAP"),
            object("BMP ", datafile_test::bmp_data(2, 2), "SHIP"), object("DATA", {1, 2}, "NOTES")});
    datafile_test::write_file(path_of("objects.dat"), datafile_test::with_signature(objects_only));
    read_datafile(path_of("objects.dat").c_str());
    EXPECT_TRUE(sprite_files_testing::shows_box_of(
        [&] { saved = write_datafile(path.c_str(), DatafileLayout::v21, false); },
        [&] { v21_question({"v2.1 cannot hold 2 objects of this file; they will not be saved"}); }, NO_ANSWER));
    EXPECT_FALSE(saved);
}

// Names that the header cannot spell, or spells for another sprite, change:
// a bank made in the editor is asked about too, and the header keeps every
// define apart.
TEST_F(DatafileCommands, SavingAsV21AsksBeforeChangingNames) {
    append(2, 2, 1, "HERO WALK");
    append(2, 2, 1, "BALL");
    append(2, 2, 1, "BALL");
    const std::string path = path_of("walk.dat");
    bool saved = true;
    EXPECT_TRUE(sprite_files_testing::shows_box_of(
        [&] { saved = write_datafile(path.c_str(), DatafileLayout::v21, false); },
        [&] { v21_question({"v2.1 changes 2 names of this file (HERO WALK becomes HERO_WALK, ...)"}); },
        NO_ANSWER));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(datafile_test::file_exists(path));

    harness::play("wait 3\nkey 17165\n");
    ASSERT_TRUE(write_datafile(path.c_str(), DatafileLayout::v21, false));
    read_datafile(path.c_str());
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"HERO_WALK", "BALL", "BALL_2"}));
}

// Plain names and nothing kept: no question, and the header as it always was.
TEST_F(DatafileCommands, APlainBankIsSavedAsV21WithoutAQuestion) {
    append(2, 2, 1, "BALL");
    append(3, 1, 1, "HERO_2");
    harness::play("");
    const std::string path = path_of("plain.dat");
    ASSERT_TRUE(write_datafile(path.c_str(), DatafileLayout::v21, false));
    EXPECT_FALSE(harness::esc_was_read()) << "no box";
    const Bytes header = datafile_test::read_file(path_of("plain.h"));
    EXPECT_EQ(std::string(header.begin(), header.end()),
              "// Allegro data file object indexes \r\n// Do not hand edit! \r\n\r\n"
              "#define PALETTE_0     0 \r\n#define BALL   1 \r\n#define HERO_2   2 \r\n");
}

// At most three lines of at most 76 characters, whatever the counts and
// however long the names.
TEST_F(DatafileCommands, TheV21QuestionFitsItsBox) {
    datafile_test::TestBank bank;
    KeptObjectSet kept;
    kept.from_file = true;
    KeptObject palette;
    palette.edited_palette = true;
    palette.properties.push_back({static_cast<uint32_t>(DAT_NAME), "GAME_PAL"});
    kept.objects.push_back(palette);
    kept.objects.resize(100001);
    const std::string long_name(200, 'A');
    for (int i = 0; i < 12000; ++i) {
        bank.add((long_name + ".").c_str(), 1, 1)->file_serial = i + 1;
        kept.sprite_properties.push_back({{static_cast<uint32_t>(DAT_ID('X', 'P', 'O', 'S')), "1"}});
    }
    AnimationSet many;
    many.list.resize(100000);
    const std::vector<std::string> lines = v21_question_lines(bank.bank, kept, many);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
    EXPECT_EQ(lines[0] + " " + lines[1] + " " + lines[2],
              "v2.1 cannot hold 100000 objects, 100000 animations and the properties of 12000 sprites and of the "
              "palette of this file; "
              "they will not be saved, and 12000 names change (AAAAAAAA...AAAAAAAA. becomes AAAAAAAA...AAAAAAAA_, ...)");
}

// The animations come with the file and go with every save of it; an ANIM
// object that does not read is kept and told on the status line, before
// what else was kept.
TEST_F(DatafileCommands, AnimationsLoadAndSaveWithTheFile) {
    using datafile_test::object;
    Animation walk;
    walk.name = "Walk left";
    walk.frames = {{"SHIP", 100}, {"HERO", 250}};
    AnimationSet made;
    made.list.push_back(walk);
    const std::string path = save_three(DatafileLayout::v22);
    animations = made;
    ASSERT_TRUE(write_datafile(path.c_str(), DatafileLayout::v22, false));
    const Bytes saved = datafile_test::read_file(path);
    change_everything();
    animations = AnimationSet();
    read_datafile(path.c_str());
    EXPECT_EQ(encode_animations(animations), encode_animations(made));
    EXPECT_STREQ(status_text(), "");
    ASSERT_TRUE(write_datafile(path_of("again.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_EQ(datafile_test::read_file(path_of("again.dat")), saved) << "one ANIM object, as it was";

    // The v2.1 question counts them among what it cannot hold.
    bool kept_old = true;
    EXPECT_TRUE(sprite_files_testing::shows_box_of(
        [&] { kept_old = !write_datafile(path_of("old.dat").c_str(), DatafileLayout::v21, false); },
        [&] { v21_question({"v2.1 cannot hold 1 animation of this file; it will not be saved"}); }, NO_ANSWER));
    EXPECT_TRUE(kept_old);

    const Bytes odd = datafile_test::with_signature(datafile_test::v22_body(
        3, {object("BMP ", datafile_test::bmp_data(2, 2), "SHIP"), object("SAMP", {1}, "ZAP"),
            object("ANIM", memory_stream::bytes_of("pelkin animations 1\nanimation W\ndirection up\n"), "A")}));
    datafile_test::write_file(path_of("odd.dat"), odd);
    read_datafile(path_of("odd.dat").c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no box to dismiss";
    EXPECT_TRUE(animations.list.empty());
    EXPECT_TRUE(status_fits(status_text()));
    EXPECT_STREQ(status_text(), "ANIM unread: direction") << "the reason in brief, to fit";
    ASSERT_TRUE(write_datafile(path_of("odd2.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_EQ(datafile_test::read_file(path_of("odd2.dat")), odd) << "kept byte for byte";
}

// The ramps come with the file and go with every save of it, as the
// animations do; a RAMP object that does not read is kept and told.
TEST_F(DatafileCommands, RampsLoadAndSaveWithTheFile) {
    using datafile_test::object;
    RampSet made;
    made.list = {Ramp{{16, 17, 18}}, Ramp{{40, 30, 20, 10}}};
    const std::string path = save_three(DatafileLayout::v22);
    ramps = made;
    ASSERT_TRUE(write_datafile(path.c_str(), DatafileLayout::v22, false));
    const Bytes saved = datafile_test::read_file(path);
    change_everything();
    ramps = RampSet();
    read_datafile(path.c_str());
    EXPECT_EQ(ramps.list, made.list);
    EXPECT_STREQ(status_text(), "");
    ASSERT_TRUE(write_datafile(path_of("again.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_EQ(datafile_test::read_file(path_of("again.dat")), saved) << "one RAMP object, as it was";

    bool kept_old = true;
    EXPECT_TRUE(sprite_files_testing::shows_box_of(
        [&] { kept_old = !write_datafile(path_of("old.dat").c_str(), DatafileLayout::v21, false); },
        [&] { v21_question({"v2.1 cannot hold 2 ramps of this file; they will not be saved"}); }, NO_ANSWER));
    EXPECT_TRUE(kept_old);

    const Bytes odd = datafile_test::with_signature(datafile_test::v22_body(
        2, {object("BMP ", datafile_test::bmp_data(2, 2), "SHIP"),
            object("RAMP", memory_stream::bytes_of("pelkin ramps 1\nramp 4 4\n"), "R")}));
    datafile_test::write_file(path_of("odd.dat"), odd);
    read_datafile(path_of("odd.dat").c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no box to dismiss";
    EXPECT_TRUE(ramps.list.empty()) << "the file's ramps, none, replace the ones before";
    EXPECT_TRUE(status_fits(status_text()));
    EXPECT_STREQ(status_text(), "RAMP unread: entry twice") << "the reason in brief, to fit";
    ASSERT_TRUE(write_datafile(path_of("odd2.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_EQ(datafile_test::read_file(path_of("odd2.dat")), odd) << "kept byte for byte";
    ramps = RampSet();
}

// A header that is the datafile itself (game.h a link to game.dat) would
// replace the datafile just written: refused with a message.
TEST_F(DatafileCommands, AV21HeaderThatIsTheDatafileIsRefused) {
    append(2, 2, 1, "BALL");
    const std::string path = path_of("game.dat");
    datafile_test::write_file(path, {1, 2, 3});
    ASSERT_EQ(symlink("game.dat", path_of("game.h").c_str()), 0);
    bool saved = true;
    EXPECT_TRUE(sprite_files_testing::shows_box_of(
        [&] { saved = write_datafile(path.c_str(), DatafileLayout::v21, false); },
        [] { gui::show_box("Error", "Unable to save: the header game.h is game.dat itself", " Ok ", nullptr); },
        "key 17165\n"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(datafile_test::read_file(path), (Bytes{1, 2, 3}));
    // As v2.2 there is no header: the save goes ahead.
    EXPECT_TRUE(write_datafile(path.c_str(), DatafileLayout::v22, false));
}

TEST_F(DatafileCommands, AFileWithNothingKeptClearsTheStatusLine) {
    const std::string path = save_three(DatafileLayout::v22);
    status_show("Kept 3: 3 SAMP");
    read_datafile(path.c_str());
    EXPECT_STREQ(status_text(), "");
    EXPECT_FALSE(kept_objects.objects.empty()) << "the palette's place";
    EXPECT_EQ(kept_object_count(kept_objects), 0);
}

// A palette object of the wrong size: "Not a valid datafile" with the size
// the file gave as its reason, and nothing changed.
TEST_F(DatafileCommands, APaletteOfAnotherSizeIsRefusedWithItsSize) {
    using datafile_test::object;
    const std::string path = path_of("short_palette.dat");
    datafile_test::write_file(path, datafile_test::with_signature(datafile_test::v22_body(
                                        2, {object("PAL ", Bytes(1016, 9), "PAL"),
                                            object("BMP ", datafile_test::bmp_data(2, 2), "SHIP")})));
    change_everything();
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof(PALETTE));
    auto box_with = [](const char* reason) {
        return [reason] { gui::show_message_with_reason(gui::MESSAGE_BAD_DATAFILE, reason); };
    };
    const std::string ok = "key 17165\n";  // Enter
    EXPECT_TRUE(sprite_files_testing::shows_box_of(
        [&] { read_datafile(path.c_str()); },
        box_with("damaged datafile: palette object of 1016 bytes, 1024 expected"), ok));
    EXPECT_EQ(bank_names(), std::vector<std::string>{"OTHER"});
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof(PALETTE)), 0);
    // The reason is on the box: another size, or none, is another box.
    EXPECT_FALSE(sprite_files_testing::shows_box_of(
        [&] { read_datafile(path.c_str()); },
        box_with("damaged datafile: palette object of 1015 bytes, 1024 expected"), ok));
    EXPECT_FALSE(sprite_files_testing::shows_box_of([&] { read_datafile(path.c_str()); },
                                                    [] { gui::show_message(gui::MESSAGE_BAD_DATAFILE); }, ok));
}

// Bytes after the last object: the status line says how many, and every save
// writes them after the objects, in either layout.
TEST_F(DatafileCommands, BytesAfterTheLastObjectAreToldAndSavedAgain) {
    const std::string path = save_three(DatafileLayout::v22);
    Bytes odd = datafile_test::read_file(path);
    for (int i = 0; i < 3072; ++i) odd.push_back(static_cast<unsigned char>(i * 5));
    const Bytes after(odd.end() - 3072, odd.end());
    datafile_test::write_file(path, odd);
    change_everything();
    read_datafile(path.c_str());
    EXPECT_TRUE(gui::gui_running) << "no box to dismiss";
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"BALL", "HERO"}));
    EXPECT_STREQ(status_text(), "Kept 3072 trailing bytes");
    EXPECT_TRUE(status_fits(status_text()));

    ASSERT_TRUE(write_datafile(path_of("same.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_EQ(datafile_test::read_file(path_of("same.dat")), odd);
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed);
        ASSERT_TRUE(write_datafile(path_of("old.dat").c_str(), DatafileLayout::v21, packed));
        const Bytes old = unpacked(path_of("old.dat"));
        ASSERT_GT(old.size(), after.size());
        EXPECT_TRUE(std::equal(after.begin(), after.end(), old.end() - 3072)) << "after the v2.1 objects";
        read_datafile(path_of("old.dat").c_str());
        EXPECT_STREQ(status_text(), "Kept 3072 trailing bytes");
        EXPECT_EQ(bank_names(), (std::vector<std::string>{"BALL", "HERO"}));
    }
}

TEST_F(DatafileCommands, AFailedSaveSaysSo) {
    append(2, 2, 3, "BALL");
    status_clear();  // as the save leaves it, so that only the box differs
    bool saved = true;
    EXPECT_EQ(sprite_files_testing::message_shown(
                  [&] { saved = write_datafile(dir.file("no/dir/x.dat").c_str(), DatafileLayout::v22, false); },
                  "its folder " + dir.file("no/dir") + " does not exist"),
              gui::MESSAGE_OPEN_ERROR);
    EXPECT_FALSE(saved);
    EXPECT_STREQ(status_text(), "");
}

}  // namespace
