#include "panels/anim_edits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/animation_names.h"
#include "model/animation_steps.h"
#include "model/bank.h"
#include "panels/anim_panel.h"
#include "panels/anim_run.h"
#include "panels/playback.h"

std::string anim_chosen;

const char* const ANIM_NO_NAME = "Give the animation a name first";
const char* const ANIM_NAME_TAKEN = "An animation of that name exists already";
const char* const ANIM_NO_RUN = "Set START and END first";
const char* const ANIM_UNNAMED_SPRITE = "A sprite must be named to join an animation";
const char* const ANIM_BAD_DURATION = "A duration is a whole number of ms from 1 to 65535";
const char* const ANIM_NONE_CHOSEN = "Choose an animation first";

namespace {

// The run's entries from START to END in the order playback walks them.
std::vector<SPRITE_ENTRY*> run_entries() {
    std::vector<SPRITE_ENTRY*> run;
    for (SPRITE_ENTRY* e = anim_start; e;) {
        run.push_back(e);
        if (e == anim_end || anim_direction == 0) break;
        SPRITE_ENTRY* next = anim_step_forward(e, anim_direction);
        if (next == e) break;
        e = next;
    }
    return run;
}

std::string name_refusal(const std::string& name) {
    if (name.empty()) return ANIM_NO_NAME;
    if (find_animation(animations, name)) return ANIM_NAME_TAKEN;
    return "";
}

// Applies `edit` to the animation `name` as one step.
template <class Edit>
std::string edit_animation(const std::string& name, Edit&& edit) {
    if (!find_animation(animations, name)) return ANIM_NONE_CHOSEN;
    change_animations([&](AnimationSet& set) { edit(*find_animation(set, name)); });
    return "";
}

}  // namespace

const Animation* anim_chosen_animation() {
    return anim_chosen.empty() ? nullptr : find_animation(animations, anim_chosen);
}

void anim_animations_changed() {
    if (!anim_chosen.empty() && !find_animation(animations, anim_chosen)) anim_chosen.clear();
}

int anim_default_duration() {
    const int fps = anim_fps > 0 ? anim_fps : ANIM_FPS_START;
    return static_cast<int>(std::lround(1000.0 / fps));
}

std::string anim_make_from_run(const std::string& name) {
    const std::string refusal = name_refusal(name);
    if (!refusal.empty()) return refusal;
    if (!anim_start || !anim_end) return ANIM_NO_RUN;
    Animation made;
    made.name = name;
    made.direction = anim_ping_pong_on() ? AnimationDirection::ping_pong : AnimationDirection::forward;
    made.loop = anim_loop_on();
    int place = 0;
    for (SPRITE_ENTRY* e : run_entries()) {
        ++place;
        const std::string sprite = outside_name(sprite_bank, e);
        if (sprite.empty()) {
            char text[96];
            std::snprintf(text, sizeof text, "%s (frame %d is not)", ANIM_UNNAMED_SPRITE, place);
            return text;
        }
        made.frames.push_back({sprite, anim_default_duration()});
    }
    change_animations([&](AnimationSet& set) { set.list.push_back(made); });
    anim_chosen = name;
    return "";
}

std::string anim_rename(const std::string& from, const std::string& to) {
    if (!find_animation(animations, from)) return ANIM_NONE_CHOSEN;
    if (from == to) return "";
    const std::string refusal = name_refusal(to);
    if (!refusal.empty()) return refusal;
    // The change tells that `from` is gone, which would forget the choice.
    const bool was_chosen = anim_chosen == from;
    edit_animation(from, [&](Animation& a) { a.name = to; });
    if (was_chosen) anim_chosen = to;
    return "";
}

std::string anim_delete(const std::string& name) {
    if (!find_animation(animations, name)) return ANIM_NONE_CHOSEN;
    change_animations([&](AnimationSet& set) {
        set.list.erase(set.list.begin() + (find_animation(set, name) - set.list.data()));
    });
    anim_animations_changed();
    return "";
}

std::string anim_set_duration(const std::string& name, int frame, const std::string& typed) {
    const Animation* a = find_animation(animations, name);
    if (!a) return ANIM_NONE_CHOSEN;
    if (frame < 0 || frame >= static_cast<int>(a->frames.size())) return "";
    char* end = nullptr;
    const long ms = typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos
                        ? 0
                        : std::strtol(typed.c_str(), &end, 10);
    if (ms < MIN_FRAME_DURATION || ms > MAX_FRAME_DURATION || typed.size() > 5) return ANIM_BAD_DURATION;
    if (a->frames[frame].duration == ms) return "";
    return edit_animation(name, [&](Animation& x) { x.frames[frame].duration = static_cast<int>(ms); });
}

std::string anim_set_direction(const std::string& name, AnimationDirection direction) {
    const Animation* a = find_animation(animations, name);
    if (a && a->direction == direction) return "";
    return edit_animation(name, [&](Animation& x) { x.direction = direction; });
}

std::string anim_set_loop(const std::string& name, bool loop) {
    const Animation* a = find_animation(animations, name);
    if (a && a->loop == loop) return "";
    return edit_animation(name, [&](Animation& x) { x.loop = loop; });
}
