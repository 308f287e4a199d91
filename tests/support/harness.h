// Shared set-up for logic and widget tests: Allegro runs headless, `screen` is a
// 640 x 480 memory bitmap, and input comes from scripts (gui/input.h).
#pragma once

#include <allegro.h>

#include <string>

#include "gui/input.h"

namespace harness {

// Loads the generated pelkin.dat of the build tree into res_data (once) and makes
// the interface font current.  Returns false when it is missing.
bool load_resources();

// Plays a script (see input::parse_script) from now on.
void play(const std::string& script);

// Fills the whole screen with one colour and resets the toolkit's shared state
// (running flag, colour slots, pointer visibility, text mode).
void reset_screen(int color = 0);

// A copy of the screen, for comparing before and after.
BITMAP* copy_screen();
// Number of pixels that differ between two bitmaps of the same size.
int count_differences(BITMAP* a, BITMAP* b);

}  // namespace harness
