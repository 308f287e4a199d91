// The undo, dot-size and fill-sprite buttons.
#include <gtest/gtest.h>

#include "app/resources.h"
#include "edit/tool_test_support.h"
#include "gui/widgets.h"

namespace {

using tool_test::ToolsTest;

class ToolButtonsTest : public ToolsTest {};

TEST_F(ToolButtonsTest, UndoPressedTwiceReturnsToTheStateBeforeTheFirstPress) {
    rectfill(work_bitmap, 2, 2, 8, 8, 11);   // now
    rectfill(undo_bitmap, 20, 20, 25, 25, 22);  // before the last change
    BITMAP* now = blank();
    blit(work_bitmap, now, 0, 0, 0, 0, SPRITE, SPRITE);
    BITMAP* earlier = blank();
    blit(undo_bitmap, earlier, 0, 0, 0, 0, SPRITE, SPRITE);

    undo_action(nullptr, 1);
    EXPECT_EQ(sprite_differences(earlier), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    EXPECT_EQ(sprite_w, SPRITE);

    undo_action(nullptr, 1);
    EXPECT_EQ(sprite_differences(now), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(now);
    destroy_bitmap(earlier);
}

TEST_F(ToolButtonsTest, FillSpriteUsesTheColourOfTheButtonAndKeepsTheOldSpriteForUndo) {
    current_color = 40;
    second_color = 50;
    struct Case { int buttons, color; } cases[] = {{1, 40}, {2, 50}, {4, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons);
        clear_to_color(work_bitmap, 0);
        putpixel(work_bitmap, 3, 3, 9);
        fill_sprite_action(nullptr, c.buttons);
        EXPECT_EQ(sprite_pixels_not(c.color), 0);
        EXPECT_EQ(getpixel(work_bitmap, SPRITE, 0), 0) << "filled past the sprite";
        EXPECT_EQ(getpixel(work_bitmap, 0, SPRITE), 0) << "filled past the sprite";
        EXPECT_EQ(getpixel(undo_bitmap, 3, 3), 9);
        EXPECT_EQ(canvas_mismatches(), 0);
    }
}

TEST_F(ToolButtonsTest, DotSizeButtonSwitchesThickModeAndItsPictures) {
    DIALOG dot{gui::d_framed_image_button_proc, 10, 232, 35, 35, 0, 6, 0, 0, RES_DOT_THIN_UP,
               RES_DOT_THIN_DOWN, (void*)dot_size_action, nullptr, nullptr};
    gui::send_message(&dot, MSG_DRAW, 0);

    harness::play("move 25 250\npress 1\nwait 50\nrelease\n");
    gui::send_message(&dot, MSG_CLICK, 0);
    EXPECT_EQ(thick_mode, 1);
    EXPECT_EQ(dot.d1, RES_DOT_THICK_UP);
    EXPECT_EQ(dot.d2, RES_DOT_THICK_DOWN);
    EXPECT_EQ(getpixel(screen, 20, 240), fake_resources::picture_color(RES_DOT_THICK_UP));

    harness::play("move 25 250\npress 1\nwait 50\nrelease\n");
    gui::send_message(&dot, MSG_CLICK, 0);
    EXPECT_EQ(thick_mode, 0);
    EXPECT_EQ(dot.d1, RES_DOT_THIN_UP);
    EXPECT_EQ(dot.d2, RES_DOT_THIN_DOWN);
    EXPECT_EQ(getpixel(screen, 20, 240), fake_resources::picture_color(RES_DOT_THIN_UP));
}

}  // namespace
