// The binary palette files other programs trade: Photoshop's .act (768 bytes
// of 8-bit red, green and blue, optionally followed by a big-endian 16-bit
// colour count and transparent index: 772 bytes), Microsoft's RIFF "PAL "
// (a "data" chunk of version 0x0300, a count and four bytes a colour), and a
// swatch PNG, one row of pixels, pixel i being entry i.  8-bit components
// become the palette's 6 bits as v >> 2 and go back widened.
//
// Pure format code: the file's bytes in, a palette out, and the reverse.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <vector>

#include "codec/palette_text.h"

constexpr size_t ACT_FILE_SIZE = 768, ACT_COUNTED_FILE_SIZE = 772;
// The largest swatch PNG read; a 256 x 1 picture takes a few kilobytes.
constexpr size_t SWATCH_PNG_MAX_BYTES = 1 << 20;

// Each reader sets entries 0 .. count - 1 of `palette`, leaving the others
// and the fillers; on a refusal `palette` is unchanged.
PaletteFileRead read_act_bytes(const std::vector<unsigned char>& bytes, RGB* palette);
PaletteFileRead read_riff_bytes(const std::vector<unsigned char>& bytes, RGB* palette);
PaletteFileRead read_swatch_png(const std::vector<unsigned char>& bytes, RGB* palette);

// 772 bytes: the 256 colours, the count 256, the transparent index 0 (the
// index a sprite keeps for its see-through pixels).
std::vector<unsigned char> act_bytes(const RGB* palette);
// A 256 x 1 indexed PNG of the palette, pixel i of entry i, as the sprite
// PNGs are written (index 0 transparent); false on a write error or without
// memory.
bool write_swatch_png(PACKFILE* f, const RGB* palette);

// Whether the first bytes are a RIFF file's (of any kind: the reader tells a
// palette from the rest).
bool starts_riff(const unsigned char* head, size_t size);
