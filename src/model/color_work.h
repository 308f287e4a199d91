// Colour work by index: replacing one entry by another in the pixels, and
// changing the palette's order or the palette itself with every picture
// following.  Each is one step of a history and answers how many pixels it
// changed (in the pictures shown now: the bank, the edited sprite, the spare
// and the clipboard; the states the histories hold follow unseen).
//
// Moving entries together with their pixels acts on every picture that
// shares the palette, or the rest would change how they look: the bank, the
// edited sprite and the spare with every state their histories can bring
// back, the clipboard, and the pictures the bank and palette history holds.  Their
// undo puts the order back the same way, so it is exact whatever was done
// to the spare meanwhile.
#pragma once

#include <allegro.h>

#include "model/index_tables.h"

// Entry `a` by entry `b` in the edited sprite's selection (`whole`: the whole
// sprite), as one step of its history.
long replace_in_sprite(int a, int b, bool whole);
// Entry `a` by entry `b` in every picture that shares the palette, as one
// step of the bank and palette history.
long replace_in_bank(int a, int b);
// Entries a and b change places, their pixels with them.
long swap_entries_with_pixels(int a, int b);
// The run first … last moves to start at `to`, the entries between shifting,
// their pixels with them.  Answers -1, changing nothing, for a run or place
// off the palette.
long move_entries_with_pixels(int first, int last, int to);
// The palette becomes `colors` and every picture that shares it moves to its
// nearest colours (entry 0, the transparent colour, stays 0).
long remap_to_palette(const RGB* colors);
