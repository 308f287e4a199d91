// The canvas image: geometry, grid and plain renderers, margins, border,
// selection outline and the clipping of partial redraws.
#include "edit/canvas_testing.h"

namespace {

using namespace canvas_testing;

struct SizeCase {
    int w, h;
    bool square;
    Geometry g;
};

// Zoom factors and image corners worked out by hand from the canvas's place
// (54, 12, 264 x 264) and its 256 x 256 image area.
const SizeCase size_cases[] = {
    {32, 32, false, {8, 8, 58, 16}},
    {128, 128, false, {2, 2, 58, 16}},
    {64, 64, false, {4, 4, 58, 16}},
    {100, 50, false, {2, 5, 86, 19}},
    {100, 50, true, {2, 2, 86, 94}},
    {1, 1, false, {256, 256, 58, 16}},
    {3, 7, false, {85, 36, 59, 18}},
    {3, 7, true, {36, 36, 132, 18}},
    {128, 1, false, {2, 256, 58, 16}},
    {8, 128, false, {32, 2, 58, 16}},
};

class CanvasSizes : public CanvasTest, public ::testing::WithParamInterface<std::tuple<SizeCase, bool>> {};

TEST_P(CanvasSizes, DrawShowsEveryPixelAsTheGeometrySays) {
    const SizeCase& s = std::get<0>(GetParam());
    const bool grid = std::get<1>(GetParam());
    set_size(s.w, s.h);
    settings.square_pixels = s.square;
    settings.grid_value = grid ? 3 : 256 + 77;
    draw_canvas();
    EXPECT_EQ(zoom_x, s.g.zoom_x);
    EXPECT_EQ(zoom_y, s.g.zoom_y);
    EXPECT_EQ(canvas_x0, s.g.x0);
    EXPECT_EQ(canvas_y0, s.g.y0);
    std::string first;
    EXPECT_EQ(canvas_mismatches(s.g, &first), 0) << first;
}

INSTANTIATE_TEST_SUITE_P(AllSizes, CanvasSizes, ::testing::Combine(::testing::ValuesIn(size_cases), ::testing::Bool()));

// Counts the pixels of one colour in the canvas and their bounding box.
struct Spot {
    int count = 0, left = 9999, top = 9999, right = -1, bottom = -1;
};
Spot find_color(int color) {
    Spot s;
    for (int y = CANVAS_Y; y <= CANVAS_Y + CANVAS_H; ++y)
        for (int x = CANVAS_X; x <= CANVAS_X + CANVAS_W; ++x)
            if (getpixel(screen, x, y) == color) {
                ++s.count;
                s.left = std::min(s.left, x);
                s.top = std::min(s.top, y);
                s.right = std::max(s.right, x);
                s.bottom = std::max(s.bottom, y);
            }
    return s;
}

TEST_F(CanvasTest, ThirtyTwoSquareGivesEightPixelCellsWithSevenOfColor) {
    putpixel(edited_sprite().work_bitmap(), 0, 0, INK);
    putpixel(edited_sprite().work_bitmap(), 31, 31, INK + 1);
    draw_canvas();
    const Spot first = find_color(INK);
    EXPECT_EQ(first.count, 49);
    EXPECT_EQ(first.left, 59);
    EXPECT_EQ(first.top, 17);
    EXPECT_EQ(first.right, 65);
    EXPECT_EQ(first.bottom, 23);
    const Spot last = find_color(INK + 1);
    EXPECT_EQ(last.right, 313);
    EXPECT_EQ(last.bottom, 271);
    // The grid's outer lines are the image's corners.
    EXPECT_EQ(getpixel(screen, 58, 16), 3);
    EXPECT_EQ(getpixel(screen, 314, 272), 3);
    EXPECT_EQ(getpixel(screen, 57, 16), slot(gui::SLOT_BLACK));
    EXPECT_EQ(getpixel(screen, 315, 272), slot(gui::SLOT_BLACK));
}

TEST_F(CanvasTest, BiggestSpriteGivesOneColorPixelPerCell) {
    set_size(128, 128);
    putpixel(edited_sprite().work_bitmap(), 5, 9, INK);
    draw_canvas();
    const Spot s = find_color(INK);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.left, 58 + 5 * 2 + 1);
    EXPECT_EQ(s.top, 16 + 9 * 2 + 1);
}

