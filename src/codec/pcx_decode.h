// Decoding PCX images held in memory, once check_pcx has accepted them:
// 256-colour images by Allegro's own loader, black-and-white ones (one plane
// of 1 bit) and true-colour ones (three planes, or four with alpha, into
// RGBA) here.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "codec/rgba_image.h"

// A true-colour PCX as an RGBA picture (alpha 255 unless a fourth plane gives
// it); false when check_pcx refuses the file, when it is an image of palette
// indices or black and white instead, or without memory.
bool decode_pcx_rgba(const unsigned char* data, size_t size, RgbaImage& out);

// Any PCX the check accepts as an 8-bit bitmap with its palette.  A 256-colour
// image keeps its pixel values, and `palette` receives its 256 colours (6-bit;
// entries a file without a 256-colour palette does not give are black).  A
// black-and-white image has the pixel values 0 (white) and 1 (black), and
// `palette` white at 0 and black everywhere else.  A
// true-colour image has no palette of its own: its pixels are matched to
// `target` from entry `first` on (match_rgba_to_palette), and `palette`
// receives target's colours, so that a palette handling meant for the image's
// palette finds the image already in target's.  Null when refused or without
// memory.
BITMAP* decode_pcx(const unsigned char* data, size_t size, RGB* palette, const RGB* target, int first);
