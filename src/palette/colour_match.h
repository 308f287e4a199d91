// Nearest-colour search and the re-matching of the interface colour slots.
#pragma once

#include <allegro.h>

int nearest_color(const RGB* palette, int r, int g, int b);
void remap_gui_colors();
int remap_gui_colors_key();  // F1; answers D_USED_CHAR
// Copies of the interface pictures, re-coloured by remap_gui_colors.
bool build_gui_image_copies();
void free_gui_image_copies();