TEST_F(CanvasTest, WideSpriteWithSquarePixelsIsCentred) {
    set_size(100, 50);
    settings.square_pixels = true;
    settings.grid_value = 256 + 3;
    putpixel(edited_sprite().work_bitmap(), 0, 0, INK);
    putpixel(edited_sprite().work_bitmap(), 99, 49, INK + 1);
    draw_canvas();
    const Spot first = find_color(INK), last = find_color(INK + 1);
    EXPECT_EQ(first.count, 4);
    EXPECT_EQ(first.left, 86);
    EXPECT_EQ(first.top, 94);
    EXPECT_EQ(last.right, 285);
    EXPECT_EQ(last.bottom, 193);
    // 200 x 100 centred in the 264 x 264 object: equal room either side.
    EXPECT_EQ(first.left - CANVAS_X, CANVAS_X + CANVAS_W - (last.right + 1));
    EXPECT_EQ(first.top - CANVAS_Y, CANVAS_Y + CANVAS_H - (last.bottom + 1));
}

TEST_F(CanvasTest, DrawLeavesEverythingOutsideTheObjectAlone) {
    BITMAP* before = harness::copy_screen();
    draw_canvas();
    int outside = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const bool in_object = x >= CANVAS_X && x <= CANVAS_X + CANVAS_W && y >= CANVAS_Y && y <= CANVAS_Y + CANVAS_H;
            if (!in_object && getpixel(screen, x, y) != getpixel(before, x, y)) ++outside;
        }
    EXPECT_EQ(outside, 0);
    // The sunken outline: dark top-left, light bottom-right.
    EXPECT_EQ(getpixel(screen, CANVAS_X, CANVAS_Y + 10), slot(gui::SLOT_DARK_BLUE));
    EXPECT_EQ(getpixel(screen, CANVAS_X + CANVAS_W, CANVAS_Y + 10), slot(gui::SLOT_LIGHT_BLUE));
    destroy_bitmap(before);
}

TEST_F(CanvasTest, NoGridBorderTakesTheColorTheGridHad) {
    settings.grid_value = 256 + 42;
    draw_canvas();
    EXPECT_EQ(getpixel(screen, 57, 15), 42);    // top-left corner of the border
    EXPECT_EQ(getpixel(screen, 314, 272), 42);  // bottom-right corner
    EXPECT_EQ(getpixel(screen, 56, 100), slot(gui::SLOT_BLACK));
    EXPECT_EQ(getpixel(screen, 58, 16), pattern(0, 0));  // cells touch, no grid line
    EXPECT_EQ(getpixel(screen, 66, 16), pattern(1, 0));
    std::string first;
    EXPECT_EQ(canvas_mismatches({8, 8, 58, 16}, &first), 0) << first;
}

TEST_F(CanvasTest, SelectionOutlineLiesOnTheGridLinesAroundIt) {
    edited_sprite().set_selection(Selection{2, 3, 5, 6});
    draw_canvas();
    const int white = slot(gui::SLOT_WHITE);
    EXPECT_EQ(getpixel(screen, 58 + 2 * 8, 16 + 3 * 8), white);
    EXPECT_EQ(getpixel(screen, 58 + 6 * 8, 16 + 7 * 8), white);
    EXPECT_EQ(getpixel(screen, 58 + 6 * 8 + 1, 16 + 7 * 8), 3);  // grid beyond the corner
    std::string first;
    EXPECT_EQ(canvas_mismatches({8, 8, 58, 16}, &first), 0) << first;
}

TEST_F(CanvasTest, WholeSpriteSelectionDrawsNoOutline) {
    draw_canvas();
    EXPECT_EQ(find_color(slot(gui::SLOT_WHITE)).count, 0);
}

