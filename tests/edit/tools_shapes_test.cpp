// The two-point tools on the real canvas: line, box, filled box, circle and
// filled circle, their previews and what they leave in work_bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "edit/canvas_parts.h"
#include "edit/tool_test_support.h"
#include "model/history.h"
#include "shell/settings.h"

namespace {

using tool_test::ScreenShot;
using tool_test::ToolsTest;

// Checks what the two-point tools leave in work_bitmap and on the canvas, mostly against pictures
// drawn by Allegro's own shape calls. A test queues a script and then calls the tool, which tracks
// the pointer until the release; the results are compared afterwards. What is shown during
// tracking is caught by ScreenShot at a moment of virtual time: drag rests 100 ms on a cell, so
// 150 falls on the second one. Several scripts pass through another shape first, so that a
// leftover preview shows up as a difference.
constexpr int INK = 15;

// Has the signature that do_line and do_circle call for each point, so the tests can build thick
// shapes with it; putpixel drops what falls outside the bitmap.
void dot_2x2(BITMAP* b, int x, int y, int c) {
    putpixel(b, x, y, c);
    putpixel(b, x + 1, y, c);
    putpixel(b, x + 1, y + 1, c);
    putpixel(b, x, y + 1, c);
}

struct TwoPointTool {
    const char* name;
    ToolProc tool;
    bool thick_dots;  // draws 2 x 2 dots in thick mode
};
// Filled shapes have no outline to thicken, so a click with them sets one pixel even in thick
// mode.
const TwoPointTool TWO_POINT_TOOLS[] = {
    {"line", line_tool, true},          {"box", box_tool, true},
    {"filled box", filled_box_tool, false}, {"circle", circle_tool, true},
    {"filled circle", filled_circle_tool, false},
};

// ---- the change tests -----------------------------------------------------------

TEST(ToolChangeTests, RoundsTheDistanceToTheNearestWholeNumber) {
    // The squared distances 2, 5 and 8 have the roots 1.41, 2.24 and 2.83, which round to 1, 2 and
    // 3. (13, 14) makes an exact 3-4-5 triangle, and (4, 10) lies 6 to the left.
    struct Case { int x2, y2, r; } cases[] = {
        {10, 10, 0}, {11, 10, 1}, {11, 11, 1}, {11, 12, 2}, {12, 12, 3}, {13, 14, 5}, {4, 10, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rounded_radius(10, 10, c.x2, c.y2), c.r) << c.x2 << "," << c.y2;
}

TEST(ToolChangeTests, RadiusTestOnlyReactsToANewRoundedRadius) {
    EXPECT_FALSE(radius_changed(10, 10, 13, 14, 13, 14));  // same point
    // Two different cells, both 5 from the centre: the circle would look the same, so this is no
    // change.
    EXPECT_FALSE(radius_changed(10, 10, 15, 10, 13, 14));  // 5 and 5
    EXPECT_TRUE(radius_changed(10, 10, 16, 10, 13, 14));   // 6 and 5
    EXPECT_FALSE(point_changed(10, 10, 13, 14, 13, 14));
    EXPECT_TRUE(point_changed(10, 10, 13, 15, 13, 14));
}

// ---- a click without moving ------------------------------------------------------

TEST_F(ToolsTest, ClickWithoutMovingSetsExactlyTheClickedPixel) {
    for (const TwoPointTool& t : TWO_POINT_TOOLS)
        for (int thick = 0; thick <= 1; ++thick) {
            SCOPED_TRACE(std::string(t.name) + (thick ? " thick" : " thin"));
            clear_to_color(edited_sprite().work_bitmap(), 0);
            draw_screen();
            thick_mode = thick;
            EXPECT_EQ(run(t.tool, INK, drag({{7, 9}})), 1);

            BITMAP* expected = blank();
            if (thick && t.thick_dots) dot_2x2(expected, 7, 9, INK);
            else putpixel(expected, 7, 9, INK);
            EXPECT_EQ(sprite_differences(expected), 0);
            EXPECT_EQ(canvas_mismatches(), 0);
            destroy_bitmap(expected);
        }
}

// ---- lines ---------------------------------------------------------------------

TEST_F(ToolsTest, LineEndsWhereReleasedAndLeavesNoEarlierPreview) {
    // The preview to (25, 25) lies mostly off the final line, so anything left of it shows as a
    // difference.
    EXPECT_EQ(run(line_tool, INK, drag({{3, 3}, {25, 25}, {20, 10}})), 1);
    BITMAP* expected = blank();
    line(expected, 3, 3, 20, 10, INK);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(expected);
}

// Pressed and moved on before the tool first looked: every two-point shape
// still starts where the button went down.
TEST_F(ToolsTest, AShapeStartsWhereTheButtonWentDown) {
    for (const TwoPointTool& t : TWO_POINT_TOOLS) {
        SCOPED_TRACE(t.name);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        draw_screen();
        EXPECT_EQ(run(t.tool, INK, at(4, 4) + "press 1\n" + at(12, 9) + "wait 100\nrelease\n"), 1);
        BITMAP* drawn = edited_sprite().work_bitmap();
        if (t.tool == line_tool) {
            BITMAP* expected = blank();
            line(expected, 4, 4, 12, 9, INK);
            EXPECT_EQ(sprite_differences(expected), 0);
            destroy_bitmap(expected);
        } else if (t.tool == box_tool || t.tool == filled_box_tool) {
            EXPECT_EQ(getpixel(drawn, 4, 4), INK) << "the corner where the button went down";
            EXPECT_EQ(getpixel(drawn, 12, 9), INK);
        } else {
            EXPECT_EQ(getpixel(drawn, 4, 4 + rounded_radius(4, 4, 12, 9)), INK) << "centred where the button went down";
        }
    }
}

TEST_F(ToolsTest, ThickLineIsMadeOf2x2Dots) {
    thick_mode = 1;
    EXPECT_EQ(run(line_tool, INK, drag({{3, 3}, {20, 10}})), 1);
    BITMAP* expected = blank();
    // Dots at neighbouring points overlap, which gives the line its two-pixel width.
    do_line(expected, 3, 3, 20, 10, INK, dot_2x2);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(expected);
}

TEST_F(ToolsTest, LinePreviewIsOnTheScreenOnly) {
    // The release comes at 200 ms, so a shot at 150 can't contain the finished line.
    harness::play(drag({{3, 3}, {20, 10}}));
    ScreenShot::start(150);  // while the pointer rests on (20, 10)
    line_tool(INK);
    ASSERT_TRUE(ScreenShot::taken);
    // The preview is on the canvas; the release put the same line in the sprite.
    BITMAP* expected = blank();
    line(expected, 3, 3, 20, 10, INK);
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x)
            ASSERT_EQ(cell_on_screen(x, y, ScreenShot::shot), getpixel(expected, x, y)) << x << "," << y;
    destroy_bitmap(expected);
}

TEST_F(ToolsTest, LineAndCirclePreviewsLeaveWorkBitmapAlone) {
    for (ToolProc tool : {line_tool, circle_tool}) {
        harness::play(drag({{3, 3}, {20, 10}}));
        ScreenShot::start(150, ScreenShot::sprite_picture);  // while the preview is shown
        EXPECT_EQ(tool(INK), 1);
        ScreenShot::stop();
        ASSERT_TRUE(ScreenShot::taken);
        EXPECT_EQ(sprite_pixels_not(0, ScreenShot::shot), 0);
        clear_to_color(edited_sprite().work_bitmap(), 0);
    }
}

// Dragging out of the sprite takes the preview away; releasing there changes
// nothing.
TEST_F(ToolsTest, ReleasedOffTheSpriteEveryTwoPointToolChangesNothing) {
    for (int y = 0; y < SPRITE; ++y) putpixel(edited_sprite().work_bitmap(), y, y, 33);
    draw_screen();
    BITMAP* sprite_before = blank();
    blit(edited_sprite().work_bitmap(), sprite_before, 0, 0, 0, 0, SPRITE, SPRITE);
    BITMAP* screen_before = harness::copy_screen();

    for (const TwoPointTool& t : TWO_POINT_TOOLS)
        for (int thick = 0; thick <= 1; ++thick) {
            SCOPED_TRACE(std::string(t.name) + (thick ? " thick" : " thin"));
            thick_mode = thick;
            harness::play(at(4, 5) + "press 1\nwait 100\n" + at(12, 20) + "wait 100\n" + off_sprite() +
                          "wait 100\nrelease\n");
            EXPECT_EQ(t.tool(INK), 0);
            EXPECT_EQ(sprite_differences(sprite_before), 0);
            // Canvas and main preview alike; only the status line has changed.
            EXPECT_EQ(tool_test::differences_outside(screen_before, screen, 60, 290, 260, 306), 0);
        }
    destroy_bitmap(sprite_before);
    destroy_bitmap(screen_before);
}

TEST_F(ToolsTest, ThroughTheCanvasALineReleasedOffTheSpriteIsNoStep) {
    current_color = INK;
    current_tool = line_tool;
    click(at(4, 5) + "press 1\nwait 100\n" + at(12, 20) + "wait 100\n" + off_sprite() +
          "wait 100\nrelease\n");
    EXPECT_EQ(history_steps_back(), 0);
    EXPECT_EQ(sprite_pixels_not(0), 0);
}

TEST_F(ToolsTest, BackOnTheStartCellOnlyTheStartPixelIsSet) {
    thick_mode = 1;
    // The preview to (12, 14) must be gone, leaving what a plain click gives.
    EXPECT_EQ(run(box_tool, INK, drag({{6, 6}, {12, 14}, {6, 6}})), 1);
    BITMAP* expected = blank();
    dot_2x2(expected, 6, 6, INK);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(expected);
}

// ---- boxes ---------------------------------------------------------------------

TEST_F(ToolsTest, BoxFromFiveFiveToTwoEight) {
    struct Case { ToolProc tool; int thick; } cases[] = {
        {box_tool, 0}, {box_tool, 1}, {filled_box_tool, 0}, {filled_box_tool, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tool == box_tool ? "box" : "filled box") << " thick " << c.thick);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        draw_screen();
        thick_mode = c.thick;
        // By way of a larger box whose preview must be gone afterwards.
        EXPECT_EQ(run(c.tool, INK, drag({{5, 5}, {9, 12}, {2, 8}})), 1);

        BITMAP* expected = blank();
        if (c.tool == filled_box_tool) {
            rectfill(expected, 2, 5, 5, 8, INK);
        } else {
            rect(expected, 2, 5, 5, 8, INK);
            if (c.thick) rect(expected, 3, 6, 4, 7, INK);
        }
        EXPECT_EQ(sprite_differences(expected), 0);
        EXPECT_EQ(canvas_mismatches(), 0);
        destroy_bitmap(expected);
    }
}

