// The Prefs panel (panel 5): "TC pbm", "Play anim in grid", "Masked boxes",
// "Save prefs when exiting", the grid colour, "Square pixels", the interface
// font, and the onion skin.  The onion skin's four objects come after the
// keyboard objects and lie at the right ends of the first three rows of
// check boxes, where the captions leave room, so that every other object
// keeps its number and its place: "Onion skin" and the skin's colour after
// "TC pbm", the reach (+-1 to +-3 frames) after "Play anim in grid", and
// where the skin lies ("Behind", "In front") after "Masked boxes".  The check boxes and the grid list show the settings of
// shell/settings.h and change them; the font list's row is the panel's own.
#pragma once

#include <allegro.h>

enum PrefsObject {
    PREFS_TC_PBM_BOX = 6,
    PREFS_PLAY_ANIM_BOX = 7,
    PREFS_MASKED_BOX = 8,
    PREFS_SAVE_PREFS_BOX = 9,
    PREFS_GRID_LIST = 10,
    PREFS_GRID_LABEL = 11,
    PREFS_SQUARE_PIXELS_BOX = 12,
    PREFS_FONT_LABEL = 13,
    PREFS_FONT_LIST = 14,
    PREFS_KEYBOARD_FIRST = 15,  // TAB hold, F1, F2 and F3, F4, F5, keypad + and -, history keys
    PREFS_ONION_BOX = 23,
    PREFS_ONION_COLOR = 24,
    PREFS_ONION_REACH = 25,
    PREFS_ONION_PLACE = 26,
    PREFS_OBJECT_COUNT = 27
};

// Rows of the grid list; settings.grid_row holds one of them.
enum GridRow { GRID_ROW_BLACK = 0, GRID_ROW_GRAY = 1, GRID_ROW_CUSTOM = 2, GRID_ROW_NO_GRID = 3, GRID_ROW_COUNT = 4 };
// Rows of the font list, in the order of the three interface fonts.
enum FontRow { FONT_ROW_DEFAULT = 0, FONT_ROW_OLD = 1, FONT_ROW_FUNNY = 2, FONT_ROW_COUNT = 3 };

// The panel's dialog, ended by a null object.
extern DIALOG prefs_panel_dialog[PREFS_OBJECT_COUNT + 1];

// The resource index of the interface font of a font row: RES_FONT_OLD for
// row 1, RES_FONT_FUNNY for row 2, RES_FONT_DEFAULT for any other row.
int font_index_for_row(int row);

// The font list's row, and setting it (a row outside the list becomes row 0).
// Setting it does not change the font in use nor redraw anything.
int prefs_font_row();
void set_prefs_font_row(int row);

// The grid action's remembered row: the row a cancelled "Custom" puts the
// list back on.
int prefs_remembered_grid_row();
// settings.grid_row was set from outside the panel (the configuration, F2):
// the grid action takes it as the row that now describes the grid.
void prefs_follow_grid_row();
// F2's part in the panel: follows settings.grid_row, and redraws the grid
// list when the Prefs panel is the one on show.
void prefs_grid_list_changed();

// F2, on the main screen and in every panel: the grid off, or on again in
// the colour it had (panels/grid_toggle.cpp); answers D_USED_CHAR.
int grid_toggle();
// F2 and F3 (the onion skin on and off, edit/onion_skin.h) in one object, on
// the main screen and in every panel (panels/view_keys.cpp); D_USED_CHAR for
// them.
int view_keys_proc(int msg, DIALOG* d, int c);
#define VIEW_KEYS_OBJECT OBJ(view_keys_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr)
// F3's part in the panel: the "Onion skin" box redrawn when the Prefs panel
// is the one on show.
void prefs_onion_changed();

// Widgets of the panel.  square_pixels_proc is the "Square pixels" check box,
// which redraws the canvas when a change of it changes the cells' shape.
int square_pixels_proc(int msg, DIALOG* d, int c);
