/*
 * Makes a change of the animations undoable by keeping the whole set of the other side.
 * begin_animation_step comes before the change and record_animation_step after it; from then on,
 * undo and redo both swap the kept set with the global one.
 */
#include "model/animation_steps.h"

#include <utility>

#include "model/document_history.h"
#include "model/model_events.h"
#include "model/unsaved_changes.h"

namespace {

class AnimationStep : public DocumentStep {
public:
    explicit AnimationStep(AnimationSet other) : other_(std::move(other)) {}
    void undo() override { exchange_animations(other_); }
    void redo() override { exchange_animations(other_); }

private:
    AnimationSet other_;
};

}  // namespace

size_t animation_set_bytes(const AnimationSet& set) {
    size_t bytes = set.list.capacity() * sizeof(Animation);
    for (const Animation& a : set.list) {
        bytes += a.name.capacity() + a.frames.capacity() * sizeof(AnimationFrame);
        for (const AnimationFrame& f : a.frames) bytes += f.sprite.capacity();
    }
    return bytes;
}

void begin_animation_step() { begin_document_step(); }

bool record_animation_step(AnimationSet before) {
    note_animations_changed();
    notify(&ModelEvents::animations_changed);
    // Measured before the set is moved from, as its size could not be told afterwards.
    const size_t bytes = animation_set_bytes(before);
    return add_document_step<AnimationStep>(bytes, std::move(before));
}

void exchange_animations(AnimationSet& other) {
    // Swapped rather than copied, so a second call brings back what the first took out.
    std::swap(animations.list, other.list);
    note_animations_changed();
    notify(&ModelEvents::animations_changed);
}
