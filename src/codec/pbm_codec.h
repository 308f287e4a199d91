// Xlib "pbm" planar bitmaps, the Mode X layout: plane p holds columns p, p + 4,
// p + 8, ... of every row.  A header of b (bytes per plane row) and h, either
// one byte each ("tc") or 16-bit little-endian each ("djgpp"), then the four
// planes.  The variant is told apart by the file's length.
//
// Pure format code: streams or bytes in, a bitmap out, and the reverse.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>

#include "core/alloc.h"

enum class PbmRead {
    ok,
    bad_file,   // no variant fits the length, an image of no pixels, or cut short
    too_big,    // wider or taller than a sprite (128)
    no_memory,
};

// Why a PBM was refused, for the command line and the editor's message box,
// such as "not a valid PBM file: its length fits neither kind of header".
const char* pbm_read_text(PbmRead result);

// Reads a PBM of either variant from f, whose whole length is `file_size`
// bytes (the variant is told by it).  On success `image` holds the 4 b x h
// picture; on any other result `image` is left empty.
PbmRead read_pbm(PACKFILE* f, uint64_t file_size, BitmapPtr& image);
// The same from the `size` bytes of a whole file in memory.
PbmRead read_pbm(const unsigned char* data, size_t size, BitmapPtr& image);

// Writes the top-left w x h pixels of `source` (1 to 128 each) as a PBM: the
// "tc" variant with one-byte header fields, else the 16-bit ("djgpp") one.
// Columns up to the next multiple of 4 are written as 0.  False for a size
// outside 1 to 128 (nothing written) or a write error.
bool write_pbm(PACKFILE* f, BITMAP* source, int w, int h, bool one_byte_header);
