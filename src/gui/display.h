// The displayed palette.  With no graphics driver (tests) the calls only keep
// the palette that would be shown, so that tests can read it back.
#pragma once

#include <allegro.h>

namespace display {

void set_palette(const RGB* pal);       // whole palette, at once (no retrace wait)
void set_color(int index, const RGB& c);
void fade_in(const RGB* target, int speed);  // from what is shown now
void fade_out(int speed);
const RGB* shown_palette();

}  // namespace display
