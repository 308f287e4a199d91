// The steps of the palette in the bank and palette history
// (model/document_history.h): one drag of a slider, one click or hold of an
// arrow, a Copy, Swap or Spread, a palette file loaded and an import that
// replaced the palette are each one step.  A step keeps the entries that
// changed, before and after.
#pragma once

#include <allegro.h>

// Around a change of edit_palette: the palette as it was is noted when the
// change begins, and the step is recorded when it ends, if any entry changed.
// Changes made while another is open belong to the outer one, so a drag that
// writes the colour at every move of the slider is one step.
// The end of the outermost change tells the listeners the palette settled.
class PaletteChange {
public:
    PaletteChange();
    ~PaletteChange();
    PaletteChange(const PaletteChange&) = delete;
    PaletteChange& operator=(const PaletteChange&) = delete;

private:
    bool open_;
};

// Whether a PaletteChange is open now.
bool palette_change_open();
