// Black-and-white PCX files (one plane of 1 bit a pixel) built byte by byte as
// ImageMagick 7 writes a monochrome image, in the layouts the format allows,
// for the tests of their decoding and of their import.
#pragma once

#include <allegro.h>

#include <string>

#include "codec/datafile_test_support.h"

namespace pcx_black_and_white_testing {

using datafile_test::Bytes;

// The picture: black where this is true, white elsewhere.  A diagonal, a
// block of eight columns (a whole byte of ink, which needs a run byte) and
// scattered dots.
inline bool ink_at(int x, int y) { return x == y || (x >= 8 && x < 16 && y >= 2) || (x * 7 + y * 3) % 11 == 0; }

struct BlackAndWhiteLayout {
    const char* what;
    int w, h;
    int bytes_per_line;
    bool palette_after;     // a 256-colour palette of black and white after the image
    unsigned char padding;  // the bits of each row beyond the image's width
};

inline const BlackAndWhiteLayout BLACK_AND_WHITE_LAYOUTS[] = {
    // ImageMagick writes the fewest bytes a row, here an odd number.
    {"as ImageMagick 7 writes it, 21 wide in rows of 3 bytes", 21, 6, 3, true, 0x00},
    {"rows padded to an even 4 bytes, the padding set", 21, 6, 4, true, 0xFF},
    {"whole bytes, nothing after the image", 16, 5, 2, false, 0x00},
    {"wide rows of long runs", 100, 3, 14, false, 0xA5},
    {"one pixel", 1, 1, 2, false, 0xFF},
};

// Runs of equal bytes, at most 63 long, take a count byte; so does a single
// byte with both top bits set.  A row's runs end with it.
inline void put_row(Bytes& out, const Bytes& row) {
    for (size_t i = 0; i < row.size();) {
        size_t n = 1;
        while (i + n < row.size() && row[i + n] == row[i] && n < 63) ++n;
        if (n > 1 || (row[i] & 0xC0) == 0xC0) out.push_back(static_cast<unsigned char>(0xC0 | n));
        out.push_back(row[i]);
        i += n;
    }
}

inline void put_word(Bytes& b, size_t at, int v) {
    b[at] = static_cast<unsigned char>(v & 0xff);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// The file: version 5, RLE, 1 bit in 1 plane (a set bit is black), black then
// white at the head of the header's 16 colours, as ImageMagick puts them.
inline Bytes black_and_white_pcx(const BlackAndWhiteLayout& l) {
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 1;
    put_word(b, 8, l.w - 1);
    put_word(b, 10, l.h - 1);
    for (int c = 0; c < 3; ++c) b[16 + 3 + c] = 255;  // entry 0 black, entry 1 white
    b[65] = 1;
    put_word(b, 66, l.bytes_per_line);
    put_word(b, 68, 1);
    for (int y = 0; y < l.h; ++y) {
        Bytes row(static_cast<size_t>(l.bytes_per_line), 0);
        for (int x = 0; x < 8 * l.bytes_per_line; ++x) {
            const bool set = x < l.w ? ink_at(x, y) : ((l.padding >> (7 - x % 8)) & 1) != 0;
            if (set) row[static_cast<size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        put_row(b, row);
    }
    if (l.palette_after) {
        b.push_back(12);
        Bytes palette(768, 0);
        for (int c = 3; c < 6; ++c) palette[static_cast<size_t>(c)] = 255;
        b.insert(b.end(), palette.begin(), palette.end());
    }
    return b;
}

}  // namespace pcx_black_and_white_testing
