// What the Misc panel keeps for the rest of the editor: Square bitmap, the
// size the sliders show, and the previews' scale (F5).
#include "edit/bank_testing.h"
#include "edit/tools.h"

using namespace bank_testing;

namespace {

using MiscState = BankTest;

TEST_F(MiscState, SizeChangesFeedTheSlidersAndDisplay) {
    misc_size_changed(128, 8);
    EXPECT_EQ(misc_size.tentative_w, 128);
    EXPECT_EQ(misc_size.tentative_h, 8);
    EXPECT_EQ(misc_size.width_slider, 120);
    EXPECT_EQ(misc_size.height_slider, 0);
}

TEST_F(MiscState, OnlyUnequalSidesTurnSquareBitmapOff) {
    misc_size_changed(64, 64);
    EXPECT_TRUE(square_bitmap);
    misc_size_changed(20, 30);
    EXPECT_FALSE(square_bitmap);
    misc_size_changed(40, 40);
    EXPECT_FALSE(square_bitmap) << "a square size does not turn it back on";
}

TEST_F(MiscState, F5TogglesThePreviewScaleAndCountsAsUsed) {
    settings.preview_aspect = true;
    brush_overlay_shown = true;
    EXPECT_EQ(preview_scale_toggle(), D_USED_CHAR);
    EXPECT_FALSE(settings.preview_aspect);
    EXPECT_FALSE(brush_overlay_shown);
    preview_scale_toggle();
    EXPECT_TRUE(settings.preview_aspect);
}

}  // namespace
