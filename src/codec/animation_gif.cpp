#include "codec/animation_gif.h"

#include <algorithm>

#include "codec/gif_frame_order.h"
#include "model/outside_names.h"

namespace {

GifDirection gif_direction(AnimationDirection d) {
    switch (d) {
    case AnimationDirection::reverse: return GifDirection::reverse;
    case AnimationDirection::ping_pong: return GifDirection::ping_pong;
    case AnimationDirection::forward: break;
    }
    return GifDirection::forward;
}

}  // namespace

GifAnimation animation_as_gif(const Animation& animation, const std::vector<BITMAP*>& pictures,
                              const RGB* palette, bool transparent_zero, int scale) {
    GifAnimation gif;
    gif.palette = palette;
    gif.transparent_zero = transparent_zero;
    gif.loops = animation.loop;
    gif.scale = scale;
    const int count = static_cast<int>(std::min(pictures.size(), animation.frames.size()));
    for (const int i : gif_frame_order(count, gif_direction(animation.direction))) {
        const size_t at = static_cast<size_t>(i);
        gif.frames.push_back({pictures[at], animation.frames[at].duration});
    }
    return gif;
}

bool find_animation_pictures(const SpriteBank& bank, const Animation& animation, std::vector<BITMAP*>& out,
                             size_t& missing) {
    const std::vector<SPRITE_ENTRY*> sprites = bank.sprites();
    NameRegister taken;
    outside_names(sprites, taken);
    out.clear();
    for (size_t i = 0; i < animation.frames.size(); ++i) {
        const size_t owner = taken.owner(animation.frames[i].sprite);
        if (owner == NameRegister::NO_OWNER) {
            missing = i;
            return false;
        }
        out.push_back(sprites[owner]->bitmap);
    }
    return true;
}

const Animation* animation_for_file(const AnimationSet& set, const std::string& base) {
    if (const Animation* exact = find_animation(set, base)) return exact;
    const Animation* found = nullptr;
    for (const Animation& a : set.list) {
        if (folded_name(a.name) != folded_name(base)) continue;
        if (found) return nullptr;  // WALK and walk: the name chooses neither
        found = &a;
    }
    if (found) return found;
    return set.list.size() == 1 ? &set.list.front() : nullptr;
}
