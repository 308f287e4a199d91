// What the rest of the editor needs from the Misc panel.
#pragma once

extern bool square_bitmap;
// The sprite's size changed: the size sliders and display follow (and redraw
// when the panel shows).  Clears "Square bitmap" when the sides differ.
void misc_size_changed(int width, int height);
// F5 on the Misc panel and everywhere: toggles the previews' double size.
int preview_scale_toggle();
