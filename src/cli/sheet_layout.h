// Where sprites go on a sheet, and where a grid's cells lie on one.
//
// A sheet is a grid of equal cells, each as wide as the widest sprite and as
// tall as the tallest, `padding` pixels apart (between cells, not around
// them), filled row by row from the top left; each sprite sits at its cell's
// top-left corner.  unsheet's --cell cuts the same grid, so a sheet of sprites
// of one size comes apart with --cell WxH --padding P as it was laid out.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"

struct SheetRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct SheetLayout {
    int columns = 0, rows = 0;
    int cell_w = 0, cell_h = 0;
    int width = 0, height = 0;
    std::vector<SheetRect> places;  // one per sprite, in the sprites' order
};

// A sheet may be no larger than what unsheet (the PNG import) reads back.
extern const int SHEET_MAX_SIDE;
extern const long long SHEET_MAX_PIXELS;

// The columns of a sheet of `count` cells that is about square: the
// smallest n with n * n >= count.
int automatic_columns(size_t count);

// The layout of sprites of these sizes (each at least 1 x 1); columns 0 for
// automatic_columns, and never more columns than sprites.  False, with the
// reason, when there are no sprites or the sheet would be too large.
bool lay_out_sheet(const std::vector<CellSize>& sizes, int columns, int padding, SheetLayout& out,
                   std::string& error);

// The whole cells of a grid of `cell` with `padding` over a sheet of
// sheet_w x sheet_h, row by row: cell (c, r) at (c (w + p), r (h + p)).
std::vector<SheetRect> grid_cells(int sheet_w, int sheet_h, CellSize cell, int padding);
