// Imports into a datafile: the four palette choices and the putting of
// sprites where their names lead.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/sprite_import.h"

namespace {

void grey_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        const unsigned char c = static_cast<unsigned char>(i / 4);
        p[i] = RGB{c, c, c, 7};
    }
}

// A 3 x 1 picture of the values 0, 1, 2 whose palette gives them the colours.
ImportedImage image(const RGB& c0, const RGB& c1, const RGB& c2, bool has_palette = true) {
    ImportedImage im;
    im.bitmap.reset(create_bitmap(3, 1));
    for (int x = 0; x < 3; ++x) im.bitmap->line[0][x] = static_cast<unsigned char>(x);
    std::memset(im.palette, 0, sizeof(PALETTE));
    im.palette[0] = c0;
    im.palette[1] = c1;
    im.palette[2] = c2;
    im.has_palette = has_palette;
    return im;
}

std::vector<int> pixels(const ImportedImage& im) {
    return {im.bitmap->line[0][0], im.bitmap->line[0][1], im.bitmap->line[0][2]};
}

struct Fixture : ::testing::Test {
    CliDatafile data;
    void SetUp() override {
        grey_palette(data.palette);
        data.exists = true;
        data.has_palette = true;
    }
};
using CliSpriteImport = Fixture;

TEST_F(CliSpriteImport, KeepLeavesPixelsAndPaletteAsTheyAre) {
    PaletteChoice choice(PaletteMode::keep, data);
    ImportedImage im = image({63, 0, 0, 0}, {0, 63, 0, 0}, {0, 0, 63, 0});
    choice.apply("a.png", im);
    EXPECT_EQ(pixels(im), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.palette[1].r, 0);
    EXPECT_EQ(choice.first_matched_entry(), 0);
}

TEST_F(CliSpriteImport, RemapTakesTheNearestColorsAndRemapNotZeroKeepsZeroAlone) {
    // Grey levels 10, 20 and 0 are the entries 40, 80 and 0 of the grey palette.
    ImportedImage all = image({10, 10, 10, 0}, {20, 20, 20, 0}, {0, 0, 0, 0});
    PaletteChoice(PaletteMode::remap, data).apply("a.png", all);
    EXPECT_EQ(pixels(all), (std::vector<int>{40, 80, 0}));

    // Colour 0 stays 0 whatever it is; black elsewhere goes to the nearest of 1..255.
    ImportedImage not_zero = image({10, 10, 10, 0}, {20, 20, 20, 0}, {0, 0, 0, 0});
    PaletteChoice keep_zero(PaletteMode::remap_not_zero, data);
    keep_zero.apply("a.png", not_zero);
    EXPECT_EQ(pixels(not_zero), (std::vector<int>{0, 80, 1}));
    EXPECT_EQ(keep_zero.first_matched_entry(), 1);
    EXPECT_EQ(data.palette[80].r, 20);  // the datafile's palette untouched
}

TEST_F(CliSpriteImport, ReplaceGivesTheDatafileTheColorsOfOnePaletteOnly) {
    PaletteChoice choice(PaletteMode::replace, data);
    data.has_palette = false;
    ImportedImage first = image({1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0});
    choice.apply("first.pcx", first);
    EXPECT_EQ(pixels(first), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.palette[1].r, 4);
    EXPECT_EQ(data.palette[2].b, 9);
    EXPECT_EQ(data.palette[1].filler, 7);  // the datafile's fillers stay
    EXPECT_TRUE(data.has_palette);

    ImportedImage same = image({1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0});
    EXPECT_NO_THROW(choice.apply("same.png", same));
    ImportedImage other = image({1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 10, 0});
    try {
        choice.apply("other.png", other);
        FAIL() << "a second palette was taken";
    } catch (const CliFailure& f) {
        EXPECT_EQ(f.file(), "other.png");
        EXPECT_NE(f.reason().find("differs from that of first.pcx"), std::string::npos) << f.reason();
    }
    EXPECT_EQ(data.palette[2].b, 9);
}

TEST_F(CliSpriteImport, APictureWithoutAPaletteKeepsItsValuesUnderEveryChoice) {
    for (PaletteMode mode : {PaletteMode::keep, PaletteMode::replace, PaletteMode::remap, PaletteMode::remap_not_zero}) {
        ImportedImage pbm = image({63, 63, 63, 0}, {63, 63, 63, 0}, {63, 63, 63, 0}, false);
        PaletteChoice(mode, data).apply("a.pbm", pbm);
        EXPECT_EQ(pixels(pbm), (std::vector<int>{0, 1, 2})) << int(mode);
        EXPECT_EQ(data.palette[1].r, 0);
    }
}

TEST_F(CliSpriteImport, ANewDatafileTakesTheFirstPaletteAndAnOldOneKeepsItsOwn) {
    EXPECT_EQ(default_palette_mode(data), PaletteMode::keep);
    CliDatafile fresh;
    EXPECT_EQ(default_palette_mode(fresh), PaletteMode::replace);
}

TEST_F(CliSpriteImport, ASpriteOfAKnownNameTakesItsPlaceAndOthersComeLast) {
    append_sprite(data.bank, "HERO", BitmapPtr(create_bitmap(4, 4)), 1);
    append_sprite(data.bank, "", BitmapPtr(create_bitmap(2, 2)), 2);
    append_sprite(data.bank, "BALL", BitmapPtr(create_bitmap(4, 4)), 3);
    append_sprite(data.bank, "BALL", BitmapPtr(create_bitmap(4, 4)), 4);
    const SpriteTargets targets(data.bank, SpriteTargets::From::files);
    std::vector<NewSprite> sprites;
    sprites.push_back({targets.for_file("art/ball.png"), BitmapPtr(create_bitmap(5, 6))});
    sprites.push_back({targets.for_file("SPRITE_001.pcx"), BitmapPtr(create_bitmap(3, 3))});
    sprites.push_back({targets.for_sheet_name("BALL_2"), BitmapPtr(create_bitmap(7, 7))});
    sprites.push_back({targets.for_sheet_name(""), BitmapPtr(create_bitmap(1, 1))});
    sprites.push_back({targets.for_file("sky.png"), BitmapPtr(create_bitmap(320, 20))});
    const std::vector<std::string> lines = put_sprites(data, sprites);
    EXPECT_EQ(lines, (std::vector<std::string>{"BALL: replaced, 5 x 6", "SPRITE_001 (unnamed): replaced, 3 x 3",
                                               "BALL_2 (named BALL): replaced, 7 x 7", ": added, 1 x 1",
                                               "SKY: added, 320 x 20 (kept whole: larger than the editor's 128 x 128)"}));
    const std::vector<SPRITE_ENTRY*> all = data.bank.sprites();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(entry_name(all[2]), "BALL");
    EXPECT_EQ(all[2]->bitmap->w, 5);
    EXPECT_EQ(all[2]->file_serial, 3);  // its properties and place in the file stay
    EXPECT_EQ(entry_name(all[1]), "");  // an unnamed sprite replaced stays unnamed
    EXPECT_EQ(all[1]->bitmap->w, 3);
    EXPECT_EQ(entry_name(all[3]), "BALL");  // the second BALL keeps its name
    EXPECT_EQ(all[3]->bitmap->w, 7);
    EXPECT_EQ(entry_name(all[4]), "");
    EXPECT_EQ(entry_name(all[5]), "SKY");
    EXPECT_EQ(all[5]->file_serial, 0);
    EXPECT_EQ(data.bank.count, 6);
}

}  // namespace
