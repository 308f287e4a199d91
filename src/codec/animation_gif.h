// An animation of the bank (model/animations.h) as the GIF writer takes it:
// its frames unrolled in the order they play, for GIF knows no direction.
// The command line's `pelkin gif` and the Disk Op panel's export share it, so
// that both give one animation the same file.
#pragma once

#include <allegro.h>

#include <vector>

#include "codec/gif_codec.h"
#include "model/animations.h"

// `pictures` holds the picture of each of the animation's frames, in its
// order; `palette` the bank's PAL_SIZE entries.  Neither is owned: both must
// outlive the answer.  Reverse plays the frames last to first; ping-pong
// there and back, each end once (gif_frame_order.h).
GifAnimation animation_as_gif(const Animation& animation, const std::vector<BITMAP*>& pictures,
                              const RGB* palette, bool transparent_zero, int scale);
