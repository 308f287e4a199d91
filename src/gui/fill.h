// Filling rectangles of the screen that may be empty: what is left around a
// picture drawn smaller than its place, so that nothing of a larger one stays.
#pragma once

#include <allegro.h>

namespace gui {

// rectfill that draws nothing for an empty rectangle (Allegro's own would
// swap the corners and fill a band that should stay untouched).
inline void fill_if_any(BITMAP* bmp, int x1, int y1, int x2, int y2, int color) {
    if (x2 >= x1 && y2 >= y1) rectfill(bmp, x1, y1, x2, y2, color);
}

// Everything of the place (x1, y1)-(x2, y2) of `bmp` but the w x h rectangle
// at (x, y) within it: above, left of, below and right of the rectangle.
inline void fill_around(BITMAP* bmp, int x1, int y1, int x2, int y2, int x, int y, int w, int h, int color) {
    fill_if_any(bmp, x1, y1, x2, y - 1, color);
    fill_if_any(bmp, x1, y, x - 1, y2, color);
    fill_if_any(bmp, x, y + h, x2, y2, color);
    fill_if_any(bmp, x + w, y, x2, y + h - 1, color);
}

// The same for the whole of `area`.
inline void fill_around(BITMAP* area, int x, int y, int w, int h, int color) {
    fill_around(area, 0, 0, area->w - 1, area->h - 1, x, y, w, h, color);
}

}  // namespace gui
