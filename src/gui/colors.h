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

// A slot that text is drawn in, on a slot that is its background.
struct TextPair {
    Slot text;
    Slot background;
};
// Every pair the interface draws text in: labels, captions, the status line
// and the name field on the panel face; file, filter and bank names and the
// value boxes on black; a highlighted row's name on yellow; a message box's
// lines on its grey face, and every button's caption on it.
constexpr int TEXT_PAIR_COUNT = 5;
extern const TextPair TEXT_PAIRS[TEXT_PAIR_COUNT];
// For each pair, the palette index its text is drawn in when the text slot's
// own colour does not read on the background (the matching chose another
// entry), or -1 to draw it in the text slot's colour.
extern int text_inks[TEXT_PAIR_COUNT];

// Palette index to draw text of slot `text` in on slot `background`: the
// pair's own ink when the matching gave it one, else the text slot's colour.
int text_color(int text, int background);

}  // namespace gui
