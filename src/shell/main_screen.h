// The fixed main screen as every part of the editor reaches it: the numbers of
// main_dialog's objects, the places code reaches besides them, the panels and
// which one shows, and the panel area.
// The table itself is the application's (app/main_dialog.cpp).
#pragma once

#include <allegro.h>

// Indices into main_dialog that other parts of the editor reach.
enum MainObject {
    MAIN_BACKGROUND = 0,
    MAIN_PREVIEW = 1,
    MAIN_SPARE_PREVIEW = 2,
    MAIN_BANK_LIST = 5,
    MAIN_BANK_SCROLLBAR = 7,
    MAIN_CANVAS = 13,
    MAIN_PALETTE = 14,
    MAIN_PANEL_LIST = 18,
    MAIN_PANEL_AREA = 19,
    MAIN_TOOL_COLUMN = 20,
    MAIN_NAME_FIELD = 21,
    MAIN_DOT_SIZE = 29,
    MAIN_FADE_IN = 41,  // d1: the fades still to do, 0 once the screen is up
    MAIN_HISTORY_KEYS = 42,
    MAIN_OBJECT_COUNT = 43
};

// Places on the main screen that code reaches besides main_dialog's objects:
// the table is laid out with them, so each is stated once.
// The canvas (object 13), used until the object itself is seen.
constexpr int CANVAS_X = 54, CANVAS_Y = 12, CANVAS_W = 264, CANVAS_H = 264;
// The name field's "Sprite:" label, where the status line writes over it.
constexpr int NAME_LABEL_X = 60, NAME_LABEL_Y = 290;

enum Panel {
    PANEL_TOOLS = 0,
    PANEL_PALETTE = 1,
    PANEL_ANIM = 2,
    PANEL_MISC = 3,
    PANEL_DISKOP = 4,
    PANEL_PREFS = 5,
    PANEL_ABOUT = 6,
    PANEL_COUNT = 7
};

extern DIALOG main_dialog[MAIN_OBJECT_COUNT + 1];

// The panel showing now (the panel list's d1; Tools before start-up links it).
int current_panel();
// The radio list whose d1 is the current panel (set at start-up).
void set_panel_list(DIALOG* list);

// The panel area widget: runs the chosen dialog of a radio list while the pointer
// is over it.  dp: the radio list object; dp2: a table of dialogs (DIALOG**).
int panel_area_proc(int msg, DIALOG* d, int c);
