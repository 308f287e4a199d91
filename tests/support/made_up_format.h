// A small image format that exists only in the test build, to show that a
// format needs nothing but its codec and a row of the table: a file is the
// signature "PKTST\0", a width and a height of one byte each (1 to 255),
// the 256 colours of its palette (6-bit red, green, blue) and the pixels,
// one byte each, row by row.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "codec/image_formats.h"

namespace made_up_format {

// The id it takes: the next after the shipped formats.
constexpr ImageFormat ID = static_cast<ImageFormat>(3);

// Adds the row to the table once in the process; later calls do nothing.
void register_format();

// A file of the format for a w x h picture whose pixel (x, y) is
// pixel(x, y), with the palette entry c = {c % 64, c / 4, 63 - c % 64}.
std::vector<unsigned char> file(int w, int h, int (*pixel)(int x, int y));
// The colour `file` gives entry c.
RGB color(int c);

}  // namespace made_up_format
