// Xlib "pbm" planar bitmaps read and written as the editor's own PBM code
// does (files/pbm_file.cpp), byte for byte, for the command line.
//
// Stands in for the pure PBM codec until it is split out of pbm_file.cpp
// (which also holds the editor's PBM commands and their message boxes); the
// command line then calls that codec and this file goes.  Same layout, same
// limits, same results:
//
//   header: b (bytes per plane row) and h, one byte each ("tc") or 16-bit
//           little-endian each ("djgpp"), told apart by the file's length;
//   then 4 planes, plane p holding columns p, p + 4, ... of every row, top
//   row first; columns past the sprite's width are 0.
//
// A read image is 4 b wide; images above 128 x 128 (the editor's canvas) are
// refused, as are empty ones.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "core/alloc.h"
#include "files/sprite_files.h"  // PbmRead, the editor's results of a PBM read

namespace cli_pbm {

// Reads a PBM of either variant from f, whose whole length is `file_size`.
PbmRead read_pbm(PACKFILE* f, uint64_t file_size, BitmapPtr& image);

// Writes the top-left w x h pixels of `source` (1 to 128 each); false when
// the size is out of range or on a write error.
bool write_pbm(PACKFILE* f, BITMAP* source, int w, int h, bool one_byte_header);

}  // namespace cli_pbm
