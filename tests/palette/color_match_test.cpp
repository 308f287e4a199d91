// The choice of the interface slots and the re-colouring of the interface
// pictures from their copies.
#include <gtest/gtest.h>

#include "core/alloc.h"
#include "gui/colors.h"
#include "model/palette.h"
#include "palette/color_match.h"
#include "palette_fixture.h"
#include "shell/resources.h"

using namespace palette_testing;

namespace {

void fill_palette(RGB* pal, RGB c) {
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = c;
}

class SlotMatchTest : public PaletteTest {};

TEST_F(SlotMatchTest, AllEqualPaletteGivesIndexZeroToEverySlot) {
    fill_palette(edit_palette, rgb(17, 33, 5));
    remap_gui_colors();
    for (int i = 0; i < gui::SLOT_COUNT; ++i) EXPECT_EQ(gui::gui_colors[i], 0) << "slot " << i;
}

TEST_F(SlotMatchTest, WhiteAtFifteenAndAtTheEnd) {
    fill_palette(edit_palette, rgb(30, 0, 30));
    edit_palette[15] = rgb(63, 63, 63);
    edit_palette[255] = rgb(63, 63, 63);
    remap_gui_colors();
    EXPECT_EQ(gui::gui_colors[gui::SLOT_WHITE], 15);
}

TEST_F(SlotMatchTest, EverySlotFindsItsReferenceColor) {
    fill_palette(edit_palette, rgb(63, 0, 63));
    for (int s = 0; s < gui::SLOT_COUNT; ++s) edit_palette[100 + 10 * s] = gui::gui_color_rgb[s];
    remap_gui_colors();
    for (int s = 0; s < gui::SLOT_COUNT; ++s) EXPECT_EQ(gui::gui_colors[s], 100 + 10 * s) << "slot " << s;
}

// A small resource table of our own: two pictures with slot values around a
// palette object.
class PictureRemapTest : public PaletteTest {
protected:
    static constexpr int W = 5, H = 2;
    // Stored values: 0 (never written), slots 1 … 8, and 9 (not a slot).
    const int stored[H][W] = {{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}};

    void SetUp() override {
        PaletteTest::SetUp();
        first = create_bitmap(W, H);
        second = create_bitmap(3, 1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) putpixel(first, x, y, stored[y][x]);
        clear_to_color(second, 4);
        putpixel(second, 0, 0, 0);
        table[0] = {first, DAT_BITMAP, 0, nullptr};
        table[1] = {pal, DAT_PALETTE, 0, nullptr};
        table[2] = {second, DAT_BITMAP, 0, nullptr};
        table[3] = {nullptr, DAT_END, 0, nullptr};
        saved = res_data;
        res_data = table;
    }
    void TearDown() override {
        free_gui_image_copies();
        fail_allocation(0);
        res_data = saved;
        destroy_bitmap(first);
        destroy_bitmap(second);
        PaletteTest::TearDown();
    }
    // A palette whose reference colours sit at base + slot.
    void palette_with_slots_at(int base) {
        fill_palette(edit_palette, rgb(63, 0, 63));
        for (int s = 0; s < gui::SLOT_COUNT; ++s) edit_palette[base + s] = gui::gui_color_rgb[s];
    }
    // Slot values took the slot's index; 0 and 9 kept what was stored.
    void expect_recolored(int base) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int v = stored[y][x];
                const int want = (v >= 1 && v <= gui::SLOT_COUNT) ? base + v - 1 : v;
                EXPECT_EQ(getpixel(first, x, y), want) << x << "," << y << " stored " << v;
            }
        EXPECT_EQ(getpixel(second, 0, 0), 0);
        EXPECT_EQ(getpixel(second, 1, 0), base + 3);
    }

    DATAFILE table[4]{};
    PALETTE pal{};
    BITMAP* first = nullptr;
    BITMAP* second = nullptr;
    DATAFILE* saved = nullptr;
};

TEST_F(PictureRemapTest, StartUpOrderLeavesThePicturesAsStored) {
    palette_with_slots_at(200);
    remap_gui_colors();
    ASSERT_TRUE(build_gui_image_copies());
    EXPECT_EQ(gui_image_copy_count(), 2);
    EXPECT_EQ(gui::gui_colors[0], 200);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) EXPECT_EQ(getpixel(first, x, y), stored[y][x]);
}

TEST_F(PictureRemapTest, RemapRecolorsFromTheCopiesEveryTime) {
    ASSERT_TRUE(build_gui_image_copies());
    palette_with_slots_at(200);
    remap_gui_colors();
    expect_recolored(200);
    // Pixels of value 0 (and 9) keep whatever the live picture holds.
    putpixel(first, 0, 0, 77);
    putpixel(first, 4, 1, 78);
    putpixel(second, 0, 0, 79);
    // A second remap starts again from the stored slot numbers, not from the
    // indices the live pictures hold now.
    palette_with_slots_at(100);
    remap_gui_colors();
    EXPECT_EQ(getpixel(first, 0, 0), 77);
    EXPECT_EQ(getpixel(first, 4, 1), 78);
    EXPECT_EQ(getpixel(second, 0, 0), 79);
    EXPECT_EQ(getpixel(first, 4, 0), 103);  // value 4 takes slot 3's index
    EXPECT_EQ(getpixel(first, 3, 1), 107);
    EXPECT_EQ(getpixel(second, 2, 0), 103);
}

TEST_F(PictureRemapTest, FailedCopyLeavesAnEmptyTableAndSlotsStillMove) {
    for (int failing : {1, 2, 3}) {  // the table, the first copy, the second copy
        fail_allocation(failing);
        EXPECT_FALSE(build_gui_image_copies()) << failing;
        fail_allocation(0);
        EXPECT_EQ(gui_image_copy_count(), 0);
        palette_with_slots_at(200);
        remap_gui_colors();
        EXPECT_EQ(gui::gui_colors[gui::SLOT_WHITE], 203);
        EXPECT_EQ(getpixel(first, 4, 0), 4);  // pictures untouched
    }
}

TEST_F(PictureRemapTest, FreedCopiesRecolorNothing) {
    ASSERT_TRUE(build_gui_image_copies());
    free_gui_image_copies();
    EXPECT_EQ(gui_image_copy_count(), 0);
    palette_with_slots_at(200);
    remap_gui_colors();
    EXPECT_EQ(getpixel(first, 4, 0), 4);
}

TEST_F(PictureRemapTest, CopiesOfAnotherTableAreNotAppliedToThisOne) {
    ASSERT_TRUE(build_gui_image_copies());
    DATAFILE other[4];
    for (int i = 0; i < 4; ++i) other[i] = table[i];
    res_data = other;  // the table was replaced: positions no longer mean the same
    palette_with_slots_at(200);
    remap_gui_colors();
    EXPECT_EQ(getpixel(first, 4, 0), 4);
    res_data = table;
}

}  // namespace
