// Single sprites and palettes through files: images of every format of the
// table (codec/image_formats.h) and palette files of every format of theirs
// (codec/palette_formats.h).  Each command reports its own failures to the
// user.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <functional>

#include "codec/image_formats.h"
#include "codec/palette_formats.h"
#include "codec/pcx_codec.h"

// PCX palette handling of an import (the Disk Op cycle button's value): one
// of PcxPaletteMode.
extern int pcx_palette_mode;

// Each command answers true when it did what was asked: the sprite or the
// palette now is what the file holds, or the file was written.  The file then
// counts as the one the sprite or the palette belongs to.  False after a
// failure (reported) or a cancelled import; nothing changed then.  The file
// is noted as it was before an import read it, or as a save left it, so that
// the next save over it can tell whether another program changed it since.
bool import_image_file(const ImageFormatRow& format, const char* path);
bool export_image_file(const ImageFormatRow& format, const char* path);
// An image of the format the file is recognised as (recognise_image_file);
// a file nothing points to is read as a PBM, which tells why it is none.
bool import_sprite_file(const char* path);

// The same for the shipped formats.
bool import_pcx(const char* path);
bool export_pcx(const char* path);

// PNG: any kind imports (a palette image index for index, every other kind
// matched to the edited palette), through the same size question, stretch
// and palette handling as PCX; export writes an 8-bit indexed PNG.
bool import_png(const char* path);
bool export_png(const char* path);

// A palette file of the format it is recognised as (recognise_palette); a
// file nothing points to is read as the raw palette, which tells why it is
// none.  The status line then says how many colours the file gave ("16 of
// 256 colours read"); the entries past them keep their colours.  A save
// writes all 256 entries in the format given, which must have a writer; in
// the raw palette when none is given.
bool load_palette_file(const char* path);
// The colours of the palette file at `path`, of any format the palette
// loader reads, into `colors`: the edited palette's where the file holds
// fewer.  Answers how many the file held, or -1 when it could not be read
// (its box shown).
int read_palette_file_told(const char* path, RGB* colors);
bool save_palette_file_as(const PaletteFormatRow& format, const char* path);
bool save_palette_file(const char* path);

bool load_pbm_sprite(const char* path);
bool save_pbm_sprite(const char* path);

// ---- what the image imports share ------------------------------------------

// The size question for an image of w x h: its own size when it fits the
// canvas, else, after " Stretch ", the stretched size (pcx_stretch_size).
// False when the user answered " Cancel ".
bool choose_import_size(int w, int h, SpriteSize& target);

// The first palette entry a true-colour image is matched from: 1 under
// "Remap colors (not 0)", so that only its transparent pixels become 0, else 0.
int true_color_first_entry();

// An import once its image is at hand: the palette handling chosen by
// pcx_palette_mode (`image`, the caller's, is remapped in place), then the
// image placed into the edited sprite's picture at `target` (stretched when
// that is smaller) as one step of the history.  `alpha`, when given, is the opacity of each
// image colour: under the remapping modes a fully transparent colour becomes
// 0, whatever its red, green and blue.
void place_imported_image(BITMAP* image, const RGB* image_palette, const unsigned char* alpha, SpriteSize target);

// Both steps for an image held whole: false when the user answered
// " Cancel " to the size question; then nothing has changed.
bool import_sprite_image(BITMAP* image, const RGB* image_palette);

// The edited sprite (its picture cut to its size) written to `path`
// by `write` through a temporary file beside it; a failure is told (no memory,
// or message 8 with its reason for a failed write) and leaves any earlier
// file as it was.
bool export_sprite_area(const char* path, const std::function<bool(PACKFILE* f, BITMAP* area)>& write);
