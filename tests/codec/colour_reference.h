// The matching of true-colour pixels to a palette written out plainly, as the
// reference the fast paths are checked against.
#pragma once

#include <allegro.h>

namespace colour_reference {

// The lowest index among palette[first..255] at the smallest squared distance
// from the 6-bit colour (r, g, b).
inline int nearest(int r, int g, int b, const RGB* palette, int first) {
    int best = first;
    long best_d = -1;
    for (int i = first; i < PAL_SIZE; ++i) {
        const long dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    return best;
}

// The index an 8-bit RGBA pixel becomes: 0 when fully transparent, else the
// nearest entry to its colour with the low two bits of each component dropped.
inline int index_of(const unsigned char* rgba, const RGB* palette, int first) {
    if (rgba[3] == 0) return 0;
    return nearest(rgba[0] / 4, rgba[1] / 4, rgba[2] / 4, palette, first);
}

}  // namespace colour_reference
