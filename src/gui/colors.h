// The eight interface colour slots.  Widgets name a slot, never a palette index;
// gui_colors says which palette index shows each slot right now.
#pragma once

#include <allegro.h>

namespace gui {

enum Slot {
    SLOT_BLACK = 0,
    SLOT_DARK_GREY = 1,
    SLOT_GREY = 2,
    SLOT_WHITE = 3,
    SLOT_YELLOW = 4,
    SLOT_DARK_BLUE = 5,
    SLOT_BLUE = 6,
    SLOT_LIGHT_BLUE = 7,
    SLOT_COUNT = 8
};

extern int gui_colors[SLOT_COUNT];
extern const RGB gui_color_rgb[SLOT_COUNT];

// Palette index currently showing `slot` (slots outside 0…7 are clamped).
int slot_color(int slot);

}  // namespace gui
