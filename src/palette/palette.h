// The edited palette (also the displayed one) and the two drawing colours.
#pragma once

#include <allegro.h>

extern PALETTE edit_palette;
extern int current_color;  // left button, 255 at start-up
extern int second_color;   // right button, 0 at start-up

// Keypad + and -: step current_color with wrap-around; answer D_USED_CHAR.
int next_color_key();
int previous_color_key();
