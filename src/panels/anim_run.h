// What the bank needs from the animation preview.
#pragma once

struct SPRITE_ENTRY;

extern SPRITE_ENTRY* anim_start;
extern SPRITE_ENTRY* anim_end;
extern SPRITE_ENTRY* anim_frame;
// +1 when START lies before END in the bank, -1 after, 0 when either is none
// or both are the same entry.
extern int anim_direction;
// Recomputes anim_direction from the bank's order (after START or END changed).
void anim_compute_direction();

// The bank is about to unlink `entry`: START, END and the shown frame move off it.
void anim_entry_removed(SPRITE_ENTRY* entry);
// The bank was emptied: playback stops, the run and the chosen animation are
// forgotten and the Anim
// panel, when on show, shows it empty.
void anim_bank_cleared();
// `entry` got a new picture: its box (and the preview, when it is the shown
// frame) redraws when the Anim panel shows.
void anim_entry_stored(SPRITE_ENTRY* entry);
