// The names a datafile's sprites go by in sheets and as files, the same
// whichever sprites a command takes, and the sprite a name coming back means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/sprite_names.h"

namespace {

// The sprites of the explorer's odd.dat that matter here, in its order.
const std::vector<std::string> ODD = {"MY HERO", "A/B", "DUP", "DUP", "DUP", "DUP", "", "X.PNG",
                                      "LOWER.PCX", "SPRITE_000", "DUP_2", "A_B", "WALK_1"};

struct CliSpriteNames : ::testing::Test {
    SpriteBank bank;
    void SetUp() override {
        for (const std::string& name : ODD) append_sprite(bank, name, BitmapPtr(create_bitmap(2, 2)));
    }
    SPRITE_ENTRY* sprite(size_t i) const { return bank.sprites()[i]; }
};

TEST_F(CliSpriteNames, EverySpriteGoesByANameOfItsOwnThatNoOtherSpriteHas) {
    const SpriteNames sheet(bank, NameUse::sheet), files(bank, NameUse::file);
    const std::vector<std::string> sheet_names = {"MY HERO",    "A/B",   "DUP",   "DUP_3",     "DUP_4",
                                                  "DUP_5",      "SPRITE_006", "X.PNG", "LOWER.PCX", "SPRITE_000",
                                                  "DUP_2",      "A_B",   "WALK_1"};
    // "A/B" is a file A_B, which the sprite A_B has: the first gives way.
    const std::vector<std::string> file_names = {"MY HERO",    "A_B_2", "DUP",   "DUP_3",     "DUP_4",
                                                 "DUP_5",      "SPRITE_006", "X.PNG", "LOWER.PCX", "SPRITE_000",
                                                 "DUP_2",      "A_B",   "WALK_1"};
    for (size_t i = 0; i < ODD.size(); ++i) {
        EXPECT_EQ(sheet.name(i), sheet_names[i]) << i;
        EXPECT_EQ(files.name(i), file_names[i]) << i;
        EXPECT_EQ(sheet.find(sheet_names[i]), i);
        EXPECT_EQ(files.find(file_names[i]), i);
    }
    EXPECT_EQ(sheet.find("dup_3"), 3u);  // letters in either case
    EXPECT_EQ(sheet.find("DUP_6"), SpriteNames::NONE);
}

TEST_F(CliSpriteNames, ASpriteShownAgainGetsANameNoSpriteGoesBy) {
    SpriteNames sheet(bank, NameUse::sheet);
    EXPECT_EQ(sheet.another_name(2), "DUP_6");
    EXPECT_EQ(sheet.another_name(2), "DUP_7");
    EXPECT_EQ(sheet.another_name(0), "MY HERO_2");
}

TEST_F(CliSpriteNames, AnImageNamedAsExportNamesASpriteReplacesItUnderItsOwnName) {
    const SpriteTargets targets(bank, SpriteTargets::From::files);
    struct {
        const char* path;
        const char* name;  // the name it goes by, or a new sprite's
        int sprite;        // -1: a new one
    } cases[] = {
        {"o/MY HERO.png", "MY HERO", 0},   {"o/my hero.pcx", "MY HERO", 0},
        {"o/X.PNG.png", "X.PNG", 7},       {"LOWER.PCX.pbm", "LOWER.PCX", 8},
        {"o/DUP_3.png", "DUP_3", 3},       {"o/DUP_2.png", "DUP_2", 10},
        {"o/dup.png", "DUP", 2},           {"o/SPRITE_006.png", "SPRITE_006", 6},
        {"o/A_B_2.png", "A/B", 1},         {"o/A_B.png", "A_B", 11},
        // Not an export's name: spelt as the editor spells imports.
        {"art/walk-1.png", "WALK_1", 12},  {"art/my-hero.png", "MY_HERO", -1},
        {"X.PNG", "X", -1},                {"new.png", "NEW", -1},
    };
    for (const auto& c : cases) {
        const SpriteTarget t = targets.for_file(c.path);
        EXPECT_EQ(t.name, c.name) << c.path;
        EXPECT_EQ(t.entry, c.sprite < 0 ? nullptr : sprite(static_cast<size_t>(c.sprite))) << c.path;
    }
}

TEST_F(CliSpriteNames, AFrameNamedAsASheetNamesASpriteReplacesIt) {
    const SpriteTargets targets(bank, SpriteTargets::From::files);
    EXPECT_EQ(targets.for_sheet_name("DUP_4").entry, sprite(4));
    EXPECT_EQ(targets.for_sheet_name("SPRITE_006").entry, sprite(6));
    EXPECT_EQ(targets.for_sheet_name("A/B").entry, sprite(1));
    EXPECT_EQ(targets.for_sheet_name("A_B_2").entry, nullptr);  // a file's name, not a sheet's
    EXPECT_EQ(targets.for_sheet_name("WALK_000").entry, nullptr);
    EXPECT_EQ(targets.for_sheet_name("WALK_000").name, "WALK_000");
    EXPECT_EQ(targets.for_sheet_name("").entry, nullptr);
}

}  // namespace
