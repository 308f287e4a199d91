#include "model/ramp_steps.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/document_history.h"
#include "model/model_events.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"

namespace {

void exchange_ramps(RampSet& other) {
    std::swap(ramps.list, other.list);
    note_bank_changed();
}

class RampStep : public DocumentStep {
public:
    explicit RampStep(RampSet other) : other_(std::move(other)) {}
    void undo() override { exchange_ramps(other_); }
    void redo() override { exchange_ramps(other_); }

private:
    RampSet other_;
};

// The palette and the ramps of the other side; the palette is whole (2 KB
// with its twin), the size a palette step holds too.
class RampedPaletteStep : public DocumentStep {
public:
    RampedPaletteStep(const RGB* palette, RampSet other) : other_(std::move(other)) {
        std::copy(palette, palette + PAL_SIZE, palette_);
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    void exchange() {
        PALETTE now;
        std::copy(edit_palette, edit_palette + PAL_SIZE, now);
        set_edit_palette(palette_);
        std::copy(now, now + PAL_SIZE, palette_);
        note_palette_changed();
        if (ramps.list != other_.list) exchange_ramps(other_);
    }

    PALETTE palette_;
    RampSet other_;
};


}  // namespace

size_t ramp_set_bytes(const RampSet& set) {
    size_t bytes = set.list.capacity() * sizeof(Ramp);
    for (const Ramp& r : set.list) bytes += r.entries.capacity();
    return bytes;
}

void begin_ramp_step() { begin_document_step(); }

void record_ramp_step(RampSet before) {
    note_bank_changed();
    const size_t bytes = ramp_set_bytes(before);
    add_document_step<RampStep>(bytes, std::move(before));
}

RampedPaletteChange::RampedPaletteChange() : ramps_before_(ramps) {
    std::copy(edit_palette, edit_palette + PAL_SIZE, palette_before_);
}

RampedPaletteChange::~RampedPaletteChange() {
    const bool palette_changed = std::memcmp(palette_before_, edit_palette, sizeof(PALETTE)) != 0;
    const bool ramps_changed = !(ramps.list == ramps_before_.list);
    if (!palette_changed && !ramps_changed) return;
    if (ramps_changed) note_bank_changed();
    // New colours are settled colours: the interface is matched to them.
    if (palette_changed) notify(&ModelEvents::palette_settled);
    begin_document_step();
    try {
        const size_t bytes = ramp_set_bytes(ramps_before_);
        add_document_step<RampedPaletteStep>(bytes, palette_before_, std::move(ramps_before_));
    } catch (...) {
        // A destructor throws nothing: without memory for the step the change
        // stands and the history before it is gone, as with any step.
        document_history_clear();
    }
}
