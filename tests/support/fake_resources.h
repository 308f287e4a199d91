// A resource table built in memory for widget tests: every picture index holds
// a bitmap of the size the editor expects, filled with picture_color(index), so a
// test can tell which picture was drawn where.  Fonts are Allegro's built-in font.
#pragma once

#include <allegro.h>

namespace fake_resources {

// Installs the fake table as res_data (replacing any loaded one until uninstall).
void install();
void uninstall();
// The colour every pixel of picture `index` holds (1 … 250, never 0).
int picture_color(int index);

}  // namespace fake_resources
