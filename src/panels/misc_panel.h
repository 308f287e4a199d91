// The Misc panel (panel 3): the sprite's size with its sliders, "Square
// bitmap", "Stretch to new size", the previews' scale and the free memory; and
// what the rest of the editor needs from it.
#pragma once

#include <allegro.h>

extern bool square_bitmap;

// What the size display and the size sliders show: the tentative size and the
// slider values (size − 8, at least 0).  The slider objects' values are kept
// equal to width_slider and height_slider.
struct MiscSizeState {
    int tentative_w, tentative_h;
    int width_slider, height_slider;
};
extern MiscSizeState misc_size;

// The sprite's size changed: the size sliders and display follow (and redraw
// when the panel shows).  Clears "Square bitmap" when the sides differ.
void misc_size_changed(int width, int height);
// F5 on the Misc panel and everywhere: toggles the previews' double size.
int preview_scale_toggle();

// ---- the panel's dialog ----------------------------------------------------

enum MiscPanelObject {
    MISC_SIZE_DISPLAY = 4,
    MISC_WIDTH_SLIDER = 9,
    MISC_HEIGHT_SLIDER = 10,
    MISC_WIDTH_INC = 11,
    MISC_HEIGHT_INC = 12,
    MISC_WIDTH_DEC = 13,
    MISC_HEIGHT_DEC = 14,
    MISC_SQUARE_BOX = 15,
    MISC_STRETCH_BOX = 16,  // its flags word is the stored "Stretch to new size"
    MISC_ASPECT_BOX = 17,
    MISC_PHYSICAL_MEMORY = 21,
    MISC_VIRTUAL_MEMORY = 22,
    MISC_OBJECT_COUNT = 32
};

extern DIALOG misc_panel_dialog[];

// A slider value v stands for the size v + 8.
constexpr int MISC_SLIDER_OFFSET = 8;
// The slider value that shows `size`: sizes below 8 put the knob at its end.
int misc_slider_value(int size);

// "Stretch to new size": the check box's own selected flag.
bool stretch_on_resize();
void set_stretch_on_resize(bool on);

// Whether the Misc panel is the one on show.
bool misc_panel_shown();

// Size display (object 4): what its next MSG_DRAW means.
enum SizeDisplayState { SIZE_SHOW, SIZE_TRACK, SIZE_MUTE, SIZE_APPLY, SIZE_REFRESH };
extern SizeDisplayState size_display_state;
// Draws the size display once in `state`, then restores the state it had.
void draw_size_display(SizeDisplayState state);

// Widgets of the panel.
int size_display_proc(int msg, DIALOG* d, int c);
// The size sliders and their arrows: the toolkit's, and one resize when the
// button is released with the value changed.
int size_slider_proc(int msg, DIALOG* d, int c);
int size_arrow_inc_proc(int msg, DIALOG* d, int c);
int size_arrow_dec_proc(int msg, DIALOG* d, int c);
int square_bitmap_proc(int msg, DIALOG* d, int c);
int preview_aspect_proc(int msg, DIALOG* d, int c);
