// The animation run's links into the sprite bank: START, END and the shown
// frame are bank entries, so they must follow the bank when it changes.
#include "anim/anim.h"

#include "edit/bank.h"

SPRITE_ENTRY* anim_start = nullptr;
SPRITE_ENTRY* anim_end = nullptr;
SPRITE_ENTRY* anim_frame = nullptr;
int anim_direction = 0;

namespace {

// Where a link to a removed entry goes: the entry after it, or the one
// before it at the end of the bank, or nowhere.
SPRITE_ENTRY* neighbour(const SPRITE_ENTRY* entry) { return entry->next ? entry->next : entry->prev; }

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

void anim_entry_removed(SPRITE_ENTRY* entry) {
    if (!entry) return;
    const bool moved_start = anim_start == entry;
    const bool moved_end = anim_end == entry;
    if (moved_start) anim_start = neighbour(entry);
    if (moved_end) anim_end = neighbour(entry);
    if (moved_start || moved_end) anim_compute_direction();
    if (anim_frame == entry) anim_frame = anim_start;
}

// Nothing plays while the bank is emptied (playback keeps the editor to
// itself), so forgetting the run is all there is to do.
void anim_bank_cleared() {
    anim_start = nullptr;
    anim_end = nullptr;
    anim_frame = nullptr;
    anim_direction = 0;
}

// A new picture leaves the run's links as they are.  Only the Anim panel's
// START or END box shows the picture, and that panel redraws its own boxes.
void anim_entry_stored(SPRITE_ENTRY*) {}
