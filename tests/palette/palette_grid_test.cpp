// The palette grid: its hit test, drawing, mouse selection, hover read-out and
// the keypad keys that step the current colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/dialog.h"
#include "model/palette.h"
#include "palette/palette_grid.h"
#include "palette_fixture.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"

using namespace palette_testing;

namespace {

constexpr int LEFT_SWATCH_X = 545, SWATCH_Y = 335, RIGHT_SWATCH_X = 599;

DIALOG grid_object() { return harness::object(palette_grid_proc, GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE, 0, 0,
                   0, 255); }

int black() { return gui::slot_color(gui::SLOT_BLACK); }
int white() { return gui::slot_color(gui::SLOT_WHITE); }
int cell_left(int entry) { return GRID_X + 8 * (entry / 16); }
int cell_top(int entry) { return GRID_Y + 8 * (entry % 16); }
// A pixel of the marker's left edge, which only a marker in the column to the
// left would share.
int marker_pixel(int entry) { return getpixel(screen, cell_left(entry), cell_top(entry) + 4); }
// The button already down over a cell, as when the runner sends MSG_CLICK.
std::string press_cell(int entry, int buttons) {
    return at_cell(entry) + "press " + std::to_string(buttons) + "\nwait 5\nrelease\nwait 5\n";
}

TEST(PaletteGridHit, CellBordersAndOutside) {
    const struct { int dx, dy, entry; } cases[] = {
        {0, 0, 0},        // top-left pixel: column 0 (dx = 0 is not column -1)
        {1, 1, 0},        // first interior pixel
        {7, 7, 0},
        {8, 1, 0},        // left line of column 1 counts to column 0
        {9, 1, 16},       // first interior pixel of column 1: entry 16 tops it
        {1, 8, 1},        // top line of row 1 belongs to row 1
        {1, 7, 0},
        {4, 127, 15},     // bottom cell of the first column
        {16, 0, 16},      // left line of column 2 still column 1
        {17, 0, 32},
        {127, 127, 255},
        {127, 0, 240},
    };
    for (const auto& c : cases)
        EXPECT_EQ(palette_grid_hit(GRID_X + c.dx, GRID_Y + c.dy), c.entry) << c.dx << "," << c.dy;
    const struct { int dx, dy; } outside[] = {{-1, 0}, {0, -1}, {128, 0}, {0, 128}, {128, 128}, {-1, -1}};
    for (const auto& c : outside)
        EXPECT_EQ(palette_grid_hit(GRID_X + c.dx, GRID_Y + c.dy), NO_COLOR) << c.dx << "," << c.dy;
}

class PaletteGridTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        grid = grid_object();
        gui::send_message(&grid, MSG_DRAW, 0);
    }
    DIALOG grid{};
};

TEST_F(PaletteGridTest, DrawsCellsColumnByColumnWithLinesSwatchesAndMarker) {
    EXPECT_EQ(getpixel(screen, cell_cx(0), cell_cy(0)), 0);
    EXPECT_EQ(getpixel(screen, cell_cx(15), cell_cy(15)), 15);
    EXPECT_EQ(cell_cy(15), GRID_Y + 124);  // entry 15 is the bottom cell of the first column
    EXPECT_EQ(getpixel(screen, cell_cx(16), GRID_Y + 4), 16);
    EXPECT_EQ(getpixel(screen, cell_cx(200), cell_cy(200)), 200);
    // Cell lines and the closing lines at the right and bottom.
    EXPECT_EQ(getpixel(screen, cell_left(100), cell_top(100) + 3), black());
    EXPECT_EQ(getpixel(screen, cell_left(100) + 3, cell_top(100)), black());
    EXPECT_EQ(getpixel(screen, GRID_X + 128, GRID_Y + 40), black());
    EXPECT_EQ(getpixel(screen, GRID_X + 40, GRID_Y + 128), black());
    // The marker around the current colour 255, to (637, 477).
    EXPECT_EQ(marker_pixel(255), white());
    EXPECT_EQ(getpixel(screen, 637, 473), white());
    EXPECT_EQ(getpixel(screen, 633, 477), white());
    // Swatch outlines and interiors.
    EXPECT_EQ(getpixel(screen, 527, 327), black());
    EXPECT_EQ(getpixel(screen, 563, 343), black());
    EXPECT_EQ(getpixel(screen, 528, 328), 255);
    EXPECT_EQ(getpixel(screen, 562, 342), 255);
    EXPECT_EQ(getpixel(screen, 581, 327), black());
    EXPECT_EQ(getpixel(screen, 617, 343), black());
    EXPECT_EQ(getpixel(screen, 582, 328), 0);
    EXPECT_EQ(getpixel(screen, 616, 342), 0);
    EXPECT_EQ(getpixel(screen, 564, 335), 0);  // nothing drawn between them
}

