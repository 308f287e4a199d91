// The palette the user edits (also the one the screen shows) and the two
// drawing colours: plain state of the model, read by every part of the
// editor.  The changes that others must show go through the two functions
// below, which tell them (model/model_events.h).
#pragma once

#include <allegro.h>

extern PALETTE edit_palette;
extern int current_color;  // left button, 255 at start-up
extern int second_color;   // right button, 0 at start-up

// "No colour": pointing at nothing, or a colour picking that was cancelled.
constexpr int NO_COLOR = -1;

// The whole edited palette becomes `colors` (all four bytes of each entry):
// a palette file, a datafile, a PCX import's "Replace palette".
void set_edit_palette(const RGB* colors);
// current_color becomes `index` (0 … 255; anything else is ignored).
void set_current_color(int index);
