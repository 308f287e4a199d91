// Single sprites and palettes through files: PCX images, Xlib PBM images and
// raw palette files.  Each command reports its own failures to the user.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/alloc.h"

// PCX palette handling of an import (the Disk Op cycle button's value).
enum PcxPaletteMode {
    PCX_LOAD_ONLY = 0,       // "Load only sprite data   "
    PCX_REMAP_ALL = 1,       // "Remap all colors        "
    PCX_REMAP_NOT_ZERO = 2,  // "Remap colors (not 0)    "
    PCX_REPLACE_PALETTE = 3  // "Replace palette         "
};
extern int pcx_palette_mode;

// Each command answers true when it did what was asked: the sprite or the
// palette now is what the file holds, or the file was written.  The file then
// counts as the one the sprite or the palette belongs to.  False after a
// failure (reported) or a cancelled import; nothing changed then.
bool import_pcx(const char* path);
bool export_pcx(const char* path);

bool load_palette_file(const char* path);
bool save_palette_file(const char* path);

bool load_pbm_sprite(const char* path);
bool save_pbm_sprite(const char* path);

// ---- PCX, the parts behind the commands ------------------------------------

struct SpriteSize {
    int w, h;
};
// The size an image too big for the canvas is stretched to: the longer side
// becomes 128, the other in proportion (rounded down, but at least 1).
SpriteSize pcx_stretch_size(int w, int h);

// Decodes a PCX held in memory, after check_pcx has accepted it (decode_pcx).
// `palette` receives a 256-colour image's colours (6-bit); entries a file
// without a 256-colour palette does not give are black.  A true-colour image
// comes matched to edit_palette (from entry 1 on with PCX_REMAP_NOT_ZERO, so
// that only its transparent pixels become 0, else from 0), with a copy of
// edit_palette as its palette.  Null when refused.
BITMAP* read_pcx(const unsigned char* data, size_t size, RGB* palette);

// The import after loading: the size question, the palette handling chosen by
// pcx_palette_mode, and the placing into work_bitmap as one step of the
// history.  `image` stays the caller's (its pixels are remapped in place).
// False when the user answered " Cancel ": then nothing has changed.
bool import_pcx_image(BITMAP* image, const RGB* image_palette);

// For each image colour c from `first` to 255: `first` plus the position of the
// nearest colour among target[first..255]; entries below `first` map to
// themselves.  `progress` (when given) is told each colour before its search.
void build_remap_table(const RGB* image_palette, const RGB* target, int first, unsigned char table[PAL_SIZE],
                       const std::function<void(int color)>& progress = nullptr);
// Every pixel p of `image` becomes table[p].
void apply_remap_table(BITMAP* image, const unsigned char table[PAL_SIZE]);

// Writes `image` whole as a PCX with `palette` into f; false on a write error.
bool write_pcx(PACKFILE* f, BITMAP* image, const RGB* palette);

// ---- Palette files ----------------------------------------------------------

constexpr int PALETTE_FILE_SIZE = PAL_SIZE * 3;

// Reads the 768 bytes of a palette file into red, green and blue of `palette`
// (fillers untouched).  False, with `palette` unchanged, when the stream ends
// early.  A file with any component above 63 was written with 8-bit
// components; all of them are then scaled down to 6 bits.
bool read_palette(PACKFILE* f, RGB* palette);
bool write_palette(PACKFILE* f, const RGB* palette);

// ---- Xlib PBM files ---------------------------------------------------------

enum class PbmRead {
    ok,
    bad_file,   // "Error reading file": no variant fits, empty image, or cut short
    too_big,    // "Sprite size too big"
    no_memory,  // "Not enough memory to complete operation"
};

// Reads a PBM of either variant from f, whose whole length is `file_size`
// bytes (the variant is told by it).  On success `image` holds the 4 b x h
// picture.
PbmRead read_pbm(PACKFILE* f, uint64_t file_size, BitmapPtr& image);
// Writes the top-left w x h pixels of `source` (1 to 128 each) as a PBM: the
// "tc" variant with one-byte header fields, else the 16-bit ("djgpp") one.
bool write_pbm(PACKFILE* f, BITMAP* source, int w, int h, bool one_byte_header);
