// resize_sprite: without stretching only the visible area changes and hidden
// pixels come back; with stretching the picture is scaled; either is one step
// of the history, size included; a failed stretch changes nothing.
#include <allegro.h>
#include <gtest/gtest.h>

#include "edit/bank_testing.h"
#include "model/history_testing.h"
#include "ops/ops_test_support.h"
#include "ops/resize.h"

using namespace bank_testing;

namespace {

class Resize : public BankTest {
protected:
    BITMAP* original = nullptr;  // a copy of the whole 128 x 128 image

    void SetUp() override {
        BankTest::SetUp();
        edited_sprite().set_size(64, 64);
        edited_sprite().set_selection({3, 3, 10, 10});
        clip_to_sprite();
        // Fine detail everywhere, so any scaling shows.
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, 1 + (x * 7 + y * 13) % 250);
        original = ops_test::copy_of(edited_sprite().work_bitmap());
    }
    void TearDown() override {
        destroy_bitmap(original);
        BankTest::TearDown();
    }

    // The picture `from` (its top-left w x h) scaled to tw x th as Allegro scales it.
    static BITMAP* scaled(BITMAP* from, int w, int h, int tw, int th) {
        BITMAP* out = create_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE);
        clear_to_color(out, 0);
        stretch_blit(from, out, 0, 0, w, h, 0, 0, tw, th);
        return out;
    }
};

TEST_F(Resize, WithoutStretchShrinkingAndGrowingShowsTheHiddenPartsAgain) {
    BITMAP* image = edited_sprite().work_bitmap();
    EXPECT_FALSE(resize_sprite(32, 32, false));
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 32);
    EXPECT_FALSE(resize_sprite(64, 64, false));
    EXPECT_EQ(edited_sprite().work_bitmap(), image);
    EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), original, MAX_SPRITE_SIZE, MAX_SPRITE_SIZE), 0);
}

TEST_F(Resize, WithStretchShrinkingAndGrowingGivesACoarserPicture) {
    EXPECT_FALSE(resize_sprite(32, 32, true));
    BITMAP* half = scaled(original, 64, 64, 32, 32);
    EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), half, 32, 32), 0);
    EXPECT_FALSE(resize_sprite(64, 64, true));
    BITMAP* back = scaled(half, 32, 32, 64, 64);
    EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), back, 64, 64), 0);
    EXPECT_GT(ops_test::area_differences(edited_sprite().work_bitmap(), original, 64, 64), 1000)
        << "the detail should be gone";
    destroy_bitmap(half);
    destroy_bitmap(back);
}

TEST_F(Resize, AStretchedImageIsTransparentBeyondTheNewSize) {
    EXPECT_FALSE(resize_sprite(40, 20, true));
    int not_zero = 0;
    for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
        for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
            if ((x >= 40 || y >= 20) && getpixel(edited_sprite().work_bitmap(), x, y) != 0) ++not_zero;
    EXPECT_EQ(not_zero, 0);
}

TEST_F(Resize, UndoBringsBackThePictureAndTheSizeWithOrWithoutStretch) {
    for (bool stretch : {true, false}) {
        SCOPED_TRACE(stretch ? "stretch" : "no stretch");
        const history_test::SpriteState before = history_test::edited_state();
        ASSERT_FALSE(resize_sprite(32, 20, stretch));
        const history_test::SpriteState after = history_test::edited_state();
        EXPECT_TRUE(history_test::back_then_forward(before, after));
        history_back();
        EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), original, MAX_SPRITE_SIZE, MAX_SPRITE_SIZE),
                  0);
        EXPECT_EQ(edited_sprite().work_bitmap()->cr, 64) << "clipped to the size it has again";
    }
}

TEST_F(Resize, TheSelectionBecomesTheWholeSpriteAndDrawingIsClippedToIt) {
    ASSERT_FALSE(resize_sprite(20, 12, false));
    EXPECT_TRUE(selection_is_whole_sprite());
    EXPECT_EQ(edited_sprite().selection().x2, 19);
    EXPECT_EQ(edited_sprite().selection().y2, 11);
    // Drawing straight into the image cannot reach the hidden pixels.
    rectfill(edited_sprite().work_bitmap(), 0, 0, 127, 127, 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 25, 5), getpixel(original, 25, 5));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 5), 0);
}

TEST_F(Resize, AStretchedImageIsClippedToTheNewSizeToo) {
    ASSERT_FALSE(resize_sprite(30, 30, true));
    int cl, ct, cr, cb;
    get_clip_rect(edited_sprite().work_bitmap(), &cl, &ct, &cr, &cb);
    EXPECT_EQ(cr, 29);
    EXPECT_EQ(cb, 29);
}

TEST_F(Resize, AFailedStretchLeavesTheSpriteAsItWas) {
    BITMAP* image = edited_sprite().work_bitmap();
    fail_allocation(1);
    EXPECT_TRUE(resize_sprite(32, 32, true)) << "the lack of memory must be reported";
    fail_allocation(0);
    EXPECT_EQ(edited_sprite().sprite_w(), 64);
    EXPECT_EQ(edited_sprite().sprite_h(), 64);
    EXPECT_EQ(edited_sprite().work_bitmap(), image);
    EXPECT_EQ(history_steps_back(), 0);
    EXPECT_EQ(edited_sprite().selection().x1, 3) << "the selection is kept";
    EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), original, MAX_SPRITE_SIZE, MAX_SPRITE_SIZE), 0);
}

TEST_F(Resize, TheSameSizeChangesNothing) {
    EXPECT_FALSE(resize_sprite(64, 64, true));
    EXPECT_EQ(history_steps_back(), 0) << "no step for nothing";
    EXPECT_EQ(edited_sprite().selection().x1, 3);
}

TEST_F(Resize, SizesAreKeptWithinTheEditingBitmaps) {
    EXPECT_FALSE(resize_sprite(500, 0, false));
    EXPECT_EQ(edited_sprite().sprite_w(), 128);
    EXPECT_EQ(edited_sprite().sprite_h(), 1);
}

}  // namespace
