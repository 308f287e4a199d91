// The canvas and the pointer: the cell under it, the coordinate read-out,
// leaving the canvas, and clicks handed to the current tool.
#include <cstring>
#include <vector>

#include "edit/canvas_testing.h"
#include "gui/input.h"
#include "model/history_testing.h"
#include "model/palette.h"
#include "support/fake_resources.h"

namespace {

using namespace canvas_testing;

struct PointCase {
    int w, h, mx, my;
    bool on_sprite;
    int cx, cy;
};

// 32 x 32: image (58, 16)-(314, 272), cells 8 x 8.  100 x 50: zoom 2 x 5,
// image from (86, 19), closing lines at x 286 and y 269.
const PointCase point_cases[] = {
    {32, 32, 58, 16, true, 0, 0},      // the first grid corner belongs to cell (0, 0)
    {32, 32, 65, 23, true, 0, 0},      // last colour pixel of the cell
    {32, 32, 66, 16, true, 1, 0},      // a vertical grid line belongs to the cell on its right
    {32, 32, 60, 24, true, 0, 1},      // a horizontal one to the cell below
    {32, 32, 313, 271, true, 31, 31},
    {32, 32, 314, 100, false, 0, 0},   // the last line on the right belongs to no cell
    {32, 32, 100, 272, false, 0, 0},   // nor the last line at the bottom
    {32, 32, 57, 100, false, 0, 0},    // left margin
    {32, 32, 100, 15, false, 0, 0},    // top margin
    {32, 32, 316, 274, false, 0, 0},   // bottom-right margin
    {32, 32, 5, 5, false, 0, 0},       // far outside
    {100, 50, 86, 19, true, 0, 0},
    {100, 50, 88, 24, true, 1, 1},
    {100, 50, 285, 268, true, 99, 49},
    {100, 50, 286, 100, false, 0, 0},
    {100, 50, 100, 269, false, 0, 0},
};

class CellUnderPointer : public CanvasTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CellUnderPointer, FollowsTheGridLineRule) {
    const PointCase& p = GetParam();
    set_size(p.w, p.h);
    harness::play("move " + std::to_string(p.mx) + " " + std::to_string(p.my));
    const Cell c = cell_under_pointer();
    EXPECT_EQ(c.on_sprite, p.on_sprite);
    if (p.on_sprite) {
        EXPECT_EQ(c.x, p.cx);
        EXPECT_EQ(c.y, p.cy);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, CellUnderPointer, ::testing::ValuesIn(point_cases));

// ---- read-out -----------------------------------------------------------------

constexpr int STATUS_X = 60, STATUS_Y = 290;
constexpr int STATUS_MARK = 233;  // painted over the status line to see redraws

void mark_status_line() { rectfill(screen, STATUS_X, STATUS_Y, 260, 306, STATUS_MARK); }
bool status_line_untouched() {
    for (int y = STATUS_Y; y <= 306; ++y)
        for (int x = STATUS_X; x <= 260; ++x)
            if (getpixel(screen, x, y) != STATUS_MARK) return false;
    return true;
}

TEST_F(CanvasTest, IdleWritesTheCellRightAlignedWhenItChanges) {
    draw_canvas();
    harness::play(move_to_cell(3, 4));
    send(MSG_IDLE);
    EXPECT_STREQ(status_text(), "x :   3  y :   4        ");
    harness::play(move_to_cell(3, 5));
    send(MSG_IDLE);
    EXPECT_STREQ(status_text(), "x :   3  y :   5        ");
    EXPECT_TRUE(input::pointer_shown());
    set_size(128, 128);
    harness::play("move 313 271");
    send(MSG_IDLE);
    EXPECT_STREQ(status_text(), "x : 127  y : 127        ");
}

TEST_F(CanvasTest, MovingWithinOneCellRedrawsNothing) {
    draw_canvas();
    harness::play("move 59 17");
    send(MSG_IDLE);
    mark_status_line();
    BITMAP* before = harness::copy_screen();
    for (const char* step : {"move 65 23", "move 62 20", "move 58 16"}) {
        harness::play(step);
        send(MSG_IDLE);
    }
    EXPECT_TRUE(status_line_untouched());
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

TEST_F(CanvasTest, MovingIntoTheMarginKeepsTheLastReadOut) {
    harness::play(move_to_cell(7, 9));
    send(MSG_IDLE);
    mark_status_line();
    harness::play("move 56 100");
    send(MSG_IDLE);
    EXPECT_FALSE(last_cell.on_sprite);
    EXPECT_TRUE(status_line_untouched());
    EXPECT_STREQ(status_text(), "x :   7  y :   9        ");
    // Back onto the same cell: it is news again.
    harness::play(move_to_cell(7, 9));
    send(MSG_IDLE);
    EXPECT_FALSE(status_line_untouched());
}

TEST_F(CanvasTest, LosingThePointerClearsTheStatusLine) {
    harness::play(move_to_cell(1, 1));
    send(MSG_IDLE);
    send(MSG_LOSTMOUSE);
    EXPECT_STREQ(status_text(), "");
    EXPECT_EQ(getpixel(screen, STATUS_X, STATUS_Y), slot(gui::SLOT_BLUE));
    // Returning to the cell it left from writes the read-out again.
    send(MSG_IDLE);
    EXPECT_STREQ(status_text(), "x :   1  y :   1        ");
}

TEST_F(CanvasTest, LosingThePointerWipesAShownBrushPreview) {
    draw_canvas();
    BITMAP* clean = harness::copy_screen();
    rectfill(screen, 100, 100, 140, 140, INK);  // stands for a brush drawn on the canvas
    brush_overlay_shown = true;
    send(MSG_LOSTMOUSE);
    EXPECT_FALSE(brush_overlay_shown);
    EXPECT_EQ(getpixel(screen, 120, 120), getpixel(clean, 120, 120));
    destroy_bitmap(clean);
}

TEST_F(CanvasTest, LosingThePointerWithoutBrushPreviewLeavesTheCanvas) {
    draw_canvas();
    rectfill(screen, 100, 100, 140, 140, INK);
    send(MSG_LOSTMOUSE);
    EXPECT_EQ(getpixel(screen, 120, 120), INK);
}

TEST_F(CanvasTest, BrushToolDrawsItsPreviewOnEveryNewCellAndWhenItWasTakenAway) {
    current_tool = brush_stamp_tool;  // without a brush its preview is the plain sprite
    draw_canvas();
    BITMAP* clean = harness::copy_screen();
    rectfill(screen, 100, 100, 140, 140, INK);
    harness::play(move_to_cell(3, 4));
    send(MSG_IDLE);
    EXPECT_TRUE(brush_overlay_shown);
    EXPECT_EQ(getpixel(screen, 120, 120), getpixel(clean, 120, 120));
    EXPECT_STREQ(status_text(), "x :   3  y :   4        ");
    // Same cell: nothing to do while the preview is shown …
    rectfill(screen, 100, 100, 140, 140, INK);
    send(MSG_IDLE);
    EXPECT_EQ(getpixel(screen, 120, 120), INK);
    // … and drawn again once something (an anchor key) took it away.
    brush_overlay_shown = false;
    send(MSG_IDLE);
    EXPECT_TRUE(brush_overlay_shown);
    EXPECT_EQ(getpixel(screen, 120, 120), getpixel(clean, 120, 120));
    destroy_bitmap(clean);
}

// ---- clicks -------------------------------------------------------------------

struct ToolCall {
    int color;
};
std::vector<ToolCall> tool_calls;
int tool_answer = 1;

// Marks pixel (n, 0) with INK on its n-th call from 0, and answers tool_answer.
int recording_tool(int color) {
    putpixel(edited_sprite().work_bitmap(), static_cast<int>(tool_calls.size()), 0, INK);
    tool_calls.push_back({color});
    return tool_answer;
}

class CanvasClick : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        tool_calls.clear();
        tool_answer = 1;
        current_tool = recording_tool;
        saved_colors[0] = current_color;
        saved_colors[1] = second_color;
        current_color = 17;
        second_color = 18;
    }
    void TearDown() override {
        current_color = saved_colors[0];
        second_color = saved_colors[1];
        CanvasTest::TearDown();
    }
    void click(int buttons) {
        harness::play(move_to_cell(4, 4) + "press " + std::to_string(buttons));
        EXPECT_EQ(send(MSG_CLICK), D_O_K);
    }
    int saved_colors[2];
};

