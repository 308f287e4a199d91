// The order an animation's frames play in, unrolled for a GIF.
#include <gtest/gtest.h>

#include <vector>

#include "codec/gif_frame_order.h"

namespace {

TEST(GifFrameOrder, EachDirectionUnrolled) {
    using D = GifDirection;
    struct Case {
        int count;
        D direction;
        std::vector<int> order;
    } const cases[] = {
        {4, D::forward, {0, 1, 2, 3}},
        {4, D::reverse, {3, 2, 1, 0}},
        {4, D::ping_pong, {0, 1, 2, 3, 2, 1}},
        {5, D::ping_pong, {0, 1, 2, 3, 4, 3, 2, 1}},
        {3, D::ping_pong, {0, 1, 2, 1}},
        // Two frames: no frame between the ends to come back through.
        {2, D::ping_pong, {0, 1}},
        {2, D::reverse, {1, 0}},
        {1, D::ping_pong, {0}},
        {1, D::reverse, {0}},
        {1, D::forward, {0}},
        {0, D::ping_pong, {}},
        {0, D::reverse, {}},
        {-1, D::forward, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gif_frame_order(c.count, c.direction), c.order)
            << c.count << " frames, direction " << static_cast<int>(c.direction);
}

}  // namespace
