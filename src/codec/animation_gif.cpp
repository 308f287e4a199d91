#include "codec/animation_gif.h"

#include <algorithm>

#include "codec/gif_frame_order.h"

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