TEST_F(ToolsTest, ThinThickBoxesAreTwoDotsWide) {
    thick_mode = 1;
    struct Case { int x2, y2; } ends[] = {{12, 4}, {4, 12}, {5, 4}};  // one row, one column, 2 x 1
    for (const Case& e : ends) {
        SCOPED_TRACE(testing::Message() << "to " << e.x2 << "," << e.y2);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        draw_screen();
        EXPECT_EQ(run(box_tool, INK, drag({{4, 4}, {e.x2, e.y2}})), 1);
        BITMAP* expected = blank();
        rectfill(expected, 4, 4, e.x2 + (e.x2 == 4 ? 1 : 0), e.y2 + (e.y2 == 4 ? 1 : 0), INK);
        EXPECT_EQ(sprite_differences(expected), 0);
        destroy_bitmap(expected);
    }
}

// What the canvas, the main preview and the sprite hold at one moment of a
// stroke, taken from the timer's side.
struct DuringStroke {
    static inline long at_ms = 0;
    static inline bool taken = false;
    static inline BITMAP* canvas = nullptr;  // the whole screen
    static inline int preview_dot = -1;
    static inline std::vector<int> sprite;
    static inline int x = 0, y = 0;

    static void tick() {
        if (taken || input::now_ms() < at_ms) return;
        blit(screen, canvas, 0, 0, 0, 0, screen->w, screen->h);
        const PreviewRecord& r = preview_records[0];
        const int k = settings.preview_aspect ? 2 : 1;  // the preview shows the sprite at twice its size
        preview_dot = r.area ? getpixel(r.area, r.x_offset + k * x, r.y_offset + k * y) : -1;
        sprite.clear();
        for (int j = 0; j < MAX_SPRITE_SIZE; ++j)
            for (int i = 0; i < MAX_SPRITE_SIZE; ++i) sprite.push_back(edited_sprite().work_bitmap()->line[j][i]);
        taken = true;
    }
};

