// The order of a sheet's frames, with the datafile's animations in it.
//
// Each animation whose every frame is a chosen sprite is laid out as one run
// of consecutive frames, in the animation's order, the animations in the
// order they were made; its frames carry their durations, and the run
// becomes a tag of the description (sheet_json.h).  A sprite shown by two
// animations, or twice by one, gets a frame for each time, so each frame
// keeps its own duration.  After the runs come the chosen sprites that no
// laid-out animation shows, in the order chosen, with no duration: a frame
// of no animation has no time on screen to tell.
#pragma once

#include <string>
#include <vector>

#include "cli/datafile_io.h"
#include "cli/sheet_json.h"
#include "cli/sprite_choice.h"
#include "cli/sprite_names.h"

struct PlannedFrame {
    ChosenSprite sprite;
    int duration = 0;  // ms; 0 for a frame of no animation
};

struct SheetPlan {
    std::vector<PlannedFrame> frames;
    std::vector<SheetTag> tags;  // places in `frames`
    // Why an animation that shows a chosen sprite is not on the sheet, a line
    // each, such as "animation WALK left out: no sprite goes by HERO_3".
    std::vector<std::string> notes;
};

// `names` is over the whole bank of `animations`' datafile.  An animation
// with no frames is left out without a word: it has nothing to show.
SheetPlan plan_sheet(const AnimationSet& animations, const SpriteNames& names,
                     const std::vector<ChosenSprite>& chosen);
