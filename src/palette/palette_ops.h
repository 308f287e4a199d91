// Operations on pairs of palette entries: the maths of Copy, Swap and Spread.
// The Palette panel's buttons apply them (panels/palette_panel.h).
#pragma once

#include <allegro.h>

// Red, green and blue of entry `source` onto entry `target` (filler untouched).
void copy_entry(RGB* palette, int source, int target);
// Exchanges red, green and blue of two entries.
void swap_entries(RGB* palette, int a, int b);
// An even gradient over the entries strictly between a and b, from the lower
// index to the higher one, in 16.16 fixed point; a and b themselves are kept.
void spread_colors(RGB* palette, int a, int b);
