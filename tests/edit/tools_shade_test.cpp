// The shade pen on the real canvas: each pixel it passes moves one place
// along the first ramp that holds its entry, by index alone.
#include <gtest/gtest.h>

#include <string>

#include "edit/tool_test_support.h"
#include "model/history.h"
#include "model/palette.h"
#include "model/ramps.h"

namespace {

using tool_test::ToolsTest;

class ToolShadeTest : public ToolsTest {
protected:
    RampSet saved_ramps;
    PALETTE saved_palette;

    void SetUp() override {
        ToolsTest::SetUp();
        saved_ramps = ramps;
        std::copy(edit_palette, edit_palette + PAL_SIZE, saved_palette);
        current_tool = shade_pen_tool;
        // 12 lies in the first ramp and the third: it follows the first.
        ramps.list = {Ramp{{10, 11, 12, 13}}, Ramp{{22, 21, 20}}, Ramp{{12, 30}}};
    }
    void TearDown() override {
        ramps = saved_ramps;
        std::copy(saved_palette, saved_palette + PAL_SIZE, edit_palette);
        ToolsTest::TearDown();
    }
    static void put_row(int y, std::initializer_list<int> entries) {
        int x = 0;
        for (int e : entries) putpixel(edited_sprite().work_bitmap(), x++, y, e);
    }
    static std::string across_row(int y, int n, int button) {
        std::string s = at(0, y) + "press " + std::to_string(button) + "\nwait 100\n";
        for (int x = 1; x < n; ++x) s += at(x, y) + "wait 100\n";
        return s + "release\n";
    }
};

TEST_F(ToolShadeTest, EachPixelStepsOnePlaceAlongTheFirstRampThatHoldsIt) {
    struct Case {
        const char* what;
        int entry, button, expected;
    } cases[] = {
        {"middle, left button", 11, 1, 10},
        {"middle, right button", 11, 2, 12},
        {"first entry, left button: stays at the end", 10, 1, 10},
        {"last entry, right button: stays at the end", 13, 2, 13},
        {"first entry, right button", 10, 2, 11},
        {"last entry, left button", 13, 1, 12},
        {"a ramp that runs down the indices, left", 21, 1, 22},
        {"a ramp that runs down the indices, right", 21, 2, 20},
        {"in two ramps, right: the first ramp's next", 12, 2, 13},
        {"in two ramps, left: the first ramp's previous", 12, 1, 11},
        {"the second ramp's end, in no first ramp", 30, 1, 12},
        {"in no ramp", 40, 1, 40},
        {"colour 0 in no ramp", 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_to_color(edited_sprite().work_bitmap(), 5);
        putpixel(edited_sprite().work_bitmap(), 4, 4, c.entry);
        draw_screen();
        click(at(3, 4) + "press " + std::to_string(c.button) + "\nwait 100\n" + at(4, 4) + "wait 100\n" + at(5, 4) +
              "wait 100\nrelease\n");
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 4, 4), c.expected);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 3, 4), 5) << "a pixel in no ramp stays";
        EXPECT_EQ(canvas_mismatches(), 0);
    }
}

// Entries of the same colour are still told apart: 11 and 21 hold one RGB,
// and each follows its own ramp.
TEST_F(ToolShadeTest, DuplicateColoursInThePaletteFollowTheirOwnIndex) {
    edit_palette[11] = edit_palette[21] = RGB{40, 20, 10, 0};
    edit_palette[10] = edit_palette[22] = RGB{20, 10, 5, 0};
    put_row(2, {11, 21, 11, 21});
    draw_screen();
    click(across_row(2, 4, 1));
    const int expected[] = {10, 22, 10, 22};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), x, 2), expected[x]) << "x " << x;
}

// Back and forth over the same pixels in one stroke: each changes once, so
// the stroke's result does not depend on how often the hand went over it.
// The stroke is one step of the history.
TEST_F(ToolShadeTest, APixelCrossedTwiceInOneStrokeChangesOnceAndTheStrokeIsOneStep) {
    put_row(6, {13, 13, 13, 13});
    draw_screen();
    std::string s = at(0, 6) + "press 1\nwait 100\n";
    for (int x : {1, 2, 3, 2, 1, 0, 1, 2, 3}) s += at(x, 6) + "wait 100\n";
    click(s + "release\n");
    for (int x = 0; x < 4; ++x) EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), x, 6), 12) << "x " << x;
    EXPECT_EQ(history_steps_back(), 1);

    click(across_row(6, 4, 1));  // a second stroke steps them again
    for (int x = 0; x < 4; ++x) EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), x, 6), 11) << "x " << x;
    history_back();
    history_back();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), x, 6), 13) << "x " << x;
}

// A quick stroke seen at its two ends only shades every cell between them,
// as the pen joins its places.
TEST_F(ToolShadeTest, AQuickStrokeIsJoinedAsThePensAre) {
    for (int x = 0; x < 20; ++x) putpixel(edited_sprite().work_bitmap(), x, 9, 11);
    draw_screen();
    click(at(0, 9) + "press 2\nwait 50\n" + at(19, 9) + "wait 50\nrelease\n");
    for (int x = 0; x < 20; ++x) EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), x, 9), 12) << "x " << x;
}

TEST_F(ToolShadeTest, NothingInARampIsNoStep) {
    clear_to_color(edited_sprite().work_bitmap(), 40);
    draw_screen();
    click(across_row(1, 5, 1));
    EXPECT_EQ(history_steps_back(), 0);
    ramps.list.clear();
    putpixel(edited_sprite().work_bitmap(), 0, 3, 11);
    click(across_row(3, 2, 2));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 3), 11) << "no ramps at all";
    EXPECT_EQ(history_steps_back(), 0);
}

}  // namespace
