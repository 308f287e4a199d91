// The re-matching of the interface colour slots to the edited palette.
#pragma once

// The slots and text inks chosen anew for edit_palette (palette/readable_slots.h)
// and the interface pictures re-coloured; nothing is drawn.
void remap_gui_colors();
// Whether the last match left some text below the readable contrast (the
// palette holds no two entries far enough apart), and the status line's word
// for it.
bool interface_below_readable();
const char* low_contrast_text();
// The main screen drawn again after remap_gui_colors, the pointer given its
// re-coloured picture again.
void show_rematched_interface();
int remap_gui_colors_key();  // F1; answers D_USED_CHAR
// After the palette settled on new colours (model/model_events.h): the slots
// matched again and, once the main screen is up, shown.
void rematch_interface();
// Copies of the interface pictures, re-coloured by remap_gui_colors.
bool build_gui_image_copies();
void free_gui_image_copies();
// Number of pictures the copy table holds (0 when building it failed).
int gui_image_copy_count();
