// The pen and the flood fill on the real canvas.
#include <gtest/gtest.h>

#include "edit/tool_test_support.h"
#include "model/history.h"

namespace {

using tool_test::ToolsTest;

constexpr int LEFT_INK = 12, RIGHT_INK = 34;

class ToolPenTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        current_color = LEFT_INK;
        second_color = RIGHT_INK;
    }
};

TEST_F(ToolPenTest, PlotsEveryCellVisitedInTheButtonsColorWithoutJoiningThem) {
    struct Case { int button, color; } cases[] = {{1, LEFT_INK}, {2, RIGHT_INK}, {3, LEFT_INK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button bits " << c.button);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        draw_screen();
        click(drag({{2, 2}, {3, 2}, {10, 2}}, c.button));
        BITMAP* expected = blank();
        putpixel(expected, 2, 2, c.color);
        putpixel(expected, 3, 2, c.color);
        putpixel(expected, 10, 2, c.color);
        EXPECT_EQ(sprite_differences(expected), 0);
        EXPECT_EQ(canvas_mismatches(), 0);
        destroy_bitmap(expected);
    }
}

TEST_F(ToolPenTest, ThickPenPlots2x2BlocksCutAtTheSpriteEdge) {
    thick_mode = 1;
    EXPECT_EQ(run(pen_tool, LEFT_INK, drag({{4, 4}, {31, 31}})), 1);
    BITMAP* expected = blank();
    rectfill(expected, 4, 4, 5, 5, LEFT_INK);
    putpixel(expected, 31, 31, LEFT_INK);
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 32, 31), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 31, 32), 0);
    EXPECT_EQ(canvas_mismatches(), 0);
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