TEST_F(CanvasClick, ButtonsChooseTheColor) {
    const struct { int buttons, color; } cases[] = {{1, 17}, {2, 18}, {3, 17}, {5, 17}, {6, 18}};
    for (const auto& c : cases) {
        tool_calls.clear();
        click(c.buttons);
        ASSERT_EQ(tool_calls.size(), 1u) << "buttons " << c.buttons;
        EXPECT_EQ(tool_calls[0].color, c.color) << "buttons " << c.buttons;
    }
}

TEST_F(CanvasClick, MiddleButtonAloneCallsNoTool) {
    click(4);
    EXPECT_TRUE(tool_calls.empty());
}

TEST_F(CanvasClick, NoToolMeansNothingHappens) {
    current_tool = nullptr;
    click(1);
    EXPECT_EQ(history_steps_back(), 0);
}

TEST_F(CanvasClick, EachStrokeIsOneStepBackToTheSpriteBeforeIt) {
    const history_test::SpriteState start = history_test::edited_state();
    click(1);
    const history_test::SpriteState first = history_test::edited_state();
    click(2);
    const history_test::SpriteState second = history_test::edited_state();
    ASSERT_EQ(tool_calls.size(), 2u);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), INK);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 1, 0), INK);
    EXPECT_EQ(history_steps_back(), 2);

    EXPECT_TRUE(history_test::back_then_forward(first, second));
    history_back();
    EXPECT_TRUE(history_test::back_then_forward(start, first));
}

TEST_F(CanvasClick, AClickThatLeftTheSpriteAsItWasRecordsNoStep) {
    // The tool marks (0, 0), which already holds its ink; what it answers
    // does not matter.
    for (int answer : {0, 1}) {
        tool_calls.clear();
        tool_answer = answer;
        putpixel(edited_sprite().work_bitmap(), 0, 0, INK);
        click(1);
        ASSERT_EQ(tool_calls.size(), 1u);
        EXPECT_EQ(history_steps_back(), 0) << "the tool answered " << answer;
    }
}

int centre_samples_changed = 0;
void sample_centre() {
    if (getpixel(screen, 320, 240) != BACKGROUND) ++centre_samples_changed;
}

TEST_F(CanvasClick, WithoutMemoryForTheStepTheStrokeStillHappensAndNothingIsAsked) {
    fake_resources::install();
    centre_samples_changed = 0;
    harness::play(move_to_cell(4, 4) + "press 1\nwait 5\nrelease\nwait 60");
    input::install_timer_ms(sample_centre, 1);
    fail_allocations_from(1);
    send(MSG_CLICK);
    fail_allocation(0);
    input::remove_timer(sample_centre);
    fake_resources::uninstall();
    ASSERT_EQ(tool_calls.size(), 1u);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), INK);
    EXPECT_EQ(history_steps_back(), 0);
    EXPECT_EQ(centre_samples_changed, 0) << "a message box was shown";
}

}  // namespace
