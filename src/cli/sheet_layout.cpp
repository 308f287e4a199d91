#include "cli/sheet_layout.h"

#include <algorithm>

#include "codec/pcx_check.h"  // the import's size limits, which the PNG reader keeps too

const int SHEET_MAX_SIDE = PCX_MAX_SIDE;
const long long SHEET_MAX_PIXELS = PCX_MAX_PIXELS;

int automatic_columns(size_t count) {
    int n = 1;
    while (static_cast<size_t>(n) * static_cast<size_t>(n) < count) ++n;
    return n;
}

namespace {

// The length of n cells of `cell` pixels with `padding` between them.
long long span(long long n, long long cell, long long padding) { return n * cell + (n - 1) * padding; }

}  // namespace

bool lay_out_sheet(const std::vector<CellSize>& sizes, int columns, int padding, SheetLayout& out,
                   std::string& error) {
    out = SheetLayout();
    if (sizes.empty()) {
        error = "no sprites to lay out";
        return false;
    }
    const size_t count = sizes.size();
    for (const CellSize& s : sizes) {
        out.cell_w = std::max(out.cell_w, s.w);
        out.cell_h = std::max(out.cell_h, s.h);
    }
    out.columns = static_cast<int>(std::min<size_t>(columns > 0 ? static_cast<size_t>(columns)
                                                                : static_cast<size_t>(automatic_columns(count)),
                                                    count));
    const long long rows = (static_cast<long long>(count) + out.columns - 1) / out.columns;
    const long long w = span(out.columns, out.cell_w, padding), h = span(rows, out.cell_h, padding);
    if (w > SHEET_MAX_SIDE || h > SHEET_MAX_SIDE || w * h > SHEET_MAX_PIXELS) {
        error = "the sheet would be " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                std::to_string(SHEET_MAX_SIDE) + " a side or " + std::to_string(SHEET_MAX_PIXELS) +
                " pixels (fewer sprites a sheet, or other --columns)";
        return false;
    }
    out.rows = static_cast<int>(rows);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    for (size_t i = 0; i < count; ++i) {
        const int c = static_cast<int>(i % out.columns), r = static_cast<int>(i / out.columns);
        out.places.push_back({c * (out.cell_w + padding), r * (out.cell_h + padding), sizes[i].w, sizes[i].h});
    }
    return true;
}

std::vector<SheetRect> grid_cells(int sheet_w, int sheet_h, CellSize cell, int padding) {
    std::vector<SheetRect> cells;
    if (cell.w < 1 || cell.h < 1) return cells;
    for (long long y = 0; y + cell.h <= sheet_h; y += cell.h + padding)
        for (long long x = 0; x + cell.w <= sheet_w; x += cell.w + padding)
            cells.push_back({static_cast<int>(x), static_cast<int>(y), cell.w, cell.h});
    return cells;
}
