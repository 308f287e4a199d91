// The file browser's listings: order, patterns, hidden names, the parent
// entry, the 2000-entry limit, memory failures, and the path helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/dir_list.h"
#include "files/sprite_files_testing.h"
#include "panels/diskop_test_support.h"
#include "reliability/reliability_support.h"

namespace {

using namespace diskop_testing;
using sprite_files_testing::message_shown;
using Names = std::vector<std::string>;

class DirListTest : public DiskopTest {
protected:
    // Lists `dir` as `kind`.
    Names scan(int kind, const std::string& dir) {
        dir_lists[kind].path = dir;
        rescan_dir_list(kind);
        return listing(kind);
    }
};

TEST_F(DirListTest, DirectoriesFirstThenEachPatternSortedByteWise) {
    for (const char* d : {"zeta", "Alpha", "beta", "dir.pcx", "-first", ".hidden_dir"}) make_dir(start + d);
    make_dir(start + "art.png");
    for (const char* f : {"b.pcx", "A.PCX", "c.pbm", "a.pbm", "B.Pbm", "note.txt", ".hidden.pcx", "x.dat",
                          "weird.pcx.bak", "two.dots.pcx", "pcx", "walk.png", "HERO.PNG", "ball.Png", ".hidden.png",
                          "png", "shot.png.txt"})
        touch(start + f);
    const Names expected = {"../", "-first/", "Alpha/", "art.png/", "beta/", "dir.pcx/", "zeta/",  // parent on top
                            "B.Pbm", "a.pbm", "c.pbm",                                             // *.pbm
                            "A.PCX", "b.pcx", "two.dots.pcx",                                      // *.pcx
                            "HERO.PNG", "ball.Png", "walk.png"};                                   // *.png
    EXPECT_EQ(scan(ITEM_SPRITE, start), expected);
}

TEST_F(DirListTest, EachKindListsItsOwnPatterns) {
    for (const char* f : {"game.dat", "OLD.DAT", "pic.pcx", "pic.png", "colours.pal", "Warm.PAL", "readme",
                          "sweet.hex", "gimp.gpl", "shop.act"})
        touch(start + f);
    make_dir(start + "sub");
    struct Case {
        int kind;
        Names expected;
    } cases[] = {
        {ITEM_DATAFILE, {"../", "sub/", "OLD.DAT", "game.dat"}},
        {ITEM_SPRITE, {"../", "sub/", "pic.pcx", "pic.png"}},
        // Every palette format's files, the swatch PNGs among them.
        {ITEM_PALETTE, {"../", "sub/", "Warm.PAL", "colours.pal", "gimp.gpl", "sweet.hex", "shop.act", "pic.png"}},
    };
    for (const Case& c : cases) EXPECT_EQ(scan(c.kind, start), c.expected) << "kind " << c.kind;
}

TEST_F(DirListTest, TheRootHasNoParentEntry) {
    const Names names = scan(ITEM_DATAFILE, "/");
    ASSERT_FALSE(names.empty());  // every system has directories under /
    for (const std::string& n : names) EXPECT_NE(n, "../");
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, "/");
}

TEST_F(DirListTest, APathWithoutItsSlashGetsOne) {
    touch(start + "a.dat");
    std::string path = start;
    path.pop_back();
    EXPECT_EQ(scan(ITEM_DATAFILE, path), (Names{"../", "a.dat"}));
    EXPECT_EQ(dir_lists[ITEM_DATAFILE].path, start);
}

