// Undo and redo as the user reaches them: the Undo button with the left and
// the right button, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, and the canvas, the
// preview and the Misc panel's size following each step.
#include <gtest/gtest.h>

#include "edit/history_actions.h"
#include "edit/tool_test_support.h"
#include "gui/widgets.h"
#include "model/history_testing.h"
#include "ops/resize.h"
#include "panels/misc_panel.h"

namespace {

using tool_test::ToolsTest;

constexpr int CTRL_Z = KEY_Z << 8 | 26, CTRL_Y = KEY_Y << 8 | 25;

class HistoryActions : public ToolsTest {
protected:
    history_test::SpriteState start, first, second;

    void SetUp() override {
        ToolsTest::SetUp();
        start = history_test::edited_state();
        current_color = 11;
        fill_sprite_action(nullptr, 1);
        first = history_test::edited_state();
        current_color = 22;
        fill_sprite_action(nullptr, 1);
        second = history_test::edited_state();
    }
    // The main preview's pixel of sprite pixel (x, y) (double size, centred).
    static int preview_pixel(int x, int y) { return getpixel(screen, 334 + 67 - SPRITE + 2 * x, 13 + 67 - SPRITE + 2 * y); }
    // The sprite is `s`, and the canvas and the preview show it.
    ::testing::AssertionResult shown(const history_test::SpriteState& s) {
        ::testing::AssertionResult r = history_test::is_state(s);
        if (!r) return r;
        if (canvas_mismatches()) return ::testing::AssertionFailure() << canvas_mismatches() << " canvas cells wrong";
        if (preview_pixel(5, 5) != getpixel(edited_sprite().work_bitmap(), 5, 5))
            return ::testing::AssertionFailure() << "preview not redrawn";
        return ::testing::AssertionSuccess();
    }
    int key(int code) { return history_keys_proc(MSG_XCHAR, nullptr, code); }
};

TEST_F(HistoryActions, TheUndoButtonGoesBackWithTheLeftButtonAndForwardWithTheRight) {
    DIALOG undo{gui::d_framed_image_button_proc, 10, 277, 35, 35, 0, 6, 0, 0, 102, 103, (void*)undo_action, nullptr,
                nullptr};
    auto press = [&](int button) {
        harness::play("move 27 294\npress " + std::to_string(button) + "\nwait 50\nrelease\n");
        gui::send_message(&undo, MSG_CLICK, 0);
    };
    press(1);
    EXPECT_TRUE(shown(first));
    press(1);
    EXPECT_TRUE(shown(start));
    press(1);
    EXPECT_TRUE(shown(start)) << "nothing further back";
    press(2);
    EXPECT_TRUE(shown(first));
    press(2);
    EXPECT_TRUE(shown(second));
    press(2);
    EXPECT_TRUE(shown(second)) << "nothing further forward";
}

TEST_F(HistoryActions, CtrlZGoesBackCtrlYAndCtrlShiftZGoForward) {
    EXPECT_EQ(key(CTRL_Z), D_USED_CHAR);
    EXPECT_TRUE(shown(first));
    EXPECT_EQ(key(CTRL_Z), D_USED_CHAR);
    EXPECT_TRUE(shown(start));
    EXPECT_EQ(key(CTRL_Y), D_USED_CHAR);
    EXPECT_TRUE(shown(first));
    for (int shift : {KEY_LSHIFT, KEY_RSHIFT}) {
        history_back();
        harness::play("hold " + std::to_string(shift) + "\nwait 100000");
        EXPECT_EQ(key(CTRL_Z), D_USED_CHAR);
        EXPECT_TRUE(shown(first)) << "Shift " << shift;
    }
}

TEST_F(HistoryActions, OtherKeysAndMessagesAreLeftAlone) {
    for (int code : {KEY_Z << 8 | 'z', KEY_Z << 8 | 'Z', KEY_Y << 8 | 'y', KEY_F4 << 8, 0}) {
        EXPECT_EQ(key(code), D_O_K) << code;
        EXPECT_TRUE(history_test::is_state(second));
    }
    EXPECT_EQ(history_keys_proc(MSG_CHAR, nullptr, CTRL_Z), D_O_K);
    EXPECT_EQ(history_keys_proc(MSG_KEY, nullptr, CTRL_Z), D_O_K);
    EXPECT_TRUE(history_test::is_state(second));
}

// A step of size redraws the whole canvas at the size it brings back, and the
// Misc panel's size follows.
TEST_F(HistoryActions, GoingBackOverAResizeShowsTheOldSize) {
    ASSERT_FALSE(resize_sprite(16, 8, true));
    const history_test::SpriteState small = history_test::edited_state();
    EXPECT_EQ(key(CTRL_Z), D_USED_CHAR);
    EXPECT_TRUE(shown(second));
    EXPECT_EQ(misc_size.tentative_w, SPRITE);
    EXPECT_EQ(misc_size.tentative_h, SPRITE);
    EXPECT_EQ(key(CTRL_Y), D_USED_CHAR);
    EXPECT_TRUE(history_test::is_state(small));
    EXPECT_EQ(misc_size.tentative_w, 16);
    EXPECT_EQ(misc_size.height_slider, 0);
}

}  // namespace
