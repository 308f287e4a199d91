// Unrolling an animation's direction into the order its frames play.
#include "codec/gif_frame_order.h"

std::vector<int> gif_frame_order(int count, GifDirection direction) {
    std::vector<int> order;
    if (count <= 0) return order;
    switch (direction) {
    case GifDirection::forward:
        for (int i = 0; i < count; ++i) order.push_back(i);
        break;
    case GifDirection::reverse:
        for (int i = count - 1; i >= 0; --i) order.push_back(i);
        break;
    case GifDirection::ping_pong:
        for (int i = 0; i < count; ++i) order.push_back(i);
        // Back down to 1: the last frame was just shown, 0 comes with the loop.
        for (int i = count - 2; i >= 1; --i) order.push_back(i);
        break;
    }
    return order;
}
