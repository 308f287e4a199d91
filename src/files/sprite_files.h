// Single sprites and palettes through files: PCX images, Xlib PBM images and
// raw palette files.  Each command reports its own failures to the user.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "codec/pcx_codec.h"

// PCX palette handling of an import (the Disk Op cycle button's value): one
// of PcxPaletteMode.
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
