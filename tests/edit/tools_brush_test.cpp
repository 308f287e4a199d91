// The brush stamp, its anchor keys and its preview on the canvas.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "edit/tool_test_support.h"
#include "gui/widgets.h"

namespace {

using tool_test::ToolsTest;

constexpr int BRUSH_INK = 7, SPRITE_INK = 9;

class ToolBrushTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        current_tool = brush_stamp_tool;
    }
    // A 5 x 3 brush in BRUSH_INK, with colour 0 in its middle pixel.
    static void make_brush() {
        BITMAP* b = create_bitmap(5, 3);
        clear_to_color(b, BRUSH_INK);
        putpixel(b, 2, 1, 0);
        set_clipboard(b);
    }
    static BITMAP* brush_at(int x1, int y1, int background) {
        BITMAP* e = blank();
        clear_to_color(e, background);
        rectfill(e, x1, y1, x1 + 4, y1 + 2, BRUSH_INK);
        return e;
    }
};

// F6 … F11 as the main screen carries them.
DIALOG anchor_keys[] = {
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F6, 0, (void*)anchor_left_key, nullptr, nullptr},
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F7, 0, (void*)anchor_centre_key, nullptr, nullptr},
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F8, 0, (void*)anchor_right_key, nullptr, nullptr},
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F9, 0, (void*)anchor_top_key, nullptr, nullptr},
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F10, 0, (void*)anchor_middle_key, nullptr, nullptr},
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F11, 0, (void*)anchor_bottom_key, nullptr, nullptr},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

int press_key(int scancode) {
    return gui::dialog_broadcast(anchor_keys, MSG_XCHAR, scancode << 8);
}

TEST_F(ToolBrushTest, AnchorKeysPlaceA5x3BrushStampedAtTenTen) {
    settings.masked_boxes = false;
    make_brush();
    putpixel(clipboard_bitmap, 2, 1, BRUSH_INK);
    struct Case { int key_x, key_y, left, top; } cases[] = {
        {KEY_F7, KEY_F10, 8, 9},   // centre, middle
        {KEY_F8, KEY_F11, 5, 7},   // right, bottom
        {KEY_F6, KEY_F10, 10, 9},  // left
        {KEY_F8, KEY_F10, 5, 9},   // right
        {KEY_F7, KEY_F9, 8, 10},   // top
        {KEY_F7, KEY_F11, 8, 7},   // bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stamped at " << c.left << "," << c.top);
        clear_to_color(edited_sprite().work_bitmap(), 0);
        brush_overlay_shown = true;
        EXPECT_TRUE(press_key(c.key_x) & D_USED_CHAR);
        EXPECT_FALSE(brush_overlay_shown) << "the preview must be drawn again";
        EXPECT_TRUE(press_key(c.key_y) & D_USED_CHAR);
        EXPECT_EQ(run(brush_stamp_tool, 1, drag({{10, 10}})), 1);
        BITMAP* expected = brush_at(c.left, c.top, 0);
        EXPECT_EQ(sprite_differences(expected), 0);
        EXPECT_EQ(canvas_mismatches(), 0);
        destroy_bitmap(expected);
    }
}

TEST_F(ToolBrushTest, MaskedStampLeavesColorZeroOutUnmaskedCopiesIt) {
    make_brush();
    for (bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "unmasked");
        settings.masked_boxes = masked;
        clear_to_color(edited_sprite().work_bitmap(), SPRITE_INK);
        EXPECT_EQ(run(brush_stamp_tool, 1, drag({{10, 10}})), 1);
        BITMAP* expected = brush_at(8, 9, SPRITE_INK);
        putpixel(expected, 10, 10, masked ? SPRITE_INK : 0);
        EXPECT_EQ(sprite_differences(expected), 0);
        destroy_bitmap(expected);
    }
}

