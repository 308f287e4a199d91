// The resource datafile pelkin.dat as the editor holds it: every object is
// used by its fixed index (shell/resource_numbers.h), never by name.
#pragma once

#include <allegro.h>

#include "shell/resource_numbers.h"

// The loaded resource datafile (owned by start-up, released at exit).
extern DATAFILE* res_data;
// The interface font chosen in the Prefs panel: RES_FONT_DEFAULT, _OLD or _FUNNY.
extern int font_index;

// Typed access by index; null when the table lacks that object.
BITMAP* res_bitmap(int index);
FONT* res_font(int index);
RGB* res_palette(int index);

// The Allegro object type (DAT_BITMAP, DAT_FONT, DAT_PALETTE) the editor
// expects at `index`.
int resource_kind(int index);

// Checks that `data` holds every index with the kind the editor expects;
// the reason for a refusal goes into `why` when it is given.
bool resources_complete(const DATAFILE* data, const char** why = nullptr);
