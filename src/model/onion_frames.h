// Which pictures the onion skin shows around the sprite being drawn: the
// frames before and after the bank's current entry in the first animation
// that holds its sprite (model/animations.h, in the set's order), taken in
// that animation's frame order, or the bank entries before and after it when
// no animation holds it.  Plain model: the canvas draws them
// (edit/onion_skin.h).
#pragma once

#include <allegro.h>

#include <vector>

#include "model/animations.h"
#include "model/sprite_bank.h"

// How many frames the onion skin reaches back and forth.
constexpr int MIN_ONION_REACH = 1;
constexpr int MAX_ONION_REACH = 3;

struct OnionFrames {
    // Nearest first, up to the reach.  A place holds null where that frame
    // shows nothing: an empty entry, a frame whose sprite the bank lacks, or
    // the current sprite itself held over two frames.  The lists stop at the
    // animation's (or the bank's) ends: a first frame has nothing before it.
    std::vector<const BITMAP*> before, after;

    bool operator==(const OnionFrames& o) const { return before == o.before && after == o.after; }
    bool operator!=(const OnionFrames& o) const { return !(*this == o); }
};

// The frames around bank.current_sprite within `reach` (clamped to
// MIN_ONION_REACH … MAX_ONION_REACH); none without a current entry.  The
// sprite is found in the animations by the name it goes by outside the
// datafile (model/outside_names.h); an empty entry is in none.  With
// `new_frame` the canvas holds a frame not yet stored, to follow the current
// entry: the current entry is then the nearest frame before it.
OnionFrames onion_frames(const SpriteBank& bank, const AnimationSet& set, int reach, bool new_frame = false);
