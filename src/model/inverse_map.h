// The inverse colour map: for each of the 64 x 64 x 64 six-bit colours, the
// palette entry nearest to it, exactly as nearest_color finds it (smallest sum
// of squared differences, the first entry on a tie).  A filter looks up one
// colour per pixel, often the same ones again, so entries are found on first
// need and kept, for as long as the palette stays what they were found for;
// a colour met for the first time is found by a search pruned on the red
// component instead of a walk through all 256 entries.
#pragma once

#include <allegro.h>

#include <cstdint>

constexpr int MAP_SIDE = 64;  // six-bit components
constexpr int MAP_COLORS = MAP_SIDE * MAP_SIDE * MAP_SIDE;

struct InverseColorMap {
    RGB palette[PAL_SIZE];             // the palette the known entries belong to
    bool filled_for_some_palette;      // false until the first use
    uint64_t known[MAP_COLORS / 64];   // one bit per colour: its entry is found
    unsigned char index[MAP_COLORS];   // the entry, where known
    // The palette sorted by red (then by index), for the pruned search.
    unsigned char sorted_r[PAL_SIZE], sorted_g[PAL_SIZE], sorted_b[PAL_SIZE], sorted_index[PAL_SIZE];
    int first_with_red[MAP_SIDE + 1];  // position of the first sorted entry with red >= r
    long lookups, searches;            // since the palette was taken, for measurements
};

// The map for `palette` (256 entries): the one map of the program, its known
// entries dropped first when the palette differs from the one they were found
// for (in any red, green or blue).
InverseColorMap& inverse_color_map(const RGB* palette);
// Drops every known entry, as a palette change would (for measurements).
void forget_inverse_color_map();

// Finds, remembers and answers the entry for the colour key (r << 12 | g << 6 | b).
int inverse_color_search(InverseColorMap& map, int key);

// The entry nearest to (r, g, b), each 0 … 63.
inline int inverse_color(InverseColorMap& map, int r, int g, int b) {
    ++map.lookups;
    const int key = (r << 12) | (g << 6) | b;
    if ((map.known[key >> 6] >> (key & 63)) & 1) return map.index[key];
    return inverse_color_search(map, key);
}