TEST_F(PaletteGridTest, KeypadStepsWrapAround) {
    const struct { int start; int (*key)(); int expected; } cases[] = {
        {255, next_color_key, 0},
        {0, previous_color_key, 255},
        {17, next_color_key, 18},
        {17, previous_color_key, 16},
    };
    for (const auto& c : cases) {
        select_color(c.start);
        EXPECT_EQ(c.key(), D_USED_CHAR);
        EXPECT_EQ(current_color, c.expected) << c.start;
        EXPECT_EQ(main_dialog[MAIN_PALETTE].d1, c.expected);  // where other parts read it
        EXPECT_EQ(getpixel(screen, LEFT_SWATCH_X, SWATCH_Y), c.expected);
        EXPECT_EQ(marker_pixel(c.expected), white());
        EXPECT_EQ(marker_pixel(c.start), black());
    }
}

TEST_F(PaletteGridTest, LeftClickSelectsAndRightClickSetsSecondColor) {
    harness::play(press_cell(40, 1));
    EXPECT_EQ(gui::send_message(&grid, MSG_CLICK, 0), D_O_K);
    EXPECT_EQ(current_color, 40);
    EXPECT_EQ(grid.d1, 40);
    EXPECT_EQ(getpixel(screen, LEFT_SWATCH_X, SWATCH_Y), 40);
    EXPECT_EQ(marker_pixel(40), white());
    EXPECT_EQ(marker_pixel(255), black());

    harness::play(press_cell(77, 2));
    gui::send_message(&grid, MSG_CLICK, 0);
    EXPECT_EQ(second_color, 77);
    EXPECT_EQ(grid.d2, 77);
    EXPECT_EQ(main_dialog[MAIN_PALETTE].d2, 77);
    EXPECT_EQ(current_color, 40);
    EXPECT_EQ(getpixel(screen, RIGHT_SWATCH_X, SWATCH_Y), 77);

    // Both buttons: the left one wins.
    harness::play(press_cell(90, 3));
    gui::send_message(&grid, MSG_CLICK, 0);
    EXPECT_EQ(current_color, 90);
    EXPECT_EQ(second_color, 77);
}

TEST_F(PaletteGridTest, DragFollowsThePointerAndIgnoresTheOutside) {
    harness::play(at_cell(10) + "press 1\nwait 5\n" + at_cell(11) + "wait 5\n" + at_cell(12) +
                  "wait 5\n" + at(300, 300) + "wait 5\nrelease\n");
    gui::send_message(&grid, MSG_CLICK, 0);
    EXPECT_EQ(current_color, 12);
    EXPECT_EQ(getpixel(screen, LEFT_SWATCH_X, SWATCH_Y), 12);
    EXPECT_EQ(marker_pixel(10), black());
    EXPECT_EQ(marker_pixel(11), black());
    EXPECT_EQ(marker_pixel(12), white());
}

TEST_F(PaletteGridTest, ClickingTheCurrentColorRedrawsNothing) {
    // Marks where a redraw would paint: the swatch and the marker.
    constexpr int SENTINEL = 250;
    putpixel(screen, LEFT_SWATCH_X, SWATCH_Y, SENTINEL);
    putpixel(screen, cell_left(255), cell_top(255) + 4, SENTINEL);
    harness::play(press_cell(255, 1));
    gui::send_message(&grid, MSG_CLICK, 0);
    EXPECT_EQ(current_color, 255);
    EXPECT_EQ(getpixel(screen, LEFT_SWATCH_X, SWATCH_Y), SENTINEL);
    EXPECT_EQ(marker_pixel(255), SENTINEL);
    // The same for the second colour with the right button.
    putpixel(screen, RIGHT_SWATCH_X, SWATCH_Y, SENTINEL);
    harness::play(press_cell(0, 2));
    gui::send_message(&grid, MSG_CLICK, 0);
    EXPECT_EQ(getpixel(screen, RIGHT_SWATCH_X, SWATCH_Y), SENTINEL);
}

TEST_F(PaletteGridTest, HoverShowsTheEntryAndLeavingClearsIt) {
    harness::play(at_cell(20) + "wait 1000\n");
    gui::send_message(&grid, MSG_IDLE, 0);
    EXPECT_STREQ(status_text(), "Color :  20             ");
    harness::play(at(100, 100) + "wait 1000\n");
    gui::send_message(&grid, MSG_IDLE, 0);  // elsewhere: the read-out stays
    EXPECT_STREQ(status_text(), "Color :  20             ");
    gui::send_message(&grid, MSG_LOSTMOUSE, 0);
    EXPECT_STREQ(status_text(), "");
    // After leaving, the same entry is shown again on return.
    harness::play(at_cell(20) + "wait 1000\n");
    gui::send_message(&grid, MSG_IDLE, 0);
    EXPECT_STREQ(status_text(), "Color :  20             ");
}

TEST_F(PaletteGridTest, SelectingNeverWritesAColor) {
    show_panel(PANEL_PALETTE);
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof before);
    select_color(77);
    next_color_key();
    previous_color_key();
    harness::play(press_cell(123, 1));
    gui::send_message(&grid, MSG_CLICK, 0);
    EXPECT_EQ(current_color, 123);
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof before), 0);
    EXPECT_EQ(std::memcmp(before, display::shown_palette(), sizeof before), 0);
}

}  // namespace
