// A change of the palette as one step: the changed entries' span, before and
// after, with undo and redo putting either side in place as the change did.
#include "model/palette_steps.h"

#include <algorithm>
#include <cstring>

#include "model/document_history.h"
#include "model/model_events.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"

namespace {

struct PaletteChanges {
    bool open = false;
    PALETTE before;
};

PaletteChanges changes;

bool same_entry(const RGB& a, const RGB& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.filler == b.filler;
}

// Entries first … last (inclusive), as they were and as they are, with room
// for the whole palette on each side (2 KB a step, which keeps every step one
// allocation of one size).
class PaletteStep : public DocumentStep {
public:
    PaletteStep(const RGB* before, int first, int last) : first_(first), count_(last - first + 1) {
        std::copy(before + first, before + last + 1, before_);
        std::copy(edit_palette + first, edit_palette + last + 1, after_);
    }
    void undo() override { put(before_); }
    void redo() override { put(after_); }

private:
    // The whole palette goes through set_edit_palette, which tells the
    // display, the sliders and the colour display, as a load does.
    void put(const RGB* side) {
        PALETTE colors;
        std::copy(edit_palette, edit_palette + PAL_SIZE, colors);
        std::copy(side, side + count_, colors + first_);
        set_edit_palette(colors);
        note_palette_changed();
    }

    int first_, count_;
    RGB before_[PAL_SIZE];
    RGB after_[PAL_SIZE];
};

void record_palette_step() {
    int first = 0, last = PAL_SIZE - 1;
    while (first < PAL_SIZE && same_entry(changes.before[first], edit_palette[first])) ++first;
    if (first == PAL_SIZE) return;
    while (same_entry(changes.before[last], edit_palette[last])) --last;
    begin_document_step();
    add_document_step<PaletteStep>(0, changes.before, first, last);
}

}  // namespace

PaletteChange::PaletteChange() : open_(!changes.open) {
    if (!open_) return;
    changes.open = true;
    std::copy(edit_palette, edit_palette + PAL_SIZE, changes.before);
}

PaletteChange::~PaletteChange() {
    if (!open_) return;
    changes.open = false;
    record_palette_step();
    notify(&ModelEvents::palette_settled);
}

bool palette_change_open() { return changes.open; }
