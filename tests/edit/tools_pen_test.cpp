// The pen and the flood fill on the real canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "edit/tool_test_support.h"
#include "model/history.h"

namespace {

using tool_test::ToolsTest;

// Drives the pen and the flood fill with scripted pointer moves over the 32 x 32 sprite. Calling a
// tool through run tests its answer, 1 for a change and 0 for none; going through click tests the
// canvas as well, which supplies the tool and colour and turns a stroke into a history step or
// not. Two distinct inks tell which button's colour was used.
constexpr int LEFT_INK = 12, RIGHT_INK = 34;

class ToolPenTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        current_color = LEFT_INK;
        second_color = RIGHT_INK;
    }
};

TEST_F(ToolPenTest, JoinsSuccessivePositionsWithALineInTheButtonsColor) {
    struct Case { int button, color; } cases[] = {{1, LEFT_INK}, {2, RIGHT_INK}, {3, LEFT_INK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button bits " << c.button);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        draw_screen();
        click(drag({{2, 2}, {3, 2}, {10, 2}}, c.button));
        BITMAP* expected = blank();
        hline(expected, 2, 2, 10, c.color);
        EXPECT_EQ(sprite_differences(expected), 0);
        EXPECT_EQ(canvas_mismatches(), 0);
        destroy_bitmap(expected);
    }
}

TEST_F(ToolPenTest, ThickPenJoinsWith2x2BlocksCutAtTheSpriteEdge) {
    thick_mode = 1;
    EXPECT_EQ(run(pen_tool, LEFT_INK, drag({{4, 4}, {31, 31}})), 1);
    BITMAP* expected = blank();
    for (int i = 4; i <= 31; ++i) rectfill(expected, i, i, i + 1, i + 1, LEFT_INK);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 32, 31), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 31, 32), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(expected);
}

// Strokes whose every position is a neighbour of the one before (across a
// side or a corner, or the same cell again) draw exactly the cells they
// visit, as the pen always has, in either thickness and with either button.
TEST_F(ToolPenTest, StrokesFromNeighbourToNeighbourDrawTheCellsTheyVisit) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Stroke { const char* what; Cells cells; } strokes[] = {
        {"a row", {{1, 1}, {2, 1}, {3, 1}}},
        {"a zigzag of corner steps", {{5, 5}, {6, 6}, {7, 5}, {8, 6}, {9, 7}}},
        {"a loop back over itself", {{10, 10}, {11, 10}, {11, 11}, {10, 11}, {10, 10}, {9, 9}}},
        {"down the right edge", {{31, 0}, {31, 1}, {30, 2}, {31, 3}}},
        {"a pause on a cell", {{20, 20}, {21, 21}, {21, 21}, {22, 20}}},
    };
    for (const Stroke& s : strokes)
        for (int thick : {0, 1})
            for (int button : {1, 2}) {
                SCOPED_TRACE(testing::Message() << s.what << (thick ? ", 2 x 2" : ", 1 x 1") << ", button " << button);
                clear_to_color(edited_sprite().work_bitmap(), 0);
                draw_screen();
                thick_mode = thick;
                std::string script;
                for (size_t i = 0; i < s.cells.size(); ++i) {
                    script += at(s.cells[i].first, s.cells[i].second);
                    if (i == 0) script += "press " + std::to_string(button) + "\n";
                    script += "wait 100\n";
                }
                click(script + "release\n");
                const int ink = button == 1 ? LEFT_INK : RIGHT_INK;
                BITMAP* expected = blank();
                for (auto [x, y] : s.cells) rectfill(expected, x, y, x + thick, y + thick, ink);
                EXPECT_EQ(sprite_differences(expected), 0);
                EXPECT_EQ(canvas_mismatches(), 0);
                destroy_bitmap(expected);
            }
}

