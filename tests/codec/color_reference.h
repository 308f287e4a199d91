// The matching of true-colour pixels to a palette written out plainly, as the
// reference the fast paths are checked against; and what each palette
// handling of an import makes of a pixel of an image with a palette.
#pragma once

#include <allegro.h>

#include "codec/pcx_codec.h"

namespace color_reference {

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

// The index a pixel of value v of an image whose palette is `image` becomes
// in the sprite under the handling `mode`, the edited palette being `edited`
// (before the import).
inline int imported_index(int mode, int v, const RGB* image, const RGB* edited) {
    switch (mode) {
    case PCX_REMAP_ALL: return nearest(image[v].r, image[v].g, image[v].b, edited, 0);
    case PCX_REMAP_NOT_ZERO: return v == 0 ? 0 : nearest(image[v].r, image[v].g, image[v].b, edited, 1);
    default: return v;  // the pixels as they are, with or without the image's palette
    }
}

}  // namespace color_reference
