// The steps of the bank in the bank and palette history (model/document_history.h):
// what a store, an insert, a delete and a duplicate keep so that undo and
// redo bring the bank back exactly, entry by entry, with the current entry.
//
// An entry taken out of the bank (a delete done, an insert undone) is kept by
// its step itself, not as a copy: put back, it is the same entry with its
// file_serial, so its properties and the place of the kept objects that
// followed it come back with it (model/kept_objects.h).  Every step holds
// pointers to entries of the bank: the bank and palette history is cleared whenever
// the bank is emptied, and the bank changes in no other way than by steps.
#pragma once

#include <allegro.h>

#include <cstddef>

struct SPRITE_ENTRY;
struct AnimationSet;

// Each record_* takes, besides, the animations as they were before the
// change when it renamed or dropped frames of them (null when it left them
// alone): the step takes them over, and its undo brings them back.

// After a store into `entry`: `picture`, `name` and `file_serial` are what
// the entry held before (the step owns them from now on), `current_before`
// the entry that was current, and `made` whether the store made the entry
// (into an empty bank).  False when no step could be kept; the caller then
// frees `picture` and `name`.
bool record_store_step(SPRITE_ENTRY* entry, BITMAP* picture, char* name, int file_serial,
                       SPRITE_ENTRY* current_before, bool made, AnimationSet* animations_before = nullptr);

// After `entry` was linked into the bank after `before` (null: first), an
// insert or a duplicate, with `current_before` current before it.  The
// current entry now is the one the step brings back going forward.
bool record_insert_step(SPRITE_ENTRY* entry, SPRITE_ENTRY* before, SPRITE_ENTRY* current_before,
                        AnimationSet* animations_before = nullptr);

// After `entry`, which stood after `before` and was current, was unlinked;
// the step owns it from now on.  False when no step could be kept: the caller
// then frees the entry.
bool record_delete_step(SPRITE_ENTRY* entry, SPRITE_ENTRY* before, AnimationSet* animations_before = nullptr);

// What a step holding `entry` costs besides itself: its picture's pixels and
// its name.
size_t entry_bytes(const SPRITE_ENTRY* entry);
