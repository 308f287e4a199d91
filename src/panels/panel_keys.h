// The keyboard objects every panel carries, so that the main screen's
// shortcuts keep working while the pointer is over a panel (the panel's own
// runner then offers the keys): TAB hold, F1, F2, F4, F5, keypad + and -, and
// the history keys.
#pragma once

#include <allegro.h>

#include "edit/history_actions.h"
#include "edit/spare.h"
#include "gui/widgets.h"
#include "palette/colour_match.h"
#include "palette/palette.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"

// Eight DIALOG initialisers.
#define PANEL_KEYBOARD_OBJECTS                                                   \
    {spare_tab_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},   \
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F1, 0, (void*)remap_gui_colors_key, nullptr, nullptr}, \
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F2, 0, (void*)grid_toggle, nullptr, nullptr}, \
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F4, 0, (void*)swap_spare, nullptr, nullptr}, \
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_F5, 0, (void*)preview_scale_toggle, nullptr, nullptr}, \
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_PLUS_PAD, 0, (void*)next_color_key, nullptr, nullptr}, \
    {gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, 0, KEY_MINUS_PAD, 0, (void*)previous_color_key, nullptr, nullptr}, \
    HISTORY_KEYS_OBJECT
