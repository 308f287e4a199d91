// The re-matching of the interface colour slots to the edited palette.
#pragma once

void remap_gui_colors();
int remap_gui_colors_key();  // F1; answers D_USED_CHAR
// Copies of the interface pictures, re-coloured by remap_gui_colors.
bool build_gui_image_copies();
void free_gui_image_copies();
// Number of pictures the copy table holds (0 when building it failed).
int gui_image_copy_count();
