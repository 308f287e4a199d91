// The two previews and the single-pixel primitives that keep the sprite, the
// canvas and the main preview in step.
#include "edit/canvas_testing.h"

namespace {

using namespace canvas_testing;

// Which sprite pixel the main preview area shows at (i, j), or -1 for the
// transparent colour around the picture.
struct PreviewModel {
    int x_offset, y_offset, scale, w, h;
    int source_x(int i) const { return i - x_offset >= 0 ? (i - x_offset) / scale : -1; }
    int source_y(int j) const { return j - y_offset >= 0 ? (j - y_offset) / scale : -1; }
};

int preview_mismatches(const PreviewModel& m, BITMAP* sprite, int area_y, std::string* first) {
    int n = 0;
    for (int j = 0; j < AREA_SIZE; ++j)
        for (int i = 0; i < AREA_SIZE; ++i) {
            const int sx = m.source_x(i), sy = m.source_y(j);
            const bool inside = sx >= 0 && sy >= 0 && sx < m.w && sy < m.h;
            const int want = inside ? getpixel(sprite, sx, sy) : 0;
            const int got = getpixel(screen, AREA_X + i, area_y + j);
            if (want != got && n++ == 0)
                *first = "(" + std::to_string(i) + ", " + std::to_string(j) + ") is " + std::to_string(got) + ", expected " +
                         std::to_string(want);
        }
    return n;
}

struct PreviewCase {
    int w, h;
    bool aspect;
    int x_offset, y_offset;
};

// Interior 134 x 134: centre 67.
const PreviewCase preview_cases[] = {
    {32, 32, true, 35, 35},   {32, 32, false, 51, 51},  {33, 9, false, 51, 63},
    {33, 9, true, 34, 58},    {128, 128, true, -61, -61}, {128, 128, false, 3, 3},
    {100, 20, true, -33, 47}, {1, 1, true, 66, 66},
};

class MainPreview : public CanvasTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(MainPreview, ShowsTheSpriteCentredAndTransparentAround) {
    const PreviewCase& p = GetParam();
    set_size(p.w, p.h);
    settings.preview_aspect = p.aspect;
    gui::send_message(&main_preview, MSG_DRAW, 0);
    std::string first;
    EXPECT_EQ(preview_mismatches({p.x_offset, p.y_offset, p.aspect ? 2 : 1, p.w, p.h}, edited_sprite().work_bitmap(),
                                 AREA_Y, &first),
              0)
        << first;
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainPreview, ::testing::ValuesIn(preview_cases));

TEST_F(CanvasTest, DoubledBiggestSpriteShowsItsCentralPartInTheInterior) {
    set_size(128, 128);
    gui::send_message(&main_preview, MSG_DRAW, 0);
    // The interior's first pixel is the second half of sprite pixel 30, its
    // last one the first half of pixel 97: pixels 30 … 97, each doubled.
    EXPECT_EQ(getpixel(screen, AREA_X, AREA_Y), pattern(30, 30));
    EXPECT_EQ(getpixel(screen, AREA_X + 1, AREA_Y), pattern(31, 30));
    EXPECT_EQ(getpixel(screen, AREA_X + 2, AREA_Y), pattern(31, 30));
    EXPECT_EQ(getpixel(screen, AREA_X + 133, AREA_Y + 133), pattern(97, 97));
    // Nothing is drawn past the interior: its right column and bottom row of
    // the box are not part of the drawing area.
    EXPECT_EQ(getpixel(screen, AREA_X + 134, AREA_Y + 50), BACKGROUND);
    EXPECT_EQ(getpixel(screen, AREA_X + 50, AREA_Y + 134), BACKGROUND);
    EXPECT_EQ(getpixel(screen, PREVIEW_X, PREVIEW_Y + 50), slot(gui::SLOT_DARK_BLUE));  // the sunken outline
}

TEST_F(CanvasTest, SparePreviewUsesTheSpareSizeAndFollowsTheExchange) {
    spare_sprite().set_size(20, 10);
    fill_pattern(spare_sprite().work_bitmap());
    putpixel(spare_sprite().work_bitmap(), 0, 0, INK);
    gui::send_message(&spare_preview, MSG_DRAW, 0);
    const int area_y = SPARE_Y + 1;
    std::string first;
    EXPECT_EQ(preview_mismatches({47, 57, 2, 20, 10}, spare_sprite().work_bitmap(), area_y, &first), 0) << first;
    // Exchanging the sprites is followed without telling the preview.
    edited_sprite().set_size(20, 10);
    exchange_sprites();
    redraw_preview(1);
    EXPECT_EQ(getpixel(screen, AREA_X + 47, area_y + 57), pattern(0, 0));
    exchange_sprites();
    spare_sprite().set_size(32, 32);
}

TEST_F(CanvasTest, ASmallerSpriteLeavesNothingOfALargerOne) {
    set_size(128, 128);
    gui::send_message(&main_preview, MSG_DRAW, 0);
    set_size(8, 4);
    redraw_preview(0);
    std::string first;
    EXPECT_EQ(preview_mismatches({59, 63, 2, 8, 4}, edited_sprite().work_bitmap(), AREA_Y, &first), 0) << first;
}

TEST_F(CanvasTest, PreviewWithoutBitmapIsTransparent) {
    spare_sprite().release_picture();
    DIALOG empty = object(preview_proc, PREVIEW_X, SPARE_Y, PREVIEW_SIZE, PREVIEW_SIZE, 0, gui::SLOT_BLUE, 0,
                          1, 0, nullptr);
    gui::send_message(&spare_preview, MSG_END, 0);
    ASSERT_EQ(gui::send_message(&empty, MSG_START, 0), D_O_K);
    rectfill(screen, AREA_X, SPARE_Y + 1, AREA_X + AREA_SIZE - 1, SPARE_Y + AREA_SIZE, INK);
    gui::send_message(&empty, MSG_DRAW, 0);
    int colored = 0;
    for (int j = 0; j < AREA_SIZE; ++j)
        for (int i = 0; i < AREA_SIZE; ++i) colored += getpixel(screen, AREA_X + i, SPARE_Y + 1 + j) != 0;
    EXPECT_EQ(colored, 0);
    gui::send_message(&empty, MSG_END, 0);
    gui::send_message(&spare_preview, MSG_START, 0);
}

TEST_F(CanvasTest, PreviewWithoutDrawingAreaClosesTheScreen) {
    DIALOG preview = object(preview_proc, PREVIEW_X, PREVIEW_Y, PREVIEW_SIZE, PREVIEW_SIZE, 0,
                            gui::SLOT_BLUE, 0, 0, 0, nullptr);
    gui::send_message(&main_preview, MSG_END, 0);
    fail_allocation(1);
    EXPECT_EQ(gui::send_message(&preview, MSG_START, 0), D_CLOSE);
    fail_allocation(0);
    gui::send_message(&preview, MSG_DRAW, 0);  // must not draw through a missing area
    plot_pixel(1, 1, INK);                     // nor the pixel primitives
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 1, 1), INK);
    gui::send_message(&preview, MSG_END, 0);
    gui::send_message(&main_preview, MSG_START, 0);
}

