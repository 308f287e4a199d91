// The stored animations as the Anim panel works on them: the one chosen to
// play, and the edits its pop-up makes.  Each edit is one step of the
// bank and palette history (model/animation_steps.h) or, when it cannot be made,
// changes nothing and answers the message that says why.
#pragma once

#include <string>

#include "model/animations.h"

// The animation Play plays, by name; "" plays the run START … END at the
// panel's speed.  An animation that goes (deleted, an undo) leaves it "".
extern std::string anim_chosen;
const Animation* anim_chosen_animation();
// The animations changed (model_events): a chosen one that is gone is forgotten.
void anim_animations_changed();

// The frames' time when an animation is made: one tick of the panel's speed.
int anim_default_duration();

// The messages of the edits that cannot be made.
extern const char* const ANIM_NO_NAME;         // "Give the animation a name first"
extern const char* const ANIM_NAME_TAKEN;      // "An animation of that name exists already"
extern const char* const ANIM_NO_RUN;          // "Set START and END first"
extern const char* const ANIM_UNNAMED_SPRITE;  // "A sprite must be named to join an animation"
extern const char* const ANIM_BAD_DURATION;    // "A duration is a whole number of ms from 1 to 65535"
extern const char* const ANIM_NONE_CHOSEN;     // "Choose an animation first"

// Each answers "" when done.
// A new animation `name` of the run START … END in bank order as the run
// plays it, every frame anim_default_duration() ms, "Ping pong" and "Loop" of
// the panel as its direction and loop; it becomes the chosen one.
std::string anim_make_from_run(const std::string& name);
std::string anim_rename(const std::string& from, const std::string& to);
std::string anim_delete(const std::string& name);
// `typed`: the duration as typed, in ms.
std::string anim_set_duration(const std::string& name, int frame, const std::string& typed);
std::string anim_set_direction(const std::string& name, AnimationDirection direction);
std::string anim_set_loop(const std::string& name, bool loop);