// A folder that is gone, or that the user may not read: only the way out is
// listed, and the user is told why the list is empty.  (The unreadable folder
// is read as "nobody" when the tests run as root, whom no mode stops.)
TEST_F(DirListTest, AFolderThatCannotBeReadListsItsParentAndSaysSo) {
    Names listed;
    EXPECT_EQ(message_shown([&] { listed = scan(ITEM_DATAFILE, start + "gone/"); }),
              gui::MESSAGE_UNREADABLE_DIRECTORY);
    EXPECT_EQ(listed, Names{"../"});

    make_dir(start + "locked");
    touch(start + "locked/inside.dat");
    for (const std::string& d : {root.path(), start}) ASSERT_EQ(::chmod(d.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((start + "locked").c_str(), 0), 0);
    reliability::ChildLimits nobody;
    nobody.as_nobody = true;
    const reliability::ChildResult child = reliability::run_in_child(nobody, [&] {
        const int shown = message_shown([&] { listed = scan(ITEM_DATAFILE, start + "locked/"); });
        return (shown == gui::MESSAGE_UNREADABLE_DIRECTORY ? 1 : 0) + (listed == Names{"../"} ? 2 : 0);
    });
    ::chmod((start + "locked").c_str(), 0755);
    if (!child.set_up) GTEST_SKIP() << "the child could not drop to an unprivileged user";
    EXPECT_EQ(child.code, 3) << "1: the message, 2: only the parent listed";
}

// Pipes, devices and sockets are no files to open: they are not listed, even
// under a name the kind's pattern matches (links to them neither).
TEST_F(DirListTest, OnlyDirectoriesAndRegularFilesAreListed) {
    ASSERT_EQ(::mkfifo((start + "pipe.dat").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", (start + "null.dat").c_str()), 0);
    touch(start + "real.dat");
    ASSERT_EQ(::symlink("real.dat", (start + "link.dat").c_str()), 0);
    EXPECT_EQ(scan(ITEM_DATAFILE, start), (Names{"../", "link.dat", "real.dat"}));
}

TEST_F(DirListTest, ARescanSeesNewFilesAndFreesTheOldEntries) {
    touch(start + "a.dat");
    scan(ITEM_DATAFILE, start);
    touch(start + "b.dat");
    EXPECT_EQ(scan(ITEM_DATAFILE, start), (Names{"../", "a.dat", "b.dat"}));
    for (int i = dir_lists[ITEM_DATAFILE].count; i < MAX_DIR_ENTRIES; ++i)
        ASSERT_EQ(dir_lists[ITEM_DATAFILE].names[i], nullptr);
}

TEST_F(DirListTest, AFullListingKeepsTheFirst2000AndSaysSo) {
    for (int i = 0; i < MAX_DIR_ENTRIES + 5; ++i) touch(start + "f" + std::to_string(10000 + i) + ".dat");
    const Names names = scan(ITEM_DATAFILE, start);
    EXPECT_TRUE(harness::esc_was_read()) << "the limit message was shown";
    ASSERT_EQ(static_cast<int>(names.size()), MAX_DIR_ENTRIES);
    EXPECT_EQ(names[0], "../");
    EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end()));
}

// The message comes once for every pass that meets the full listing: here
// the directory pass, the *.pbm, the *.pcx and the *.png pass.  Each box is
// closed with Enter; once the script is spent a further box would get Esc.
TEST_F(DirListTest, TheLimitMessageComesOncePerPass) {
    for (int i = 0; i < MAX_DIR_ENTRIES; ++i) make_dir(start + "d" + std::to_string(10000 + i));
    touch(start + "one.pbm");
    touch(start + "two.pcx");
    touch(start + "three.png");
    const std::string enter = "wait 20\nkey 0x430d\n";
    for (int boxes_answered : {3, 4}) {
        harness::forget_esc();
        std::string script = at(0, 0);
        for (int i = 0; i < boxes_answered; ++i) script += enter;
        harness::play(script + "wait 20\n");
        const Names names = scan(ITEM_SPRITE, start);
        EXPECT_EQ(harness::esc_was_read(), boxes_answered == 3) << boxes_answered << " boxes answered";
        EXPECT_EQ(static_cast<int>(names.size()), MAX_DIR_ENTRIES);
        EXPECT_EQ(names.back().back(), '/') << "nothing but directories fitted";
    }
}

TEST_F(DirListTest, BeforeThereIsAScreenTheLimitMessageIsPrinted) {
    for (int i = 0; i < MAX_DIR_ENTRIES; ++i) touch(start + "f" + std::to_string(10000 + i) + ".dat");
    BITMAP* const shown = screen;
    screen = nullptr;  // start-up scans before the screen mode is set
    testing::internal::CaptureStdout();
    const Names names = scan(ITEM_DATAFILE, start);
    const std::string printed = testing::internal::GetCapturedStdout();
    screen = shown;
    EXPECT_EQ(printed, "Too much files in this directory\n");
    EXPECT_EQ(static_cast<int>(names.size()), MAX_DIR_ENTRIES);
    EXPECT_FALSE(harness::esc_was_read());
}

TEST_F(DirListTest, RunningOutOfMemoryKeepsWhatWasListed) {
    for (const char* f : {"a.dat", "b.dat", "c.dat", "d.dat"}) touch(start + f);
    fail_allocation(3);  // "../" and one file are stored, then memory runs out
    const Names names = scan(ITEM_DATAFILE, start);
    fail_allocation(0);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "../");
    EXPECT_EQ(names[1].size(), 5u);
}

