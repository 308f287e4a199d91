// PCX files besides their check and decoding (codec/pcx_check.h,
// codec/pcx_decode.h): a file read whole into memory for them, the sprite
// written as a file, and what an import does with the image's size and
// palette.  Pure format code: files, bytes and bitmaps in, results with their
// reason out.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <functional>

#include "core/alloc.h"

// What an import does with the image's own palette.  The numbers are those
// the configuration keeps.
enum PcxPaletteMode {
    PCX_LOAD_ONLY = 0,       // "Load only sprite data   ": the pixels as they are
    PCX_REMAP_ALL = 1,       // "Remap all colors        ": each pixel to the nearest colour
    PCX_REMAP_NOT_ZERO = 2,  // "Remap colors (not 0)    ": the same among entries 1 to 255
    PCX_REPLACE_PALETTE = 3  // "Replace palette         ": the image's palette replaces the edited one
};
constexpr int PCX_MODE_COUNT = 4;

// ---- reading ------------------------------------------------------------------------

struct PcxBytes {
    MemoryPtr<> data;
    size_t size = 0;
};

enum class PcxFileRead {
    ok,
    cannot_read,  // missing, unreadable, no regular file, or cut short while read
    bad_length,   // empty, or longer than any PCX the import takes
    no_memory,
};
// A phrase for the command line, such as "the file cannot be read".
const char* pcx_file_read_text(PcxFileRead result);

// The file at `path` whole in memory, so that the bytes decode_pcx decodes are
// the ones check_pcx accepted.  A file longer than PCX_MAX_FILE_BYTES is
// refused before anything is allocated.
PcxFileRead read_pcx_file(const char* path, PcxBytes& out);

// ---- an import --------------------------------------------------------------------

struct SpriteSize {
    int w, h;
};
// The size an image too big for the canvas is stretched to: the longer side
// becomes 128, the other in proportion (rounded down, but at least 1).
SpriteSize pcx_stretch_size(int w, int h);

// For each image colour c from `first` to 255: `first` plus the position of the
// nearest colour among target[first..255]; entries below `first` map to
// themselves.  `progress` (when given) is told each colour before its search.
void build_remap_table(const RGB* image_palette, const RGB* target, int first, unsigned char table[PAL_SIZE],
                       const std::function<void(int color)>& progress = nullptr);
// Every pixel p of `image` becomes table[p].
void apply_remap_table(BITMAP* image, const unsigned char table[PAL_SIZE]);

// ---- writing ------------------------------------------------------------------------

// Writes `image` whole as a 256-colour PCX with `palette` (components above
// 63 written as 63) into f; false on a write error.
bool write_pcx(PACKFILE* f, BITMAP* image, const RGB* palette);
