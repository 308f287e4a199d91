// True-colour pictures as the PNG and PCX readers give them, and their
// matching to a 256-colour palette.
//
// A sprite holds palette indices, so a greyscale or true-colour file comes in
// by finding, for every pixel, the nearest colour of the palette: the same
// search and the same rule (lowest index on a tie, entries from `first` on) as
// the remapping of a PCX import, so that both paths agree on every colour.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "core/alloc.h"

// w x h pixels of four bytes each: red, green, blue and alpha, 8 bits each
// (alpha 255 is opaque, 0 fully transparent), rows one after the other.
struct RgbaImage {
    int w = 0;
    int h = 0;
    MemoryPtr<> pixels;

    static constexpr int BYTES_PER_PIXEL = 4;
    size_t bytes() const { return size_t(w) * size_t(h) * BYTES_PER_PIXEL; }
    unsigned char* row(int y) const { return pixels.get() + size_t(y) * size_t(w) * BYTES_PER_PIXEL; }
};

// Makes `image` a w x h picture (contents undefined), through the editor's
// allocator; false, with `image` empty, when there is no memory.
bool allocate_rgba(RgbaImage& image, int w, int h);

// An 8-bit component as a 6-bit palette component: the low two bits are
// dropped, as Allegro's own PCX loader does with the colours of a PCX palette.
inline int rgb_to_6bit(int c) { return c >> 2; }

// The picture as palette indices, in a new bitmap of its size (null without
// memory): a fully transparent pixel becomes 0; every other pixel, whatever its
// alpha, becomes `first` plus the position of the entry nearest to its colour
// (reduced to 6 bits) among palette[first..255], as nearest_color finds it.
// `first` is 0 to use the whole palette or 1 to keep index 0 for transparency.
BITMAP* match_rgba_to_palette(const RgbaImage& picture, const RGB* palette, int first);

// The same for an import that handles the image's palette next: `palette`
// receives target's colours (fillers 0) as the image's own, so that whatever
// the handling does with them finds the image already in target's colours.
BITMAP* match_rgba_for_import(const RgbaImage& picture, const RGB* target, int first, RGB* palette);
