// File names made from sprite names, and sprite names made from file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/safe_names.h"

namespace {

TEST(CliSafeNames, AStemNeverLeavesTheFolderPassesForAnOptionOrHides) {
    struct {
        std::string name;
        std::string stem;
    } cases[] = {
        {"BALL", "BALL"},
        {"HERO WALK 01", "HERO WALK 01"},
        {"../../etc/passwd", "______etc_passwd"},
        {"/abs", "_abs"},
        {"..", "__"},
        {".", "_"},
        {"...", "___"},
        {"A..B", "A__B"},
        {"A.B", "A.B"},
        {".HIDDEN", "_HIDDEN"},
        {"-rf", "_rf"},
        {"A-B", "A-B"},
        {"TAB\tNEW\nLINE\x7f", "TAB_NEW_LINE_"},
        {std::string("NUL\0X", 5), "NUL_X"},
        {"CAF\xc3\x89", "CAF\xc3\x89"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(safe_file_stem(c.name), c.stem) << c.name;
    const std::string long_name(300, 'A');
    EXPECT_EQ(safe_file_stem(long_name).size(), MAX_FILE_STEM);
}

TEST(CliSafeNames, NamesMetTwiceOrNoneGetNamesOfTheirOwn) {
    auto unnamed = [](size_t i) { return "SPRITE_" + std::to_string(i); };
    struct {
        std::vector<std::string> names, unique;
    } cases[] = {
        {{"A", "B"}, {"A", "B"}},
        {{"A", "A", "A"}, {"A", "A_2", "A_3"}},
        // A suffix never makes a name that another sprite has.
        {{"A", "A", "A_2"}, {"A", "A_3", "A_2"}},
        {{"A_2", "A", "A"}, {"A_2", "A", "A_3"}},
        // Letters are compared without regard to case, as some file systems do.
        {{"ball", "BALL"}, {"ball", "BALL_2"}},
        {{"", "X", ""}, {"SPRITE_0", "X", "SPRITE_2"}},
        // A name a sprite really has is its own; a made-up one gives way.
        {{"", "SPRITE_0"}, {"SPRITE_0_2", "SPRITE_0"}},
        {{"DUP", "DUP", "DUP", "DUP_2", "DUP", "DUP_3"}, {"DUP", "DUP_4", "DUP_5", "DUP_2", "DUP_6", "DUP_3"}},
        {{"X", "X", ""}, {"X", "X_2", "SPRITE_2"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        NameRegister taken;
        EXPECT_EQ(unique_names(c.names, unnamed, taken), c.unique);
    }
}

TEST(CliSafeNames, ARegisterGoesOnWhereItsLastSuffixStopped) {
    NameRegister taken;
    EXPECT_TRUE(taken.take("A"));
    EXPECT_FALSE(taken.take("a"));
    EXPECT_TRUE(taken.take("A_3"));
    EXPECT_EQ(taken.take_suffixed("A"), "A_2");
    EXPECT_EQ(taken.take_suffixed("a"), "a_4");  // A_3 is taken, and a_2 is A_2
    EXPECT_FALSE(taken.take("A_4"));
    // Many sprites of one name: each gets the next number.
    std::vector<std::string> many(5000, "WALK");
    NameRegister walks;
    const std::vector<std::string> unique = unique_names(many, [](size_t) { return std::string(); }, walks);
    EXPECT_EQ(unique[0], "WALK");
    EXPECT_EQ(unique[1], "WALK_2");
    EXPECT_EQ(unique[4999], "WALK_5000");
}

TEST(CliSafeNames, AnImportIsNamedAfterItsFileAsTheEditorSpellsNames) {
    struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"ball.pcx", "BALL"},
        {"art/walk-1.png", "WALK_1"},
        {"/tmp/x.y/Hero Left.PNG", "HERO_LEFT"},
        {"a.b.c.pbm", "A_B_C"},
        {"noext", "NOEXT"},
        {".png", "_PNG"},
        {"dir.d/file", "FILE"},
        {"caf\xc3\xa9.png", "CAF__"},
        {"tab\t1.png", "TAB_1"},
    };
    for (const auto& c : cases) EXPECT_EQ(sprite_name_for_file(c.path), c.name) << c.path;
    EXPECT_EQ(file_stem("out/MY HERO.png"), "MY HERO");
    EXPECT_EQ(file_stem("X.PNG.png"), "X.PNG");
    EXPECT_EQ(file_stem("dir.d/.png"), ".png");
}

TEST(CliSafeNames, AFrameOfAnotherToolLosesItsImageExtension) {
    struct {
        const char* name;
        const char* without;
    } cases[] = {
        {"walk_01.png", "walk_01"}, {"a.PNG", "a"},     {"hero/idle.gif", "hero/idle"}, {"x.jpeg", "x"},
        {"X.PNG.png", "X.PNG"},     {"v1.2", "v1.2"},   {"hero", "hero"},               {".png", ".png"},
        {"dir.png/x", "dir.png/x"}, {"dir/.png", "dir/.png"}, {"notes.txt", "notes.txt"},  {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(without_image_extension(c.name), c.without) << c.name;
}

}  // namespace
