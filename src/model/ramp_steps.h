// Changes of the ramps as steps of the bank and palette history
// (model/document_history.h): a ramp made or deleted, and a Spread, which
// changes the palette and makes a ramp in one step so that one undo takes
// both back.  A step keeps the whole set of ramps of its other side (a few
// hundred bytes at most).  Each change marks the bank as changed: the ramps
// are saved in its datafile.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "model/ramps.h"

// The bytes a copy of `set` holds besides its own record.
size_t ramp_set_bytes(const RampSet& set);

// Changes the ramps by `change` (called with the global set, answering
// whether it changed anything) as one step.  Answers whether the set changed.
template <class Change>
bool change_ramps(Change&& change);

// For change_ramps: before a change, and after it with the set as it was.
void begin_ramp_step();
void record_ramp_step(RampSet before);

template <class Change>
bool change_ramps(Change&& change) {
    RampSet before = ramps;
    if (!change(ramps)) return false;
    begin_ramp_step();
    record_ramp_step(std::move(before));
    return true;
}

// Around a change of edit_palette that may make a ramp too (a Spread): the
// palette and the ramps as they were are noted, and one step is recorded at
// the end when either changed.  Undo and redo put the whole palette through
// set_edit_palette, as a palette step does.
class RampedPaletteChange {
public:
    RampedPaletteChange();
    ~RampedPaletteChange();
    RampedPaletteChange(const RampedPaletteChange&) = delete;
    RampedPaletteChange& operator=(const RampedPaletteChange&) = delete;

private:
    PALETTE palette_before_;
    RampSet ramps_before_;
};