TEST_F(CanvasTest, PartialRedrawWithNegativeCornerShiftsTheSource) {
    draw_canvas();
    BITMAP* other = create_bitmap(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) putpixel(other, x, y, 150 + (x + y) % 50 + (x == 2 && y == 1 ? 50 : 0));
    BITMAP* before = harness::copy_screen();
    // Sprite position (-2, -1), 5 x 4: cells (0..2, 0..2) from source (2..4, 1..3).
    draw_zoomed(other, 0, 0, -2, -1, 5, 4);
    EXPECT_EQ(getpixel(screen, cell_x(0), cell_y(0)), getpixel(other, 2, 1));
    EXPECT_EQ(getpixel(screen, cell_x(2), cell_y(2)), getpixel(other, 4, 3));
    EXPECT_EQ(getpixel(screen, cell_x(3), cell_y(0)), getpixel(before, cell_x(3), cell_y(0)));
    EXPECT_EQ(getpixel(screen, cell_x(0), cell_y(3)), getpixel(before, cell_x(0), cell_y(3)));
    // Only the three by three cells and their grid lines changed at most.
    int outside = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const bool in_block = x >= 58 && x <= 58 + 24 && y >= 16 && y <= 16 + 24;
            if (!in_block && getpixel(screen, x, y) != getpixel(before, x, y)) ++outside;
        }
    EXPECT_EQ(outside, 0);
    destroy_bitmap(other);
    destroy_bitmap(before);
}

TEST_F(CanvasTest, RedrawBeyondTheSpriteIsCutAtItsEdge) {
    draw_canvas();
    BITMAP* before = harness::copy_screen();
    clear_to_color(edited_sprite().work_bitmap(), INK);
    draw_zoomed(edited_sprite().work_bitmap(), 30, 30, 30, 30, 10, 10);
    EXPECT_EQ(find_color(INK).count, 4 * 49);
    int outside = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            const bool in_block = x >= 58 + 240 && x <= 314 && y >= 16 + 240 && y <= 272;
            if (!in_block && getpixel(screen, x, y) != getpixel(before, x, y)) ++outside;
        }
    EXPECT_EQ(outside, 0);
    destroy_bitmap(before);
}

TEST_F(CanvasTest, RedrawKeepsToTheScreensClippingRectangle) {
    for (const int grid_value : {3, 256 + 3}) {
        settings.grid_value = grid_value;
        clear_to_color(screen, BACKGROUND);
        set_clip_rect(screen, 100, 50, 200, 150);
        clear_to_color(edited_sprite().work_bitmap(), INK);
        draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 0, 0, 256, 256);
        set_clip_rect(screen, 0, 0, screen->w - 1, screen->h - 1);
        const Spot s = find_color(INK);
        EXPECT_EQ(s.left, 100);
        EXPECT_EQ(s.top, 50);
        EXPECT_EQ(s.right, 200);
        EXPECT_EQ(s.bottom, 150);
    }
}

TEST_F(CanvasTest, EmptyBlockDrawsNothingNotEvenTheOutline) {
    edited_sprite().set_selection(Selection{1, 1, 2, 2});
    BITMAP* before = harness::copy_screen();
    draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 40, 0, 5, 5);
    draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 0, 0, 0, 5);
    draw_zoomed(edited_sprite().work_bitmap(), 0, 0, -5, 0, 5, 5);
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

TEST_F(CanvasTest, SmallSourceIsNeverReadPastItsEdge) {
    // A picture smaller than the sprite (an animation frame) draws only what it has.
    BITMAP* small = create_bitmap(4, 4);
    clear_to_color(small, INK);
    draw_canvas();
    draw_zoomed(small, 0, 0, 0, 0, 256, 256);
    EXPECT_EQ(find_color(INK).count, 16 * 49);
    destroy_bitmap(small);
}

TEST_F(CanvasTest, RedrawCanvasUpdatesCanvasAndMainPreview) {
    draw_all();
    clear_to_color(edited_sprite().work_bitmap(), INK);
    redraw_canvas();
    EXPECT_EQ(getpixel(screen, cell_x(10), cell_y(10)), INK);
    EXPECT_EQ(getpixel(screen, AREA_X + 35 + 20, AREA_Y + 35 + 20), INK);  // doubled preview
    EXPECT_NE(getpixel(screen, AREA_X + 35 + 20, SPARE_Y + 1 + 35 + 20), INK);
}

}  // namespace
