// Filter application.  The sums are taken in colour space (through the
// palette) because pixel values are palette indexes; the inverse colour map
// brings each result back to an index, finding each colour once for as long
// as the palette stays the same.
//
// The kernel runs over whole rows: the block's source colours, with the
// kernel's reach around it (wrapped, or black outside the sprite), are first
// laid out as three planes of components, and each of the kernel's non-zero
// taps then adds its weighted row of a plane to the row of sums in one loop.
//
// Choices for filters the arithmetic does not cover by itself:
// - A divisor of 0 means "divide by the sum of the coefficients", the meaning
//   paint programs give it, so a kernel written without a divisor keeps the
//   picture's brightness; when the coefficients add up to 0 as well the sums
//   are used as they are (divisor 1).
// - A component above 63 (large coefficients, small divisor) is held at 63,
//   the brightest a palette entry can be: a brightening filter saturates to
//   white instead of wrapping round to dark colours.
#include "ops/filter_apply.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/alloc.h"
#include "edit/canvas.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "model/inverse_map.h"
#include "model/nearest_color.h"
#include "model/palette.h"
#include "ops/sprite_ops.h"
#include "shell/status_line.h"

bool filter_wrap = true;

namespace {

constexpr int KERNEL_SIDE = 5;
constexpr int KERNEL_REACH = 2;  // the kernel's centre is 2 pixels from its edges
// Blocks are filtered in tiles of at most this size (a sprite is one tile).
constexpr int TILE = MAX_SPRITE_SIZE;
constexpr int PLANE_SIDE = TILE + 2 * KERNEL_REACH;
const char SCANLINE_FORMAT[] = "Processing scanline %3d";

// The kernel's non-zero coefficients with their offsets from the centre:
// coefficients of 0 fetch nothing.
struct Taps {
    int count;
    int dx[FILTER_KERNEL_SIZE], dy[FILTER_KERNEL_SIZE], c[FILTER_KERNEL_SIZE];
};

Taps taps_of(const FILTER& f) {
    Taps t{};
    for (int j = 0; j < KERNEL_SIDE; ++j)
        for (int k = 0; k < KERNEL_SIDE; ++k) {
            const int c = f.kernel[KERNEL_SIDE * j + k];
            if (c == 0) continue;
            t.dx[t.count] = k - KERNEL_REACH;
            t.dy[t.count] = j - KERNEL_REACH;
            t.c[t.count] = c;
            ++t.count;
        }
    return t;
}

// The source colours of a tile and of the kernel's reach around it: plane
// pixel (u, v) is sprite pixel (x1 - 2 + u, y1 - 2 + v).
struct Planes {
    unsigned char r[PLANE_SIDE][PLANE_SIDE], g[PLANE_SIDE][PLANE_SIDE], b[PLANE_SIDE][PLANE_SIDE];
};
Planes planes;

// v brought into 0 … n − 1 by whole multiples of n.
int wrapped(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// The palette entry behind sprite pixel (x, y), or null for the black outside.
const RGB* source_color(const FilterSource& src, int x, int y) {
    if (x < 0 || x >= src.width || y < 0 || y >= src.height) {
        if (!src.wrap) return nullptr;
        x = wrapped(x, src.width);
        y = wrapped(y, src.height);
    }
    return &src.palette[src.image->line[y][x]];
}

void lay_out_planes(const FilterSource& src, const Selection& t) {
    const int w = t.x2 - t.x1 + 1 + 2 * KERNEL_REACH, h = t.y2 - t.y1 + 1 + 2 * KERNEL_REACH;
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            const RGB* rgb = source_color(src, t.x1 - KERNEL_REACH + u, t.y1 - KERNEL_REACH + v);
            planes.r[v][u] = rgb ? rgb->r : 0;
            planes.g[v][u] = rgb ? rgb->g : 0;
            planes.b[v][u] = rgb ? rgb->b : 0;
        }
}

// |sum / divisor| (the division truncating toward zero), held to 0 … 63.
int component(int64_t sum, int divisor) {
    const int64_t v = sum / divisor;
    return static_cast<int>(std::min<int64_t>(v < 0 ? -v : v, MAX_COMPONENT));
}

// One row of the tile: every tap adds its row of each plane, weighted, to the
// sums; then each pixel's colour goes through the inverse colour map.
void filter_row(const Taps& taps, int divisor, int row, int w, InverseColorMap& map, unsigned char* out) {
    int64_t sum_r[TILE] = {}, sum_g[TILE] = {}, sum_b[TILE] = {};
    for (int i = 0; i < taps.count; ++i) {
        const int v = row + KERNEL_REACH + taps.dy[i], u = KERNEL_REACH + taps.dx[i];
        const unsigned char *pr = planes.r[v] + u, *pg = planes.g[v] + u, *pb = planes.b[v] + u;
        const int64_t c = taps.c[i];
        for (int x = 0; x < w; ++x) {
            sum_r[x] += c * pr[x];
            sum_g[x] += c * pg[x];
            sum_b[x] += c * pb[x];
        }
    }
    for (int x = 0; x < w; ++x)
        out[x] = static_cast<unsigned char>(inverse_color(map, component(sum_r[x], divisor), component(sum_g[x], divisor),
                                                          component(sum_b[x], divisor)));
}

// One tile of the block; its pixel (0, 0) goes to (ox, oy) of dest.  Rows are
// announced to the hook when the tile starts the block's rows.
void filter_tile(const Taps& taps, int divisor, const FilterSource& src, const Selection& t, BITMAP* dest, int ox,
                 int oy, FilterRowHook row_hook) {
    InverseColorMap& map = inverse_color_map(src.palette);
    lay_out_planes(src, t);
    const int w = t.x2 - t.x1 + 1;
    for (int i = 0; i <= t.y2 - t.y1; ++i) {
        if (row_hook) row_hook(oy + i);
        filter_row(taps, divisor, i, w, map, dest->line[oy + i] + ox);
    }
}

// Progress of the running application on the status line.
void show_scanline(int row) {
    char text[40];
    std::snprintf(text, sizeof text, SCANLINE_FORMAT, row);
    gui::PointerHidden hidden;
    status_show(text);
}

}  // namespace