TEST(PathDisplay, ShortPathsArePaddedLongOnesShowBothEnds) {
    struct Case {
        std::string path, shown;
    } cases[] = {
        {"/", "/                               "},
        {"/home/ann/sprites/", "/home/ann/sprites/              "},
        {"/0123456789/0123456789/01234567/", "/0123456789/0123456789/01234567/"},    // 32: as it is
        {"/0123456789/0123456789/012345678/", "/0123456789/...  .../012345678/ "},  // 33: shortened
        {"/home/ann/games/sprites/level_01/", "/home/ann/ga...  ...s/level_01/ "},
        {"/0123456789abcdefghijklmnopqrstuvwxyzAB/", "/0123456789a...  ...stuvwxyzAB/ "},
    };
    for (const Case& c : cases) {
        char out[PATH_DISPLAY_LENGTH + 1];
        format_path_display(c.path, out);
        EXPECT_EQ(std::string(out), c.shown) << c.path;
    }
}

TEST(PathDisplay, AFortyCharacterPathShowsTwelveDotsAndEleven) {
    const std::string path = "/abcdefghijk/0123456789/ABCDEFGHIJKLMNO/";
    ASSERT_EQ(path.size(), 40u);
    char out[PATH_DISPLAY_LENGTH + 1];
    format_path_display(path, out);
    EXPECT_EQ(std::string(out), path.substr(0, 12) + "...  ..." + path.substr(29) + " ");
}

TEST(ParentPath, CutsTheLastDirectoryAndStopsAtTheRoot) {
    struct Case {
        std::string path;
        bool moved;
        std::string after;
    } cases[] = {
        {"/home/ann/sprites/", true, "/home/ann/"},
        {"/home/", true, "/"},
        {"/home", true, "/"},
        {"/", false, "/"},
    };
    for (Case c : cases) {
        std::string p = c.path;
        EXPECT_EQ(parent_path(p), c.moved) << c.path;
        EXPECT_EQ(p, c.moved ? c.after : c.path) << c.path;
    }
}

TEST_F(DirListTest, SaveAndKillNamesFollowTheFileOnDisk) {
    touch(start + "BALL.PCX");
    touch(start + "hero.pcx");
    touch(start + "Hero.PCX");
    make_dir(start + "tree.pcx");
    EXPECT_EQ(resolve_file_name(start, "BALL", "pcx"), start + "BALL.PCX") << "the one the user picked";
    EXPECT_EQ(resolve_file_name(start, "hero", "pcx"), start + "hero.pcx") << "the exact name first";
    EXPECT_EQ(resolve_file_name(start, "ball", "pcx"), start + "ball.pcx") << "base names keep their case";
    EXPECT_EQ(resolve_file_name(start, "new", "pcx"), start + "new.pcx");
    EXPECT_EQ(resolve_file_name(start, "tree", "PCX"), start + "tree.PCX") << "directories are no match";
}

}  // namespace
