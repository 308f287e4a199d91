// Nearest-colour search and the re-matching of the interface colour slots.
#pragma once

#include <allegro.h>

// Position within the run of `count` entries (at least 1) of the entry nearest
// to (r, g, b): smallest sum of squared differences, the first one on a tie; an
// exact match ends the search.
int nearest_color(const RGB* run, int count, int r, int g, int b);
// The same over all 256 entries of `palette`.
int nearest_color(const RGB* palette, int r, int g, int b);

void remap_gui_colors();
int remap_gui_colors_key();  // F1; answers D_USED_CHAR
// Copies of the interface pictures, re-coloured by remap_gui_colors.
bool build_gui_image_copies();
void free_gui_image_copies();
// Number of pictures the copy table holds (0 when building it failed).
int gui_image_copy_count();
