// The palette the user edits (also the one the screen shows) and the two
// drawing colours: plain state of the model, read and written by every part
// of the editor.
#pragma once

#include <allegro.h>

extern PALETTE edit_palette;
extern int current_color;  // left button, 255 at start-up
extern int second_color;   // right button, 0 at start-up

// "No colour": pointing at nothing, or a colour picking that was cancelled.
constexpr int NO_COLOR = -1;
