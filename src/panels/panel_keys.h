// The keyboard objects every panel carries, so that the main screen's
// shortcuts keep working while the pointer is over a panel (the panel's own
// runner then offers the keys): TAB hold, F1, F2 and F3, F4, F5, keypad + and
// -, and the history keys.
#pragma once

#include <allegro.h>

#include "edit/history_actions.h"
#include "edit/spare.h"
#include "gui/dialog_table.h"
#include "palette/color_match.h"
#include "palette/palette_grid.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"

// Eight DIALOG initialisers.
#define PANEL_KEYBOARD_OBJECTS                                              \
    OBJ(spare_tab_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),                \
    KEY_OBJ(KEY_F1, remap_gui_colors_key),                                  \
    VIEW_KEYS_OBJECT,                                                       \
    KEY_OBJ(KEY_F4, swap_spare),                                            \
    KEY_OBJ(KEY_F5, preview_scale_toggle),                                  \
    KEY_OBJ(KEY_PLUS_PAD, next_color_key),                                  \
    KEY_OBJ(KEY_MINUS_PAD, previous_color_key),                             \
    HISTORY_KEYS_OBJECT