// From (3, 10) to (20, 14) with the pointer seen eight times on the way: one
// continuous line, one dot in each column, drawn on the canvas as it goes,
// and undone as one step.
TEST_F(ToolPenTest, AQuickDragSeenEightTimesDrawsAContinuousLine) {
    std::string script;
    for (int i = 0; i < 8; ++i) {
        script += at(3 + 17 * i / 7, 10 + 4 * i / 7);
        if (i == 0) script += "press 1\n";
        script += "wait 20\n";
    }
    tool_test::ScreenShot::start(70);  // the pointer seen four times
    click(script + "release\n");
    tool_test::ScreenShot::stop();
    BITMAP* b = edited_sprite().work_bitmap();
    int previous_row = -1;
    for (int x = 3; x <= 20; ++x) {
        SCOPED_TRACE(testing::Message() << "column " << x);
        int dots = 0, row = -1;
        for (int y = 0; y < SPRITE; ++y)
            if (getpixel(b, x, y) == LEFT_INK) {
                ++dots;
                row = y;
            }
        ASSERT_EQ(dots, 1);
        if (previous_row >= 0) {
            EXPECT_LE(std::abs(row - previous_row), 1) << "a gap";
        }
        previous_row = row;
        if (x <= 3 + 17 * 3 / 7) {
            EXPECT_EQ(cell_on_screen(x, row, tool_test::ScreenShot::shot), LEFT_INK) << "shown as drawn";
        }
    }
    EXPECT_EQ(getpixel(b, 3, 10), LEFT_INK);
    EXPECT_EQ(getpixel(b, 20, 14), LEFT_INK);
    EXPECT_EQ(sprite_pixels_not(0), 18);
    EXPECT_EQ(canvas_mismatches(), 0);
    EXPECT_EQ(history_steps_back(), 1);
    history_back();
    EXPECT_EQ(sprite_pixels_not(0), 0);
}

// Pressed on a cell and moved on before the pen first looks: the stroke
// still starts where the button went down.  A tap draws its one dot.
TEST_F(ToolPenTest, AStrokeStartsWhereTheButtonWentDown) {
    click(at(3, 3) + "press 1\n" + at(12, 3) + "wait 100\nrelease\n");
    BITMAP* expected = blank();
    hline(expected, 3, 3, 12, LEFT_INK);
    EXPECT_EQ(sprite_differences(expected), 0);
    putpixel(expected, 7, 20, LEFT_INK);
    click(at(7, 20) + "press 1\nrelease\nwait 100\n");
    EXPECT_EQ(sprite_differences(expected), 0);
    destroy_bitmap(expected);
}

TEST_F(ToolPenTest, NothingPlottedAnswersNoChange) {
    rectfill(edited_sprite().work_bitmap(), 0, 0, 31, 31, LEFT_INK);
    draw_screen();
    EXPECT_EQ(run(pen_tool, LEFT_INK, drag({{3, 3}, {9, 9}})), 0);
    // The block at the right edge is the colour wherever it lies on the sprite.
    thick_mode = 1;
    EXPECT_EQ(run(pen_tool, LEFT_INK, drag({{31, 5}})), 0);
    EXPECT_EQ(run(pen_tool, RIGHT_INK, off_sprite() + "press 1\nwait 100\nrelease\n"), 0);
}

TEST_F(ToolPenTest, AStrokeThatChangedNothingIsNoStep) {
    putpixel(edited_sprite().work_bitmap(), 6, 6, LEFT_INK);
    click(drag({{6, 6}}));
    EXPECT_EQ(history_steps_back(), 0);

    click(drag({{7, 6}}));  // this one changes the sprite
    EXPECT_EQ(history_steps_back(), 1);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 7, 6), LEFT_INK);
    history_back();
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 6, 6), LEFT_INK);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 7, 6), 0);
}

// ---- flood fill ------------------------------------------------------------------

class ToolFloodFillTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        vline(edited_sprite().work_bitmap(), 10, 0, 31, 5);  // a wall: left and right areas
        draw_screen();
    }
};

TEST_F(ToolFloodFillTest, FillsTheAreaWhereTheButtonIsReleased) {
    // The clipping may have been left wider; the fill must still stop at the
    // sprite's edge, where the bitmap goes on with colour 0.
    set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    EXPECT_EQ(run(flood_fill_tool, LEFT_INK, drag({{3, 3}, {20, 5}})), 1);
    BITMAP* expected = blank();
    vline(expected, 10, 0, 31, 5);
    rectfill(expected, 11, 0, 31, 31, LEFT_INK);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 32, 5), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 20, 32), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    destroy_bitmap(expected);
}

TEST_F(ToolFloodFillTest, SameColorOrReleasedOffTheSpriteChangesNothing) {
    BITMAP* before = blank();
    blit(edited_sprite().work_bitmap(), before, 0, 0, 0, 0, SPRITE, SPRITE);
    EXPECT_EQ(run(flood_fill_tool, 5, drag({{10, 4}})), 0);  // the wall, in its own colour
    EXPECT_EQ(sprite_differences(before), 0);
    harness::play(at(20, 5) + "press 1\nwait 100\n" + off_sprite() + "wait 100\nrelease\n");
    EXPECT_EQ(flood_fill_tool(LEFT_INK), 0);
    EXPECT_EQ(sprite_differences(before), 0);
    destroy_bitmap(before);
}

TEST_F(ToolFloodFillTest, FillOnTheSameColorIsNoStep) {
    current_tool = flood_fill_tool;
    current_color = 5;
    click(drag({{10, 7}}));
    EXPECT_EQ(history_steps_back(), 0);
}

}  // namespace