// Box, filled box and filled circle previews are drawn over the sprite on the
// canvas and in the main preview alike, never into the sprite, whose pixels
// get only the final shape.
TEST_F(ToolsTest, ShapePreviewsAreShownOverTheSpriteAndNeverDrawnIntoIt) {
    struct Case {
        const char* name;
        ToolProc tool;
        int x, y;  // a pixel of the preview at (9, 12), not of the final shape at (2, 8)
    } cases[] = {
        {"box", box_tool, 9, 12}, {"filled box", filled_box_tool, 8, 11}, {"filled circle", filled_circle_tool, 5, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rectfill(edited_sprite().work_bitmap(), 0, 0, 31, 31, 40);
        draw_screen();
        const std::vector<int> untouched = [] {
            std::vector<int> v;
            for (int j = 0; j < MAX_SPRITE_SIZE; ++j)
                for (int i = 0; i < MAX_SPRITE_SIZE; ++i) v.push_back(edited_sprite().work_bitmap()->line[j][i]);
            return v;
        }();
        harness::play(drag({{5, 5}, {9, 12}, {2, 8}}));
        DuringStroke::at_ms = 150;  // while at (9, 12)
        DuringStroke::taken = false;
        DuringStroke::x = c.x;
        DuringStroke::y = c.y;
        BitmapPtr shot(create_bitmap(screen->w, screen->h));
        DuringStroke::canvas = shot.get();
        input::install_timer_ms(DuringStroke::tick, 1);
        EXPECT_EQ(c.tool(INK), 1);
        input::remove_timer(DuringStroke::tick);
        ASSERT_TRUE(DuringStroke::taken);
        EXPECT_EQ(cell_on_screen(c.x, c.y, shot.get()), INK) << "the canvas shows no preview";
        EXPECT_EQ(DuringStroke::preview_dot, INK) << "the main preview shows no preview";
        EXPECT_TRUE(DuringStroke::sprite == untouched) << "the preview was drawn into the sprite";
        // The earlier preview is gone: the sprite has its own colour there
        // again, on the screen as in its pixels.
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), c.x, c.y), 40);
        EXPECT_EQ(canvas_mismatches(), 0);
    }
}

