// Sheet layout: cells as large as the largest sprite, columns, padding, the
// sheet's size and its limits; and the grid that unsheet cuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/sheet_layout.h"

namespace {

std::vector<CellSize> sizes(size_t n, int w, int h) { return std::vector<CellSize>(n, CellSize{w, h}); }

TEST(CliSheetLayout, AutomaticColumnsMakeTheSheetAboutSquare) {
    const struct {
        size_t count;
        int columns;
    } cases[] = {{1, 1}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {1000, 32}, {1025, 33}};
    for (const auto& c : cases) EXPECT_EQ(automatic_columns(c.count), c.columns) << c.count;
}

TEST(CliSheetLayout, SpritesGoRowByRowIntoCellsOfTheLargestSizeWithPaddingBetween) {
    const struct {
        std::vector<CellSize> sprites;
        int columns, padding;
        int cell_w, cell_h, grid_columns, rows, width, height;
        std::vector<std::pair<int, int>> places;
    } cases[] = {
        {sizes(3, 16, 16), 0, 0, 16, 16, 2, 2, 32, 32, {{0, 0}, {16, 0}, {0, 16}}},
        {sizes(3, 16, 16), 3, 2, 16, 16, 3, 1, 52, 16, {{0, 0}, {18, 0}, {36, 0}}},
        {sizes(5, 8, 4), 2, 1, 8, 4, 2, 3, 17, 14, {{0, 0}, {9, 0}, {0, 5}, {9, 5}, {0, 10}}},
        // Never more columns than sprites.
        {sizes(2, 10, 10), 8, 0, 10, 10, 2, 1, 20, 10, {{0, 0}, {10, 0}}},
        // Mixed sizes: the widest and the tallest set the cell; each sprite at its cell's corner.
        {{{32, 20}, {8, 40}, {1, 1}}, 1, 3, 32, 40, 1, 3, 32, 126, {{0, 0}, {0, 43}, {0, 86}}},
    };
    for (const auto& c : cases) {
        SheetLayout l;
        std::string error;
        ASSERT_TRUE(lay_out_sheet(c.sprites, c.columns, c.padding, l, error)) << error;
        EXPECT_EQ(l.cell_w, c.cell_w);
        EXPECT_EQ(l.cell_h, c.cell_h);
        EXPECT_EQ(l.columns, c.grid_columns);
        EXPECT_EQ(l.rows, c.rows);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        ASSERT_EQ(l.places.size(), c.sprites.size());
        for (size_t i = 0; i < l.places.size(); ++i) {
            EXPECT_EQ(l.places[i].x, c.places[i].first) << i;
            EXPECT_EQ(l.places[i].y, c.places[i].second) << i;
            EXPECT_EQ(l.places[i].w, c.sprites[i].w);
            EXPECT_EQ(l.places[i].h, c.sprites[i].h);
        }
    }
}

TEST(CliSheetLayout, ASheetLargerThanUnsheetReadsBackIsRefused) {
    SheetLayout l;
    std::string error;
    // 64 x 64 sprites of 128 x 128 fill exactly the largest side.
    EXPECT_TRUE(lay_out_sheet(sizes(64, 128, 128), 64, 0, l, error)) << error;
    EXPECT_EQ(l.width, SHEET_MAX_SIDE);
    EXPECT_FALSE(lay_out_sheet(sizes(64, 128, 128), 64, 1, l, error));
    EXPECT_NE(error.find("8255 x 128 pixels"), std::string::npos) << error;
    EXPECT_FALSE(lay_out_sheet(sizes(4096, 128, 128), 0, 0, l, error));
    EXPECT_FALSE(lay_out_sheet({}, 0, 0, l, error));
    EXPECT_EQ(error, "no sprites to lay out");
}

TEST(CliSheetLayout, TheGridCutsEveryWholeCellAndCutsBackWhatTheLayoutMade) {
    const std::vector<SheetRect> cells = grid_cells(52, 40, {16, 16}, 2);
    // Columns at 0, 18, 36; rows at 0, 18 (a third at 36 would end past 40).
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[2].x, 36);
    EXPECT_EQ(cells[3].x, 0);
    EXPECT_EQ(cells[3].y, 18);
    EXPECT_TRUE(grid_cells(15, 40, {16, 16}, 0).empty());

    SheetLayout l;
    std::string error;
    ASSERT_TRUE(lay_out_sheet(sizes(7, 12, 9), 3, 4, l, error));
    const std::vector<SheetRect> back = grid_cells(l.width, l.height, {12, 9}, 4);
    ASSERT_EQ(back.size(), 9u);  // the last row's two empty cells too
    for (size_t i = 0; i < l.places.size(); ++i) {
        EXPECT_EQ(back[i].x, l.places[i].x);
        EXPECT_EQ(back[i].y, l.places[i].y);
    }
}

}  // namespace
