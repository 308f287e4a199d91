// Changes of the animations as steps of the bank and palette history
// (model/document_history.h): making, renaming and deleting an animation,
// a frame's duration, the direction and the loop.  A step keeps the whole
// set of animations of its other side: they are a few names and numbers,
// and a whole set brought back cannot come back half changed.
#pragma once

#include <cstddef>

#include "model/animations.h"

// The bytes a copy of `set` holds besides its own record.
size_t animation_set_bytes(const AnimationSet& set);

// Changes the animations by `change` (called with the global set) as one
// step: the history drops its steps forward first, and the bank is marked
// as changed.  False when there was no memory for the step (the change
// stands, the history before it is gone).
template <class Change>
bool change_animations(Change&& change);

// For change_animations: before a change, and after it with the set as it was.
void begin_animation_step();
bool record_animation_step(AnimationSet before);

template <class Change>
bool change_animations(Change&& change) {
    begin_animation_step();
    AnimationSet before = animations;
    change(animations);
    return record_animation_step(std::move(before));
}

// The undo or redo of a step of the animations swaps them with its copy;
// a bank step that renamed or dropped frames (bank_steps) does the same.
// Each tells the animations' listener (model_events) and the unsaved mark.
void exchange_animations(AnimationSet& other);
