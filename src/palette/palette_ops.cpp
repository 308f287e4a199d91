// Copy, Swap and Spread: the entry arithmetic.
#include "palette/palette_ops.h"

#include <cstdlib>

namespace {

constexpr int FIXED_ONE = 1 << 16;  // 16.16 fixed point

// The per-entry step of one component, truncating its magnitude so that the
// gradient never overshoots the far end.
int fixed_step(int from, int to, int entries) {
    const int difference = to - from;
    const int magnitude = std::abs(difference) * FIXED_ONE / entries;
    return difference < 0 ? -magnitude : magnitude;
}

// acc / 65536 rounded to the nearest integer, halves upward.
int fixed_round(int acc) { return (acc >> 16) + ((acc >> 15) & 1); }

void spread_component(RGB* palette, int a, int n, unsigned char RGB::*component) {
    const int start = palette[a].*component;
    const int step = fixed_step(start, palette[a + n].*component, n);
    int acc = start * FIXED_ONE;
    for (int k = 1; k < n; ++k) {
        acc += step;
        palette[a + k].*component = static_cast<unsigned char>(fixed_round(acc));
    }
}

}  // namespace

void copy_entry(RGB* palette, int source, int target) {
    palette[target].r = palette[source].r;
    palette[target].g = palette[source].g;
    palette[target].b = palette[source].b;
}

void swap_entries(RGB* palette, int a, int b) {
    const RGB saved = palette[a];
    copy_entry(palette, b, a);
    palette[b].r = saved.r;
    palette[b].g = saved.g;
    palette[b].b = saved.b;
}

void spread_colors(RGB* palette, int first, int second) {
    const int a = first < second ? first : second;
    const int b = first < second ? second : first;
    const int n = b - a;
    if (n < 2) return;  // no entry strictly between them
    spread_component(palette, a, n, &RGB::r);
    spread_component(palette, a, n, &RGB::g);
    spread_component(palette, a, n, &RGB::b);
}
