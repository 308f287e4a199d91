// A message box readable on any palette.  On a palette whose entries are all
// too near one another for any text to read, the box borrows four entries of
// the screen's palette (never the edited palette) for its face, its text, its
// edges and its captions while it is shown, and gives them back when it
// closes: the rest of the screen may change colour meanwhile, the box reads.
#pragma once

#include <allegro.h>

#include "gui/colors.h"

namespace gui {

constexpr int BORROWED_ENTRIES = 4;

class BoxColors {
public:
    BoxColors();
    ~BoxColors();
    BoxColors(const BoxColors&) = delete;
    BoxColors& operator=(const BoxColors&) = delete;
    // Whether the box runs on borrowed entries.
    bool borrowed() const { return borrowed_; }

private:
    void borrow();

    bool borrowed_ = false;
    int entries_[BORROWED_ENTRIES] = {};
    RGB shown_before_[BORROWED_ENTRIES] = {};
    int slots_before_[SLOT_COUNT] = {};
    int inks_before_[TEXT_PAIR_COUNT] = {};
};

// Whether the box's text and captions read on its face in the palette the
// screen shows now.
bool box_reads();

}  // namespace gui
