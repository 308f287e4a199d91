// The Palette panel's "More" button, under Swap, and its pop-up of colour
// work by index (model/color_work.h): colour A (the current colour, left
// button) replaced by colour B (the second colour, right button) over the
// selection, the sprite or the bank; A and B swapped with their pixels; the
// run A … B moved, with its pixels, to start at a place typed; and "Remap
// to..." a palette file typed by name.  Each action is one step of the
// history, closes the pop-up and tells on the status line how many pixels
// it changed.
#pragma once

#include <allegro.h>

// The "More" button's object procedure.
int palette_more_proc(int msg, DIALOG* d, int c);

// Runs the pop-up until an action, Esc or "Close".
void palette_more_popup();

// Positions of the pop-up's objects that tests reach.
enum PaletteMoreObject {
    MORE_FRAME = 0,
    MORE_COLORS = 3,
    MORE_REPLACE_SELECTION = 4,
    MORE_REPLACE_SPRITE = 5,
    MORE_REPLACE_BANK = 6,
    MORE_SWAP = 7,
    MORE_MOVE = 8,
    MORE_PLACE_FIELD = 10,
    MORE_FILE_FIELD = 12,
    MORE_REMAP = 13,
    MORE_CLOSE = 14,
    MORE_OBJECT_COUNT = 15
};
extern DIALOG palette_more_dialog[];