// ---- circles --------------------------------------------------------------------

TEST_F(ToolsTest, CircleRadiusIsTheRoundedDistance) {
    struct Case { int x2, y2, r; } cases[] = {{13, 14, 5}, {11, 11, 1}, {11, 12, 2}};
    for (ToolProc tool : {circle_tool, filled_circle_tool})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (tool == circle_tool ? "circle" : "filled") << " r " << c.r);
            clear_to_color(edited_sprite().work_bitmap(), 0);
            draw_screen();
            // By way of a radius of 10, whose preview must be gone.
            EXPECT_EQ(run(tool, INK, drag({{10, 10}, {20, 10}, {c.x2, c.y2}})), 1);
            BITMAP* expected = blank();
            if (tool == circle_tool) circle(expected, 10, 10, c.r, INK);
            else circlefill(expected, 10, 10, c.r, INK);
            EXPECT_EQ(sprite_differences(expected), 0);
            EXPECT_EQ(canvas_mismatches(), 0);
            destroy_bitmap(expected);
        }
}

TEST_F(ToolsTest, ThickCircleIsMadeOf2x2DotsAndClippedToTheSprite) {
    thick_mode = 1;
    EXPECT_EQ(run(circle_tool, INK, drag({{28, 4}, {28, 11}})), 1);  // reaches past the edges
    BITMAP* expected = blank();
    do_circle(expected, 28, 4, 7, INK, dot_2x2);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 32, 4), 0) << "drawn outside the sprite";
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(expected);
}

// Off the sprite the pointer has no cell; leaving the sprite must take the
// preview away even when the radius test alone would see no change.
TEST_F(ToolsTest, FilledCircleLeftOffTheSpriteWithAnUnchangedRadiusIsTakenAway) {
    // Centre (3, 4) to (6, 8) is radius 5, as is the distance to (0, 0).
    harness::play(at(3, 4) + "press 1\nwait 100\n" + at(6, 8) + "wait 100\nmove 40 10\nwait 100\nrelease\n");
    EXPECT_EQ(filled_circle_tool(INK), 0);
    EXPECT_EQ(sprite_pixels_not(0), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
}

// ---- no memory for the scratch copy -----------------------------------------------

TEST_F(ToolsTest, WithoutMemoryForTheScratchTheToolsSayNoAndChangeNothing) {
    rectfill(edited_sprite().work_bitmap(), 3, 3, 9, 9, 21);
    draw_screen();
    BITMAP* screen_before = harness::copy_screen();
    for (ToolProc tool : {box_tool, filled_box_tool, filled_circle_tool}) {
        fail_allocation(1);
        harness::play(drag({{5, 5}, {12, 14}}) + "wait 100\n");
        ScreenShot::start(250);  // released at 200: the message is up
        EXPECT_EQ(tool(INK), 0);
        ScreenShot::stop();
        ASSERT_TRUE(ScreenShot::taken);
        EXPECT_GT(harness::count_differences(screen_before, ScreenShot::shot), 0) << "no message";
        EXPECT_EQ(harness::count_differences(screen_before, screen), 0) << "screen not restored";
        EXPECT_EQ(sprite_pixels_not(0), 7 * 7);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 12, 14), 0);
        gui::gui_running = true;
    }
    destroy_bitmap(screen_before);
}

}  // namespace
