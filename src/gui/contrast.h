// How well one colour reads on another: the WCAG 2 contrast ratio, taken on
// the 8-bit colours the screen shows for 6-bit palette entries.
#pragma once

#include <allegro.h>

namespace gui {

// Text must stand at least this far from its background to be read at ease.
constexpr double READABLE_CONTRAST = 4.5;

// The 8-bit value shown for a 6-bit component: (c << 2) | (c >> 4).
int widened_component(int c);
// Relative luminance (0 black … 1 white) of a 6-bit palette colour.
double relative_luminance(const RGB& c);
// (L1 + 0.05) / (L2 + 0.05), the lighter over the darker: 1 … 21.
double contrast_ratio(const RGB& a, const RGB& b);

}  // namespace gui
