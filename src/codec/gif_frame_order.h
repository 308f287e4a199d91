// The order in which an animation's frames play, for a format that knows only
// "forward": a GIF plays its frames first to last, so the other directions
// are unrolled into the frame list it is given.
#pragma once

#include <vector>

enum class GifDirection { forward, reverse, ping_pong };

// The indices of `count` frames in the order they play in one pass of the
// animation, for a loop to repeat:
//   forward     0 1 2 3
//   reverse     3 2 1 0
//   ping_pong   0 1 2 3 2 1: there and back, the two ends once each, so that
//               the loop's return to 0 does not show 0 twice.  One frame
//               gives 0; two give 0 1 (the way back holds no frame between
//               the ends), which looping plays as 0 1 0 1.
// No frames give none.
std::vector<int> gif_frame_order(int count, GifDirection direction);
