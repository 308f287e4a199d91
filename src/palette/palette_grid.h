// The palette grid of the main screen and the ways the current colour
// changes: the grid, the keypad keys and colour picking.  The colours
// themselves are model/palette.h.
#pragma once

#include <allegro.h>

// The palette grid of the main screen: 16 columns of 16 cells, filled column by
// column, with the two colour swatches above it.
constexpr int GRID_X = 509, GRID_Y = 349;
constexpr int GRID_CELL = 8;
constexpr int GRID_SIZE = 16 * GRID_CELL;

// Makes `index` the current colour: moves the grid marker, and the Palette
// panel's sliders follow (set_current_color).  Never writes a colour, and
// leaves the left swatch to the caller.
void select_color(int index);
// Makes `index` the second colour and refills the right swatch.
void select_second_color(int index);
// Refill the swatch interiors with the two colours.
void fill_current_swatch();
void fill_second_swatch();

// Keypad + and -: step current_color with wrap-around; answer D_USED_CHAR.
int next_color_key();
int previous_color_key();

// Main-screen object 14.  d1 mirrors current_color and d2 second_color.
int palette_grid_proc(int msg, DIALOG* d, int c);
// The grid entry under screen point (mx, my), or NO_COLOR.
int palette_grid_hit(int mx, int my);

// Modal colour picking: the user clicks a grid cell or a sprite pixel.  Returns
// the colour, or NO_COLOR (Esc before any button, or released over nothing).
// `ended_by` (when given) receives 1 when the left button ended it, else 2.
int pick_color(int* ended_by = nullptr);
// Release action of the main screen's pick button (object 27).
void pick_button_action(DIALOG* d, int buttons);
