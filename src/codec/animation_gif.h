// An animation of the bank (model/animations.h) as the GIF writer takes it:
// its frames unrolled in the order they play, for GIF knows no direction.
// The command line's `pelkin gif` and the Disk Op panel's export share it, so
// that both give one animation the same file.
#pragma once

#include <allegro.h>

#include <vector>

#include "codec/gif_codec.h"
#include "model/animations.h"
#include "model/sprite_bank.h"

// `pictures` holds the picture of each of the animation's frames, in its
// order; `palette` the bank's PAL_SIZE entries.  Neither is owned: both must
// outlive the answer.  Reverse plays the frames last to first; ping-pong
// there and back, each end once (gif_frame_order.h).
GifAnimation animation_as_gif(const Animation& animation, const std::vector<BITMAP*>& pictures,
                              const RGB* palette, bool transparent_zero, int scale);

// The picture of each of the animation's frames among the sprites of `bank`,
// found by the names they go by outside the datafile (model/outside_names.h),
// into `out`.  False when a frame names no sprite of the bank (a name mended
// by hand in the object's text, a sprite another program removed): `missing`
// is then that frame's place, from 0.
bool find_animation_pictures(const SpriteBank& bank, const Animation& animation, std::vector<BITMAP*>& out,
                             size_t& missing);

// Which animation a GIF named `base` (its file name without ".gif") is of:
// the one of that name, else the only one of that name in either case of
// letters, else the only one there is; null when none of these holds.
const Animation* animation_for_file(const AnimationSet& set, const std::string& base);
