// The filter as it was first written, kept as the reference that faster code
// must match pixel for pixel: the kernel's non-zero taps worked out once, then
// for every pixel the weighted sums fetched tap by tap through the palette
// (wrapping or black outside the sprite), divided, made positive and held to
// 63, and the nearest palette entry searched over all 256 entries
// (nearest_color, the plain search).  The tests
// compare the editor's filter with it; the filter benchmark times it beside
// the editor's filter on the same picture.
#pragma once

#include <allegro.h>

#include <algorithm>
#include <cstdint>

#include "model/sprite.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"
#include "palette/color_match.h"

namespace searching_filter {

struct Taps {
    int count = 0;
    int dx[FILTER_KERNEL_SIZE], dy[FILTER_KERNEL_SIZE], c[FILTER_KERNEL_SIZE];
};

inline Taps taps_of(const FILTER& f) {
    Taps t;
    for (int j = 0; j < 5; ++j)
        for (int k = 0; k < 5; ++k) {
            const int c = f.kernel[5 * j + k];
            if (c == 0) continue;
            t.dx[t.count] = k - 2;
            t.dy[t.count] = j - 2;
            t.c[t.count] = c;
            ++t.count;
        }
    return t;
}

inline int wrapped(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

inline const RGB* source_color(const FilterSource& src, int x, int y) {
    if (x < 0 || x >= src.width || y < 0 || y >= src.height) {
        if (!src.wrap) return nullptr;
        x = wrapped(x, src.width);
        y = wrapped(y, src.height);
    }
    return &src.palette[src.image->line[y][x]];
}

inline int component(int64_t sum, int divisor) {
    const int64_t v = sum / divisor;
    return static_cast<int>(std::min<int64_t>(v < 0 ? -v : v, 63));
}

inline int pixel(const Taps& taps, int divisor, const FilterSource& src, int x, int y) {
    int64_t r = 0, g = 0, b = 0;
    for (int i = 0; i < taps.count; ++i) {
        const RGB* rgb = source_color(src, x + taps.dx[i], y + taps.dy[i]);
        if (!rgb) continue;
        r += static_cast<int64_t>(taps.c[i]) * rgb->r;
        g += static_cast<int64_t>(taps.c[i]) * rgb->g;
        b += static_cast<int64_t>(taps.c[i]) * rgb->b;
    }
    return nearest_color(src.palette, component(r, divisor), component(g, divisor), component(b, divisor));
}

// The block's filtered pixels into dest, block pixel (0, 0) at its top-left.
inline void filter_block(const FILTER& f, const FilterSource& src, const Selection& s, BITMAP* dest) {
    const Taps taps = taps_of(f);
    const int divisor = effective_divisor(f);
    for (int y = s.y1; y <= s.y2; ++y)
        for (int x = s.x1; x <= s.x2; ++x)
            dest->line[y - s.y1][x - s.x1] = static_cast<unsigned char>(pixel(taps, divisor, src, x, y));
}

}  // namespace searching_filter