// From (10, 10) straight off the sprite's right edge in one move: a stamp on
// every pixel of the row up to the edge, nothing beyond it.
TEST_F(ToolBrushTest, DraggingStampsAlongTheLineAndNothingOutsideTheSprite) {
    settings.masked_boxes = false;
    make_brush();
    EXPECT_EQ(run(brush_stamp_tool, 1, at(10, 10) + "press 1\nwait 100\n" + off_sprite() + "wait 100\nrelease\n"), 1);
    BITMAP* expected = brush_at(8, 9, 0);
    rectfill(expected, 8, 9, 31, 11, BRUSH_INK);
    putpixel(expected, 31, 10, 0);  // the last stamp's middle, on the edge
    EXPECT_EQ(sprite_differences(expected), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 32, 10), 0);
    destroy_bitmap(expected);
}

// A stroke from neighbour to neighbour stamps on each cell it visits, in
// order, as the brush always has.
TEST_F(ToolBrushTest, AStrokeFromNeighbourToNeighbourStampsOnTheCellsItVisits) {
    make_brush();
    const std::vector<std::pair<int, int>> cells = {{10, 10}, {11, 11}, {12, 11}, {12, 12}, {11, 13}, {11, 13}, {10, 12}};
    for (bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "unmasked");
        settings.masked_boxes = masked;
        clear_to_color(edited_sprite().work_bitmap(), SPRITE_INK);
        BITMAP* expected = blank();
        clear_to_color(expected, SPRITE_INK);
        std::string script;
        for (size_t i = 0; i < cells.size(); ++i) {
            script += at(cells[i].first, cells[i].second) + (i == 0 ? "press 1\n" : "") + "wait 100\n";
            const int left = cells[i].first - 2, top = cells[i].second - 1;
            if (masked) draw_sprite(expected, clipboard_bitmap, left, top);
            else blit(clipboard_bitmap, expected, 0, 0, left, top, 5, 3);
        }
        EXPECT_EQ(run(brush_stamp_tool, 1, script + "release\n"), 1);
        EXPECT_EQ(sprite_differences(expected), 0);
        destroy_bitmap(expected);
    }
}

TEST_F(ToolBrushTest, WithoutABrushOrOffTheSpriteNothingIsStamped) {
    EXPECT_EQ(run(brush_stamp_tool, 1, drag({{10, 10}, {12, 12}})), 0);
    EXPECT_EQ(sprite_pixels_not(0), 0);

    make_brush();
    EXPECT_EQ(run(brush_stamp_tool, 1, off_sprite() + "press 1\nwait 100\nrelease\n"), 0);
    EXPECT_EQ(sprite_pixels_not(0), 0);
}

TEST_F(ToolBrushTest, PreviewShowsTheBrushButLeavesTheSpriteAlone) {
    make_brush();
    clear_to_color(edited_sprite().work_bitmap(), SPRITE_INK);
    for (int fail : {0, 1}) {  // also without memory for the copy under the brush
        SCOPED_TRACE(fail ? "no memory" : "memory");
        draw_screen();
        fail_allocation(fail);
        brush_overlay_shown = false;
        brush_preview(10, 10);
        fail_allocation(0);
        EXPECT_TRUE(brush_overlay_shown);
        EXPECT_EQ(sprite_pixels_not(SPRITE_INK), 0);
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x) {
                const bool brush = x >= 8 && x <= 12 && y >= 9 && y <= 11 && !(x == 10 && y == 10);
                ASSERT_EQ(cell_on_screen(x, y), brush ? BRUSH_INK : SPRITE_INK) << x << "," << y;
            }
    }
}

TEST_F(ToolBrushTest, PreviewWithoutABrushDrawsThePlainSprite) {
    rectfill(edited_sprite().work_bitmap(), 3, 3, 6, 6, SPRITE_INK);
    clear_to_color(screen, 0);
    brush_preview(10, 10);
    EXPECT_TRUE(brush_overlay_shown);
    EXPECT_EQ(canvas_mismatches(), 0);
}

}  // namespace
