// F2: the grid off and on again, the border colour meanwhile, and the Prefs
// grid list row that goes with each state.
#include "edit/canvas_testing.h"
#include "panels/prefs_panel.h"

namespace {

using namespace canvas_testing;

TEST_F(CanvasTest, GridToggleOffKeepsTheColorForTheBorderAndRedraws) {
    settings.grid_value = 42;
    draw_canvas();
    EXPECT_EQ(grid_toggle(), D_USED_CHAR);
    EXPECT_EQ(settings.grid_value, 256 + 42);
    EXPECT_EQ(settings.grid_row, GRID_ROW_NO_GRID);
    EXPECT_EQ(getpixel(screen, 57, 15), 42);             // the border
    EXPECT_EQ(getpixel(screen, 66, 20), pattern(1, 0));  // where a grid line was
    std::string first;
    EXPECT_EQ(canvas_mismatches({8, 8, 58, 16}, &first), 0) << first;
}

TEST_F(CanvasTest, GridToggleTwiceRestoresTheSameGridColor) {
    settings.grid_value = 42;
    draw_canvas();
    BITMAP* before = harness::copy_screen();
    grid_toggle();
    grid_toggle();
    EXPECT_EQ(settings.grid_value, 42);
    EXPECT_EQ(settings.grid_row, GRID_ROW_CUSTOM);
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

struct RowCase {
    int grid_slot;  // -1: a colour of no slot
    int row;
};

class GridToggleRows : public CanvasTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(GridToggleRows, GridBackOnNamesItsColorInThePrefsList) {
    const RowCase& r = GetParam();
    settings.grid_value = r.grid_slot >= 0 ? slot(r.grid_slot) : 200;
    grid_toggle();
    grid_toggle();
    EXPECT_EQ(settings.grid_row, r.row);
    EXPECT_LT(settings.grid_value, 256);
}

INSTANTIATE_TEST_SUITE_P(Colors, GridToggleRows,
                         ::testing::Values(RowCase{gui::SLOT_BLACK, GRID_ROW_BLACK}, RowCase{gui::SLOT_GREY, GRID_ROW_GRAY},
                                           RowCase{gui::SLOT_WHITE, GRID_ROW_CUSTOM}, RowCase{-1, GRID_ROW_CUSTOM}));

TEST_F(CanvasTest, GridToggleFollowsTheSlotColorsOfTheMomentNotTheOldRow) {
    // The grid was "Gray"; the interface colours were matched again since.
    settings.grid_value = 256 + slot(gui::SLOT_GREY);
    settings.grid_row = GRID_ROW_NO_GRID;
    gui::gui_colors[gui::SLOT_GREY] = 99;
    grid_toggle();
    EXPECT_EQ(settings.grid_row, GRID_ROW_CUSTOM);
}

TEST_F(CanvasTest, GridToggleTurnsAnOutOfRangeValueBackIntoAColor) {
    settings.grid_value = 3 * 256 + 17;  // not a value the editor makes; a foreign file could hold it
    grid_toggle();
    EXPECT_EQ(settings.grid_value, 17);
    draw_canvas();
    EXPECT_EQ(getpixel(screen, 58, 16), 17);
}

}  // namespace
