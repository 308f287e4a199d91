// The onion skin's frames: by the animation that holds the current sprite, or
// by the bank's order.
#include "model/onion_frames.h"

#include <algorithm>
#include <string>

#include "model/outside_names.h"

namespace {

// The first animation holding `name`, and the place of its first frame there.
struct Place {
    const Animation* animation = nullptr;
    int frame = 0;
};

Place place_in_animations(const AnimationSet& set, const std::string& name) {
    for (const Animation& a : set.list) {
        const auto it = std::find_if(a.frames.begin(), a.frames.end(),
                                     [&](const AnimationFrame& f) { return same_sprite_name(f.sprite, name); });
        if (it != a.frames.end()) return {&a, static_cast<int>(it - a.frames.begin())};
    }
    return {};
}

// Animation frames by their sprite's outside name: the current sprite's own
// frames show nothing, being what the canvas shows.
// A new frame stands after the current one (`back` 1): the current sprite's
// frame is then the nearest before it, and shown.
OnionFrames from_animation(const Place& at, const std::vector<SPRITE_ENTRY*>& sprites, const NameRegister& names,
                           const SPRITE_ENTRY* current, int reach, bool new_frame) {
    OnionFrames out;
    const auto& frames = at.animation->frames;
    const SPRITE_ENTRY* on_canvas = new_frame ? nullptr : current;
    const int back = new_frame ? 1 : 0;
    auto picture = [&](int i) -> const BITMAP* {
        const size_t owner = names.owner(frames[static_cast<size_t>(i)].sprite);
        if (owner == NameRegister::NO_OWNER || sprites[owner] == on_canvas) return nullptr;
        return sprites[owner]->bitmap;
    };
    for (int k = 1; k <= reach; ++k) {
        if (at.frame - k + back >= 0) out.before.push_back(picture(at.frame - k + back));
        if (at.frame + k < static_cast<int>(frames.size())) out.after.push_back(picture(at.frame + k));
    }
    return out;
}

OnionFrames from_bank(const SPRITE_ENTRY* current, int reach, bool new_frame) {
    OnionFrames out;
    const SPRITE_ENTRY* back = new_frame ? current : current->prev;
    const SPRITE_ENTRY* forth = current->next;
    for (int k = 1; k <= reach; ++k) {
        if (back) {
            out.before.push_back(back->bitmap);
            back = back->prev;
        }
        if (forth) {
            out.after.push_back(forth->bitmap);
            forth = forth->next;
        }
    }
    return out;
}

}  // namespace

OnionFrames onion_frames(const SpriteBank& bank, const AnimationSet& set, int reach, bool new_frame) {
    reach = std::clamp(reach, MIN_ONION_REACH, MAX_ONION_REACH);
    const SPRITE_ENTRY* current = bank.current_sprite;
    if (!current) return {};
    // An empty current entry is where the new frame will be stored (Ins, then
    // Put): the frames around it are the new frame's.
    new_frame = new_frame && current->bitmap;
    if (current->bitmap && !set.list.empty()) {
        const std::vector<SPRITE_ENTRY*> sprites = bank.sprites();
        NameRegister names;
        const std::vector<std::string> outside = outside_names(sprites, names);
        const size_t own = static_cast<size_t>(std::find(sprites.begin(), sprites.end(), current) - sprites.begin());
        const Place at = place_in_animations(set, outside[own]);
        if (at.animation) return from_animation(at, sprites, names, current, reach, new_frame);
    }
    return from_bank(current, reach, new_frame);
}
