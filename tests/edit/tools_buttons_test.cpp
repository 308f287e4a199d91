// The undo, dot-size and fill-sprite buttons.
#include <gtest/gtest.h>

#include "edit/history_actions.h"
#include "edit/tool_test_support.h"
#include "gui/widgets.h"
#include "model/history_testing.h"
#include "shell/resources.h"

namespace {

using tool_test::ToolsTest;

class ToolButtonsTest : public ToolsTest {};

// Undo, then right-click Undo: the two states the single undo exchange of
// earlier versions showed, on the canvas as in the sprite.
TEST_F(ToolButtonsTest, UndoThenRightClickUndoShowsTheSameTwoStates) {
    current_color = 11;
    second_color = 22;
    fill_sprite_action(nullptr, 1);
    const history_test::SpriteState earlier = history_test::edited_state();
    fill_sprite_action(nullptr, 2);
    const history_test::SpriteState now = history_test::edited_state();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        undo_action(nullptr, 1);
        EXPECT_TRUE(history_test::is_state(earlier));
        EXPECT_EQ(canvas_mismatches(), 0);
        undo_action(nullptr, 2);
        EXPECT_TRUE(history_test::is_state(now));
        EXPECT_EQ(canvas_mismatches(), 0);
    }
}

TEST_F(ToolButtonsTest, FillSpriteUsesTheColorOfTheButtonAndIsOneStep) {
    current_color = 40;
    second_color = 50;
    struct Case { int buttons, color; } cases[] = {{1, 40}, {2, 50}, {4, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        putpixel(edited_sprite().work_bitmap(), 3, 3, 9);
        fill_sprite_action(nullptr, c.buttons);
        EXPECT_EQ(sprite_pixels_not(c.color), 0);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), SPRITE, 0), 0) << "filled past the sprite";
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, SPRITE), 0) << "filled past the sprite";
        EXPECT_EQ(canvas_mismatches(), 0);
        history_back();
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 3, 3), 9) << "one step back is the sprite before";
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 4, 4), 0);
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
