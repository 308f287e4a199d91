// Raw palette files: 768 bytes, red, green and blue of the 256 entries in
// index order, nothing before and nothing after.
//
// Pure format code: bytes or streams in, a palette out, and the reverse.
#pragma once

#include <allegro.h>

#include <cstddef>

constexpr int PALETTE_FILE_SIZE = PAL_SIZE * 3;

enum class PaletteRead {
    ok,
    wrong_size,  // a file of any other length than 768 bytes
    cut_short,   // the stream ended before the 768th byte
};

// A phrase for the command line, such as "a palette file has 768 bytes".
const char* palette_read_text(PaletteRead result);

// The 768 bytes of a palette file into red, green and blue of `palette`
// (fillers untouched).  Other programs write the same layout with 8-bit
// components: a file with any component above 63 is such a file, and all its
// components are divided by 4.  Either way every component is 0 to 63.
void decode_palette(const unsigned char bytes[PALETTE_FILE_SIZE], RGB* palette);
// The same for the `size` bytes of a whole file; wrong_size, with `palette`
// unchanged, for any other size.
PaletteRead decode_palette(const unsigned char* data, size_t size, RGB* palette);
// The same read from a stream; false, with `palette` unchanged, when the
// stream ends before 768 bytes.
bool read_palette(PACKFILE* f, RGB* palette);

// Red, green and blue of the 256 entries, as a palette file holds them.
void encode_palette(const RGB* palette, unsigned char bytes[PALETTE_FILE_SIZE]);
bool write_palette(PACKFILE* f, const RGB* palette);
