// PNG images through libpng, over packfiles (or bytes in memory), with no
// part of the interface involved.
//
// Reading takes every kind of PNG.  A palette PNG keeps its indices and its
// palette; every other kind (greyscale, grey with alpha, RGB, RGBA, any bit
// depth) comes as an 8-bit RGBA picture for match_rgba_to_palette.  The size
// the header declares is checked against the import's limits before anything
// is allocated, libpng's own memory is counted and capped, and every CRC is
// checked: a hostile or damaged file is refused with the reason, never read
// into more memory than the image it declares within the limits.
//
// An import into the editor reads the picture row by row instead, keeping
// only the pixels that shrinking it to the canvas takes (read_png_stretched):
// the memory it holds is a row of the file beside the result, whatever the
// size the header declares.
//
// Writing makes the PNG the editor's sprites are exchanged in: 8-bit indexed,
// the whole 256-entry palette, index 0 transparent.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <functional>

#include "codec/rgba_image.h"
#include "core/alloc.h"

enum class PngRead {
    ok,
    not_png,    // no PNG signature
    truncated,  // the file ends before its last chunk does
    damaged,    // a bad CRC, corrupt compressed data, a broken rule of the format
    too_big,    // wider, taller or of more pixels than the import takes
    no_memory,  // the editor's allocator refused, or libpng wanted more than its cap
    cancelled,  // read_png_stretched: no size was chosen
};

// Whether the first bytes are PNG's eight-byte signature.
bool starts_png(const unsigned char* head, size_t size);

// A phrase for the user or the command line, such as "the file is damaged".
const char* png_read_text(PngRead result);

struct PngImage {
    int width = 0;
    int height = 0;
    // A palette PNG: its indices, one byte a pixel, in an 8-bit bitmap
    // (1, 2 and 4-bit files widened to a byte).  `palette` holds the file's
    // colours reduced to 6 bits as PCX palettes are (c >> 2), black beyond
    // those the file gives; `alpha` the tRNS value of each entry, 255 where the
    // file gives none.
    BitmapPtr indexed;
    PALETTE palette;
    unsigned char alpha[PAL_SIZE];
    // Any other PNG: its pixels as 8-bit RGBA.  16-bit samples are rounded to
    // the nearest 8-bit value ((v * 255 + 32767) / 65535), grey is copied to
    // red, green and blue, and a tRNS colour becomes alpha 0.
    RgbaImage rgba;
    // What libpng said about a damaged file (such as "IDAT: CRC error"), or "".
    char detail[96];
    // The most bytes the read held at once: libpng's own, the picture's and
    // a row of the file's while it is shrunk.
    size_t peak_bytes = 0;
};

// Reads one PNG from the stream into `out` (which is emptied first).  On any
// result but ok, `out` holds no picture and everything allocated is freed.
PngRead read_png(PACKFILE* f, PngImage& out);
PngRead read_png(const unsigned char* data, size_t size, PngImage& out);

// Asked once the file's header and palette are read and judged, before any
// pixel is decoded or any room for them taken: the size the picture of
// w x h is to be read at.  Sizes beyond w x h are taken as w x h, below 1 as
// 1.  False stops the read (PngRead::cancelled).
using PngSizeChoice = std::function<bool(int w, int h, int& target_w, int& target_h)>;

// Reads one PNG as read_png does, but gives the picture at the size `choose`
// picks: pixel (i, j) of the result is pixel (i * w / target_w,
// j * h / target_h) of the file's, the very pixels stretch_blit takes when
// it shrinks the whole picture, so that the result equals reading it whole
// and stretching it.  The rows are decoded one at a time and only the pixels
// taken are kept: the memory held is a row of the file (and libpng's capped
// share) beside the result.  The file may have any size up to PCX_MAX_SIDE a
// side; the result is refused (too_big) beyond PCX_MAX_PIXELS.
PngRead read_png_stretched(PACKFILE* f, const PngSizeChoice& choose, PngImage& out);

// The picture as an import takes it, an 8-bit bitmap and a palette, as
// decode_pcx gives a PCX: a palette PNG's own indices (the bitmap moves out of
// `image`) with its colours; or a true-colour picture matched to `target` from
// entry `first` on (match_rgba_to_palette), with target's colours as its
// palette.  Null when `image` holds no picture or without memory.
BITMAP* png_import_image(PngImage& image, RGB* palette, const RGB* target, int first);

// libpng's own memory (row buffers, the inflate window, its structures) is
// refused beyond this: a PNG within the size limits needs far less.
constexpr size_t PNG_LIBRARY_MEMORY_MAX = 1024 * 1024;

// The most bytes write_png makes of a w x h sprite: the fixed chunks plus
// the image data, stored uncompressed at worst.
size_t png_size_limit(int w, int h);

// Writes the top-left w x h pixels of the 8-bit `source` as an 8-bit indexed
// PNG of exactly that size, with all 256 entries of `palette` (6-bit
// components widened exactly: (c << 2) | (c >> 4)) and index 0 marked fully
// transparent in a tRNS chunk (all other entries opaque).  False on a write
// error or without memory.
bool write_png(PACKFILE* f, BITMAP* source, int w, int h, const RGB* palette);
