// The choice of palette entries for the interface slots and text inks that
// keeps every text readable on its background whatever the palette holds.
#pragma once

#include <allegro.h>

#include "gui/colors.h"

struct SlotChoice {
    int slots[gui::SLOT_COUNT];       // palette index of each slot
    int inks[gui::TEXT_PAIR_COUNT];   // as gui::text_inks: -1 for the text slot's own colour
    double lowest;                    // the lowest contrast of any text pair so chosen
};

// Each slot takes the entry nearest to its reference colour, as long as every
// text pair (gui::TEXT_PAIRS) reads at gui::READABLE_CONTRAST or better.
// Where one would not, and the palette holds two entries that far apart:
// a background with no entry that reads on it moves to the nearest entry that
// has one, white moves to the nearest entry that reads on the panel face and
// on black, and a pair that still does not read takes as its ink the entry
// nearest to its text's reference among those that read on its background.
// Where the palette holds no such two entries, each pair takes the entry that
// stands out most from its background.
SlotChoice choose_readable_slots(const RGB* palette);