int effective_divisor(const FILTER& f) {
    if (f.divisor != 0) return f.divisor;
    int sum = 0;
    for (int c : f.kernel) sum += c;
    return sum != 0 ? sum : 1;
}

void filter_block(const FILTER& f, const FilterSource& src, const Selection& s, BITMAP* dest, FilterRowHook row_hook) {
    const Taps taps = taps_of(f);
    const int divisor = effective_divisor(f);
    for (int y = s.y1; y <= s.y2; y += TILE)
        for (int x = s.x1; x <= s.x2; x += TILE) {
            const Selection t{x, y, std::min(x + TILE - 1, s.x2), std::min(y + TILE - 1, s.y2)};
            filter_tile(taps, divisor, src, t, dest, x - s.x1, y - s.y1, x == s.x1 ? row_hook : nullptr);
        }
}

// Every value is computed from the sprite as it was: the results go to a
// temporary image and reach the sprite in one copy at the end.
bool apply_filter(const FILTER* filter) {
    if (!filter) return false;
    const Selection s = current_block();
    const int w = s.x2 - s.x1 + 1, h = s.y2 - s.y1 + 1;
    BitmapPtr result(new_bitmap(w, h));
    if (!result) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    const FilterSource src{edited_sprite().work_bitmap(), edited_sprite().sprite_w(), edited_sprite().sprite_h(),
                            edit_palette, filter_wrap};
    filter_block(*filter, src, s, result.get(), show_scanline);
    blit(result.get(), edited_sprite().work_bitmap(), 0, 0, s.x1, s.y1, w, h);
    result.reset();

    note_pixels_changed(s.x1, s.y1, s.x1 + w - 1, s.y1 + h - 1);
    gui::PointerHidden hidden;
    status_clear();
    return true;
}
