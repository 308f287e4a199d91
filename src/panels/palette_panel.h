// The Palette panel (panel 1): red, green and blue sliders with their arrows
// and value boxes, the large display of the current colour, the Swap, Copy
// and Spread buttons, and under them the "More" button of colour work.
#pragma once

#include <allegro.h>

// Positions of the panel's objects that the rest of the palette module reaches.
enum PalettePanelObject {
    PAL_RED_SLIDER = 9,
    PAL_GREEN_SLIDER = 10,
    PAL_BLUE_SLIDER = 11,
    PAL_RED_BOX = 12,
    PAL_GREEN_BOX = 13,
    PAL_BLUE_BOX = 14,
    PAL_COLOR_DISPLAY = 21,
    PAL_SWAP_BUTTON = 22,
    PAL_COPY_BUTTON = 23,
    PAL_SPREAD_BUTTON = 24,
    PAL_MORE_BUTTON = 33,  // under Swap: colour work by index (panels/palette_more.h)
    PAL_OBJECT_COUNT = 34
};

extern DIALOG palette_panel_dialog[];

// Value box of one slider: shows its value and writes the current colour's
// entry when the value changed.  dp: the slider; d1 and d2 remember the value
// and the current colour it last saw.
int rgb_value_proc(int msg, DIALOG* d, int c);
// The large swatch of the current colour with its "Color %3d" label.
int color_display_proc(int msg, DIALOG* d, int c);

// The buttons' operations on edit_palette (palette/palette_ops.h), each made
// visible at once.
void palette_copy(int source, int target);
void palette_swap(int source, int target);
void palette_spread(int source, int target);

// The three palette buttons: a text button, then colour picking for the target.
int palette_copy_proc(int msg, DIALOG* d, int c);
int palette_swap_proc(int msg, DIALOG* d, int c);
int palette_spread_proc(int msg, DIALOG* d, int c);

// Loads the three colour sliders from the current colour's entry without
// redrawing them (after a palette load, so that the Palette panel agrees with
// the new palette when it is next shown).  Writes nothing into the palette.
void load_color_sliders();

// When the Palette panel is on show: redraws the sliders (which redraw their
// value boxes) and the colour display.  The caller hides the pointer.
void redraw_color_controls();