// ---- pixel primitives ---------------------------------------------------------

struct PixelCase {
    bool grid, aspect;
    int cell_pixels, preview_pixels;
};

class PlotPixel : public CanvasTest, public ::testing::WithParamInterface<PixelCase> {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        settings.grid_value = GetParam().grid ? 3 : 256 + 3;
        settings.preview_aspect = GetParam().aspect;
        draw_all();
        before = harness::copy_screen();
    }
    void TearDown() override {
        destroy_bitmap(before);
        CanvasTest::TearDown();
    }
    // Differences to the screen before, all in INK, inside the cell of
    // (x, y) or its preview pixels.
    void expect_only_cell_and_preview(int x, int y) {
        const int cell_left = 58 + x * 8, cell_top = 16 + y * 8;
        const int k = GetParam().aspect ? 2 : 1, px = AREA_X + (GetParam().aspect ? 35 : 51) + k * x,
                  py = AREA_Y + (GetParam().aspect ? 35 : 51) + k * y;
        int in_cell = 0, in_preview = 0, elsewhere = 0;
        for (int sy = 0; sy < screen->h; ++sy)
            for (int sx = 0; sx < screen->w; ++sx) {
                if (getpixel(screen, sx, sy) == getpixel(before, sx, sy)) continue;
                EXPECT_EQ(getpixel(screen, sx, sy), INK);
                if (sx >= cell_left && sx < cell_left + 8 && sy >= cell_top && sy < cell_top + 8) ++in_cell;
                else if (sx >= px && sx < px + k && sy >= py && sy < py + k) ++in_preview;
                else ++elsewhere;
            }
        EXPECT_EQ(in_cell, GetParam().cell_pixels);
        EXPECT_EQ(in_preview, GetParam().preview_pixels);
        EXPECT_EQ(elsewhere, 0);
    }
    BITMAP* before = nullptr;
};

