// The status line, over the name field's label (NAME_LABEL_X, NAME_LABEL_Y):
// long operations write their progress there, the list and the grid what is
// under the pointer.
#pragma once

#include <allegro.h>

void status_show(const char* text);
void status_clear();  // also redraws the name field
const char* status_text();
// Draws the text shown now (if any) again, over what a redraw put there.
void status_redraw();
// Whether the text fits the status line's width in the current font.
bool status_fits(const char* text);
// The name field object that status_clear redraws (set at start-up).
void status_set_name_field(DIALOG* name_field);
