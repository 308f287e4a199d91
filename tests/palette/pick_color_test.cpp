// Colour picking from the grid and from the sprite on the canvas, its
// cancelling with Esc, and the pick button's action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/canvas.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "palette/palette_grid.h"
#include "palette_fixture.h"
#include "shell/status_line.h"

using namespace palette_testing;

namespace {

// A 32 x 32 sprite magnified 8 times: the image covers (58, 16) to (314, 272).
constexpr int SPRITE_SIDE = 32, ZOOM = 8, IMAGE_X = 58, IMAGE_Y = 16;

std::string at_pixel(int x, int y) { return at(IMAGE_X + ZOOM * x + ZOOM / 2, IMAGE_Y + ZOOM * y + ZOOM / 2); }

std::string hold_esc() { return "hold " + std::to_string(KEY_ESC) + "\n"; }

class PickColorTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        ASSERT_TRUE(create_editing_bitmaps());
        edited_sprite().set_size(SPRITE_SIDE, SPRITE_SIDE);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        putpixel(edited_sprite().work_bitmap(), 3, 4, 123);
        putpixel(edited_sprite().work_bitmap(), 31, 31, 200);
    }
    void TearDown() override {
        destroy_editing_bitmaps();
        PaletteTest::TearDown();
    }
    int pick(const std::string& script, int* ended_by = nullptr) {
        harness::play(script);
        return pick_color(ended_by);
    }
};

TEST_F(PickColorTest, FromTheGridWithEitherButton) {
    const struct { int entry, buttons, ended_by; } cases[] = {
        {0, 1, 1}, {15, 2, 2}, {16, 4, 2}, {255, 3, 1}, {128, 6, 2},
    };
    for (const auto& c : cases) {
        int ended_by = 0;
        EXPECT_EQ(pick(at(0, 0) + "wait 5\n" + click_cell(c.entry, c.buttons), &ended_by), c.entry);
        EXPECT_EQ(ended_by, c.ended_by) << c.entry;
        EXPECT_STREQ(status_text(), "");
    }
}

TEST_F(PickColorTest, FromTheSpritePixels) {
    EXPECT_EQ(pick(at_pixel(3, 4) + "wait 5\npress 1\nwait 5\nrelease\nwait 5\n"), 123);
    EXPECT_EQ(pick(at_pixel(31, 31) + "wait 5\npress 2\nwait 5\nrelease\nwait 5\n"), 200);
    EXPECT_EQ(pick(at_pixel(0, 0) + "wait 5\npress 1\nwait 5\nrelease\nwait 5\n"), 0);
}

TEST_F(PickColorTest, TheValueAtReleaseCounts) {
    EXPECT_EQ(pick(at_cell(10) + "press 1\nwait 5\n" + at_pixel(3, 4) + "wait 5\nrelease\nwait 5\n"), 123);
    EXPECT_EQ(pick(at_pixel(3, 4) + "press 1\nwait 5\n" + at_cell(10) + "wait 5\nrelease\nwait 5\n"), 10);
}

TEST_F(PickColorTest, ReleasedOverNothingGivesNone) {
    // The canvas margin left of the image, the canvas right of a smaller
    // sprite, and the panel area.
    EXPECT_EQ(pick(click_at(56, 100)), NO_COLOR);
    edited_sprite().set_size(16, 16);  // zoom 16: the image is 256 wide, from (58, 16)
    EXPECT_EQ(pick(click_at(58 + 16 * 16 + 2, 100)), NO_COLOR);
    EXPECT_EQ(pick(click_at(300, 400)), NO_COLOR);
    EXPECT_STREQ(status_text(), "");
}

// Every virtual millisecond the status text is read; repeats are merged.
std::vector<std::string> status_seen;
void sample_status() {
    const std::string now = status_text();
    if (status_seen.empty() || status_seen.back() != now) status_seen.push_back(now);
}

TEST_F(PickColorTest, StatusLineFollowsThePointerUntilRelease) {
    harness::play(at_cell(7) + "wait 20\n" + at_pixel(3, 4) + "wait 20\n" + at(300, 400) +
                  "wait 20\npress 1\nwait 20\n" + at_cell(9) + "wait 20\nrelease\nwait 20\n");
    status_seen.clear();
    input::install_timer_ms(sample_status, 1);
    const int value = pick_color();
    input::remove_timer(sample_status);
    EXPECT_EQ(value, 9);
    const std::vector<std::string> expected = {
        "Color :   7             ",
        "Color : 123             ",
        "Color : ---             ",
        "Color :   9             ",
    };
    EXPECT_EQ(status_seen, expected);
    EXPECT_STREQ(status_text(), "");
}

TEST_F(PickColorTest, EscBeforeAButtonCancelsAndEmptiesTheKeyboard) {
    const std::string script = at_cell(50) + "key 0x1e61\nkey 0x1f73\n" + hold_esc() + "wait 50\n" + "wait 1000\n";
    EXPECT_EQ(pick(script), NO_COLOR);
    EXPECT_FALSE(input::keypressed());
    EXPECT_STREQ(status_text(), "");
}

// Esc with the button down used to let the pick finish and then, from the
// keyboard buffer, bring up the quit question: now it cancels the pick when
// the button is released, and is gone from the buffer.
TEST_F(PickColorTest, EscWithTheButtonDownCancelsWhenReleasedAndAsksNothing) {
    int ended_by = 0;
    EXPECT_EQ(pick(at_cell(50) + "wait 5\npress 1\nwait 5\n" + hold_esc() + "key 0x3b1b\nwait 20\nunhold " +
                       std::to_string(KEY_ESC) + "\nwait 20\nrelease\nwait 1000\n",
                   &ended_by),
              NO_COLOR);
    EXPECT_EQ(ended_by, 0) << "not ended by a button";
    EXPECT_FALSE(input::keypressed()) << "the Esc is not left for the runner";
    EXPECT_EQ(input::mouse_b(), 0) << "nothing is left to click";
    EXPECT_STREQ(status_text(), "");
    // Without Esc the same press picks.
    EXPECT_EQ(pick(at_cell(50) + "wait 5\npress 1\nwait 5\nrelease\nwait 5\n"), 50);
}

TEST_F(PickColorTest, PickButtonSetsTheColorOfTheEndingButton) {
    harness::play(click_cell(33, 1));
    pick_button_action(nullptr, 1);
    EXPECT_EQ(current_color, 33);
    EXPECT_EQ(getpixel(screen, 545, 335), 33);
    harness::play(at_pixel(3, 4) + "wait 5\npress 2\nwait 5\nrelease\nwait 5\n");
    pick_button_action(nullptr, 1);
    EXPECT_EQ(second_color, 123);
    EXPECT_EQ(current_color, 33);
    EXPECT_EQ(getpixel(screen, 599, 335), 123);
    harness::play(click_at(300, 400));
    pick_button_action(nullptr, 1);
    EXPECT_EQ(current_color, 33);
    EXPECT_EQ(second_color, 123);
}

}  // namespace