TEST_P(PlotPixel, TouchesOnlyItsCellAndPreviewPixels) {
    plot_pixel(3, 4, INK);
    expect_only_cell_and_preview(3, 4);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 3, 4), INK);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 4, 4), pattern(4, 4));
}

TEST_P(PlotPixel, ShowPixelLeavesTheSpriteAndRestoresFromIt) {
    show_pixel(3, 4, INK);
    expect_only_cell_and_preview(3, 4);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 3, 4), pattern(3, 4));
    show_pixel(3, 4, -1);
    EXPECT_EQ(harness::count_differences(before, screen), 0);
}

TEST_P(PlotPixel, AfterPlottingTheCanvasAgreesWithAFullRedraw) {
    plot_pixel(0, 0, INK);
    plot_pixel(31, 31, INK);
    BITMAP* plotted = harness::copy_screen();
    draw_all();
    EXPECT_EQ(harness::count_differences(plotted, screen), 0);
    destroy_bitmap(plotted);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlotPixel,
                         ::testing::Values(PixelCase{true, true, 49, 4}, PixelCase{true, false, 49, 1},
                                           PixelCase{false, true, 64, 4}, PixelCase{false, false, 64, 1}));

TEST_F(CanvasTest, PixelsOutsideTheSpriteAreIgnored) {
    draw_all();
    BITMAP* before = harness::copy_screen();
    for (const auto& p : {std::pair<int, int>{32, 0}, {0, 32}, {-1, 5}, {5, -1}}) {
        plot_pixel(p.first, p.second, INK);
        show_pixel(p.first, p.second, INK);
    }
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 32, 0), pattern(32, 0));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 32), pattern(0, 32));
    destroy_bitmap(before);
}

TEST_F(CanvasTest, TwoByTwoFormsSkipPixelsOutsideTheSprite) {
    draw_all();
    plot_pixel_2x2(31, 30, INK);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 31, 30), INK);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 31, 31), INK);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 30, 31), pattern(30, 31));
    EXPECT_EQ(getpixel(screen, cell_x(31), cell_y(31)), INK);
    EXPECT_EQ(getpixel(screen, 315 + 1, cell_y(30)), slot(gui::SLOT_BLACK));  // margin untouched

    putpixel(edited_sprite().work_bitmap(), 11, 10, INK + 1);
    show_pixel_2x2(10, 10, INK);
    for (int y = 10; y <= 11; ++y)
        for (int x = 10; x <= 11; ++x) EXPECT_EQ(getpixel(screen, cell_x(x), cell_y(y)), INK);
    // Each pixel comes back from its own pixel of the sprite.
    show_pixel_2x2(10, 10, -1);
    EXPECT_EQ(getpixel(screen, cell_x(10), cell_y(10)), pattern(10, 10));
    EXPECT_EQ(getpixel(screen, cell_x(11), cell_y(10)), INK + 1);
    EXPECT_EQ(getpixel(screen, cell_x(11), cell_y(11)), pattern(11, 11));
}

}  // namespace
