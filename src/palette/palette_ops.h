// Operations on pairs of palette entries: the maths of Copy, Swap and Spread,
// and the actions that apply them to the edited palette and the display.
#pragma once

#include <allegro.h>

// Red, green and blue of entry `source` onto entry `target` (filler untouched).
void copy_entry(RGB* palette, int source, int target);
// Exchanges red, green and blue of two entries.
void swap_entries(RGB* palette, int a, int b);
// An even gradient over the entries strictly between a and b, from the lower
// index to the higher one, in 16.16 fixed point; a and b themselves are kept.
void spread_colors(RGB* palette, int a, int b);

// The buttons' operations on edit_palette, each made visible at once.
void palette_copy(int source, int target);
void palette_swap(int source, int target);
void palette_spread(int source, int target);
