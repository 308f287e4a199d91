// What the rest of the editor needs from the Misc panel.
#pragma once

extern bool square_bitmap;

// What the size display and the size sliders show: the tentative size and the
// slider values (size − 8).  The Misc panel reads it when it starts and draws.
struct MISC_SIZE_STATE {
    int tentative_w, tentative_h;
    int width_slider, height_slider;
};
extern MISC_SIZE_STATE misc_size;

// The sprite's size changed: the size sliders and display follow (and redraw
// when the panel shows).  Clears "Square bitmap" when the sides differ.
void misc_size_changed(int width, int height);
// F5 on the Misc panel and everywhere: toggles the previews' double size.
int preview_scale_toggle();
