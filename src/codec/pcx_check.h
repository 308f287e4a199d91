// The checks a PCX file passes before Allegro's loader sees it.
//
// Allegro's load_pcx trusts its input: it allocates whatever size the header
// declares, reads on past the end of a cut file (inventing pixels out of the
// end-of-file value), leaves pixels unwritten when a row is shorter than the
// image, and decodes any bit depth or encoding as if it were 8-bit RLE.  This
// check walks the whole file in memory, without allocating, and tells whether
// it is a complete PCX of a kind and size the editor takes: 256 colours (one
// plane of 8 bits), black and white (one plane of 1 bit, eight pixels to a
// byte, as ImageMagick 7 writes a monochrome image) or true colour (three
// planes of 8 bits, red, green and blue, as ImageMagick writes greyscale and
// colour images, and ImageMagick 6 black-and-white ones; or four, the fourth
// alpha, as it writes images with transparency).  It depends on nothing but
// the bytes, so it can be fed any input.
#pragma once

#include <cstddef>

// The largest image the import takes: it is stretched down to the canvas
// anyway, and this keeps a hostile header from asking for gigabytes.
constexpr int PCX_MAX_SIDE = 8192;
constexpr long PCX_MAX_PIXELS = 16L * 1024 * 1024;
// No 256-colour PCX of the largest size needs more than this many bytes (a
// true-colour one of the largest size may, and is then refused as a file).
constexpr long PCX_MAX_FILE_BYTES = 2 * 2 * PCX_MAX_PIXELS + 128 + 769 + 4096;

enum class PcxCheck {
    ok,
    too_short,          // not even a whole header
    not_pcx,            // wrong manufacturer byte or encoding
    unsupported_depth,  // other bit depths or plane counts
    empty_image,        // a width or height below 1
    too_big,            // larger than the import takes
    bad_row_length,     // bytes per row shorter than the image, or absurdly long
    truncated,          // the image data or the 256-colour palette is cut off
};

struct PcxInfo {
    int width = 0;
    int height = 0;
    int planes = 0;            // 1: palette indices or black and white; 3: red, green, blue; 4: and alpha
    int bits = 0;              // of each sample: 8, or 1 for black and white (one plane)
    int bytes_per_line = 0;    // of each plane
    size_t image_end = 0;      // offset just after the last row's data
    bool has_palette = false;  // a complete 256-colour palette follows (one plane of 8 bits only)
};

// Checks `size` bytes at `data`; fills `info` (when given) on success.
PcxCheck check_pcx(const unsigned char* data, size_t size, PcxInfo* info = nullptr);

// A phrase for the command line, such as "the image data is cut short".
const char* pcx_check_text(PcxCheck result);
