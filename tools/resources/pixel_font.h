// The generator's own glyph designs, kept as text art in pixel_font.cpp.
//
// The base design is 5 pixels wide and 9 high: capitals are 7 high (rows 0 to
// 6, the baseline under row 6) and descenders use rows 7 and 8.  The three
// interface fonts and the message font are styles of it (fonts.cpp); the small
// font of sprite names has a design of its own, 4 by 6.
#pragma once

#include <cstdint>

namespace res {

constexpr int GLYPH_W = 5, GLYPH_H = 9, BOLD_MAX_W = 7;
constexpr int SMALL_W = 4, SMALL_H = 6;

struct Glyph {
    int w = 0, h = 0;
    uint8_t row[GLYPH_H] = {};  // bit (w - 1 - x) is pixel x
    bool on(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && ((row[y] >> (w - 1 - x)) & 1);
    }
};

// Characters 32 to 126 have designs; every other byte gets a visible
// stand-in glyph, since sprite and file names may hold any byte.
const Glyph& base_glyph(int ch);
const Glyph& small_glyph(int ch);
// The base design with doubled vertical strokes, 6 or 7 pixels wide, for the
// bold fonts and captions.
const Glyph& bold_glyph(int ch);
bool has_design(int ch);

}  // namespace res
