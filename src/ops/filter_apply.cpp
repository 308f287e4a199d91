// Filter application.  The sums are taken in colour space (through the
// palette) because pixel values are palette indexes; the nearest-colour
// search brings each result back to an index, and a small cache spares that
// search for colours that come up again.
//
// Choices for filters the arithmetic does not cover by itself:
// - A divisor of 0 means "divide by the sum of the coefficients", the meaning
//   paint programs give it, so a kernel written without a divisor keeps the
//   picture's brightness; when the coefficients add up to 0 as well the sums
//   are used as they are (divisor 1).
// - A component above 63 (large coefficients, small divisor) is held at 63,
//   the brightest a palette entry can be: a brightening filter saturates to
//   white instead of wrapping round to dark colours.  This also keeps the
//   cache key unique.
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
#include "model/nearest_color.h"
#include "model/palette.h"
#include "ops/sprite_ops.h"
#include "shell/status_line.h"

bool filter_wrap = true;

namespace {

constexpr int KERNEL_SIDE = 5;
constexpr int KERNEL_REACH = 2;  // the kernel's centre is 2 pixels from its edges
constexpr int KEY_RED = 4096, KEY_GREEN = 64;
const char SCANLINE_FORMAT[] = "Processing scanline %3d";

COLOR_CACHE application_cache;

// The kernel's non-zero coefficients with their offsets from the centre:
// coefficients of 0 fetch nothing.
struct TAPS {
    int count;
    int dx[FILTER_KERNEL_SIZE], dy[FILTER_KERNEL_SIZE], c[FILTER_KERNEL_SIZE];
};

TAPS taps_of(const FILTER& f) {
    TAPS t{};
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

// v brought into 0 … n − 1 by whole multiples of n.
int wrapped(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// The palette entry behind sprite pixel (x, y), or null for the black outside.
const RGB* source_color(const FILTER_SOURCE& src, int x, int y) {
    if (x < 0 || x >= src.width || y < 0 || y >= src.height) {
        if (!src.wrap) return nullptr;
        x = wrapped(x, src.width);
        y = wrapped(y, src.height);
    }
    return &src.palette[src.image->line[y][x]];
}

// |sum / divisor| (the division truncating toward zero), held to 0 … 63.
int component(int64_t sum, int divisor) {
    const int64_t v = sum / divisor;
    return static_cast<int>(std::min<int64_t>(v < 0 ? -v : v, MAX_COMPONENT));
}

FILTER_COLOR filter_pixel(const TAPS& taps, int divisor, const FILTER_SOURCE& src, int x, int y) {
    int64_t r = 0, g = 0, b = 0;
    for (int i = 0; i < taps.count; ++i) {
        const RGB* rgb = source_color(src, x + taps.dx[i], y + taps.dy[i]);
        if (!rgb) continue;  // the outside is black: it adds nothing
        r += static_cast<int64_t>(taps.c[i]) * rgb->r;
        g += static_cast<int64_t>(taps.c[i]) * rgb->g;
        b += static_cast<int64_t>(taps.c[i]) * rgb->b;
    }
    return FILTER_COLOR{component(r, divisor), component(g, divisor), component(b, divisor)};
}

// Progress of the running application on the status line.
void show_scanline(int row) {
    char text[40];
    std::snprintf(text, sizeof text, SCANLINE_FORMAT, row);
    gui::PointerHidden hidden;
    status_show(text);
}

}  // namespace

// ---- colour cache ----------------------------------------------------------------

void clear_color_cache(COLOR_CACHE& cache) {
    std::fill(std::begin(cache.key), std::end(cache.key), EMPTY_SLOT);
    std::fill(std::begin(cache.index), std::end(cache.index), 0);
    cache.lookups = 0;
    cache.hits = 0;
}

int cached_nearest_color(COLOR_CACHE& cache, const RGB* palette, int r, int g, int b) {
    ++cache.lookups;
    const int key = r * KEY_RED + g * KEY_GREEN + b;
    const int slot = key % COLOR_CACHE_SLOTS;
    if (cache.key[slot] == key) {
        ++cache.hits;
        return cache.index[slot];
    }
    const int index = nearest_color(palette, r, g, b);
    if (cache.key[slot] == EMPTY_SLOT) {
        cache.key[slot] = key;
        cache.index[slot] = static_cast<unsigned char>(index);
    }
    return index;
}

const COLOR_CACHE& filter_color_cache() { return application_cache; }

// ---- arithmetic --------------------------------------------------------------------

int effective_divisor(const FILTER& f) {
    if (f.divisor != 0) return f.divisor;
    int sum = 0;
    for (int c : f.kernel) sum += c;
    return sum != 0 ? sum : 1;
}

FILTER_COLOR filtered_color(const FILTER& f, const FILTER_SOURCE& src, int x, int y) {
    return filter_pixel(taps_of(f), effective_divisor(f), src, x, y);
}

void filter_block(const FILTER& f, const FILTER_SOURCE& src, const Selection& s, BITMAP* dest,
                  COLOR_CACHE& cache, FilterRowHook row_hook) {
    const TAPS taps = taps_of(f);
    const int divisor = effective_divisor(f);
    for (int i = 0; i <= s.y2 - s.y1; ++i) {
        if (row_hook) row_hook(i);
        for (int d = 0; d <= s.x2 - s.x1; ++d) {
            const FILTER_COLOR c = filter_pixel(taps, divisor, src, s.x1 + d, s.y1 + i);
            dest->line[i][d] = static_cast<unsigned char>(cached_nearest_color(cache, src.palette, c.r, c.g, c.b));
        }
    }
}

// Every value is computed from the sprite as it was: the results go to a
// temporary image and reach the sprite in one copy at the end.
bool apply_filter(const FILTER* filter) {
    if (!filter) return false;
    clear_color_cache(application_cache);
    const Selection s = current_block();
    const int w = s.x2 - s.x1 + 1, h = s.y2 - s.y1 + 1;
    BitmapPtr result(new_bitmap(w, h));
    if (!result) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    const FILTER_SOURCE src{work_bitmap, sprite_w, sprite_h, edit_palette, filter_wrap};
    filter_block(*filter, src, s, result.get(), application_cache, show_scanline);
    blit(result.get(), work_bitmap, 0, 0, s.x1, s.y1, w, h);
    result.reset();

    input::wait_retrace();
    gui::PointerHidden hidden;
    draw_zoomed(work_bitmap, s.x1, s.y1, s.x1, s.y1, w, h);
    redraw_preview(0);
    status_clear();
    return true;
}
