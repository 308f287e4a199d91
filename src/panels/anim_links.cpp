// The animation run's links into the sprite bank: START, END and the shown
// frame are bank entries, so they must follow the bank when it changes, and
// the Anim panel shows what changed when it is on show.

#include "gui/dialog.h"
#include "gui/input.h"
#include "model/bank.h"
#include "panels/anim_edits.h"
#include "panels/anim_panel.h"
#include "panels/anim_run.h"
#include "panels/playback.h"

SPRITE_ENTRY* anim_start = nullptr;
SPRITE_ENTRY* anim_end = nullptr;
SPRITE_ENTRY* anim_frame = nullptr;
int anim_direction = 0;

namespace {

// Where a link to a removed entry goes: the entry after it, or the one
// before it at the end of the bank, or nowhere.
SPRITE_ENTRY* neighbour(const SPRITE_ENTRY* entry) { return entry->next ? entry->next : entry->prev; }

void show_changes(bool start_box, bool end_box, bool preview) {
    if (!anim_panel_shown() || !(start_box || end_box || preview)) return;
    input::wait_retrace();
    gui::PointerHidden hidden;
    if (preview) anim_draw_preview();
    if (end_box) anim_draw_end_box();
    if (start_box) anim_draw_start_box();
}

}  // namespace

void anim_compute_direction() {
    anim_direction = 0;
    if (!anim_start || !anim_end || anim_start == anim_end) return;
    // Whichever of the two is met first in bank order comes first.
    for (const SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) {
        if (e == anim_start) {
            anim_direction = 1;
            return;
        }
        if (e == anim_end) {
            anim_direction = -1;
            return;
        }
    }
}

// The entry is still linked and its picture still there, so everything is
// moved first and the panel redrawn once, showing only entries that stay.
void anim_entry_removed(SPRITE_ENTRY* entry) {
    if (!entry) return;
    const bool moved_start = anim_start == entry;
    const bool moved_end = anim_end == entry;
    if (moved_start) anim_start = neighbour(entry);
    if (moved_end) anim_end = neighbour(entry);
    if (moved_start || moved_end) anim_compute_direction();
    const bool moved_frame = anim_frame == entry;
    if (moved_frame) anim_frame = anim_start;
    show_changes(moved_start, moved_end, moved_start || moved_end || moved_frame);
}

void anim_bank_cleared() {
    if (anim_playing) anim_stop_playback();
    anim_start = nullptr;
    anim_end = nullptr;
    anim_frame = nullptr;
    anim_direction = 0;
    anim_phase = ANIM_FORWARD;
    // An animation of the same name in the next bank is another one: Play
    // plays the run again until one is chosen.
    anim_chosen.clear();
    show_changes(true, true, true);
}

// The shown frame follows its new picture too, not only the boxes.
void anim_entry_stored(SPRITE_ENTRY* entry) {
    if (!entry) return;
    show_changes(entry == anim_start, entry == anim_end, entry == anim_frame);
}
