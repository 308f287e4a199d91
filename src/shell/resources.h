// The resource datafile pelkin.dat: every object is used by its fixed index,
// never by name.  Pairs are (released picture, pressed picture).
#pragma once

#include <allegro.h>

enum ResourceIndex {
    RES_ANIM_START_UP = 0, RES_ANIM_START_DOWN = 1,  // beside the START and END boxes
    RES_ANIM_TRANSPORT_A_UP = 2, RES_ANIM_TRANSPORT_A_DOWN = 3,
    RES_ANIM_TRANSPORT_B_UP = 4, RES_ANIM_TRANSPORT_B_DOWN = 5,
    RES_BANK_DELETE_UP = 6, RES_BANK_DELETE_DOWN = 7,
    RES_BANK_STORE_UP = 8, RES_BANK_STORE_DOWN = 9,
    RES_BANK_INSERT_UP = 10, RES_BANK_INSERT_DOWN = 11,
    RES_BANK_FETCH_UP = 12, RES_BANK_FETCH_DOWN = 13,
    RES_SCROLL_DOWN_UP = 14, RES_SCROLL_DOWN_DOWN = 15,
    RES_SLIDER_LEFT_UP = 16, RES_SLIDER_LEFT_DOWN = 17,
    RES_SLIDER_RIGHT_UP = 18, RES_SLIDER_RIGHT_DOWN = 19,
    RES_SCROLL_UP_UP = 20, RES_SCROLL_UP_DOWN = 21,
    RES_CHECK_ON = 22, RES_CHECK_ON_PRESSED = 23,
    RES_CHECK_OFF = 24, RES_CHECK_OFF_PRESSED = 25,
    RES_TOOL_CIRCLE = 26, RES_TOOL_FILLED_CIRCLE = 27,
    RES_FILL_SPRITE_UP = 28, RES_FILL_SPRITE_DOWN = 29,
    RES_COPY_UP = 30, RES_COPY_DOWN = 31,
    RES_CUT_UP = 32, RES_CUT_DOWN = 33,
    RES_SPEED_DOWN_UP = 34, RES_SPEED_DOWN_DOWN = 35,
    RES_TOOL_PEN = 36,
    RES_TOOLS_OP_37 = 37, RES_TOOLS_OP_38 = 38,
    RES_DRIVE_FIRST = 39,  // 39 … 48: a:, c:, d:, e:, f: (up, down) pairs
    RES_DISKOP_ACTION_FIRST = 49,  // 49 … 54
    RES_TOOL_FLOOD_FILL = 57,
    RES_FONT_DEFAULT = 62, RES_FONT_OLD = 63, RES_FONT_FUNNY = 64,
    RES_FONT_MESSAGE = 65,
    RES_START_PALETTE = 66,
    RES_SPEED_UP_UP = 67, RES_SPEED_UP_DOWN = 68,
    RES_TOOL_LINE = 71,
    RES_FONT_SMALL = 72,
    RES_ABOUT_PICTURE = 73,
    RES_POINTER_NORMAL = 74,
    RES_POINTER_PICK = 75,
    RES_TOOL_BRUSH = 76,
    RES_PASTE_UP = 77, RES_PASTE_DOWN = 78,
    RES_UNUSED_79 = 79, RES_UNUSED_80 = 80,
    RES_TOOL_BOX = 83, RES_TOOL_FILLED_BOX = 84,
    RES_PICK_COLOR_UP = 93, RES_PICK_COLOR_DOWN = 94,
    RES_RADIO_OFF = 95, RES_RADIO_ON = 96, RES_RADIO_PRESSED = 97,
    RES_DOT_THIN_UP = 98, RES_DOT_THIN_DOWN = 99,
    RES_DOT_THICK_UP = 100, RES_DOT_THICK_DOWN = 101,
    RES_UNDO_UP = 102, RES_UNDO_DOWN = 103,
    RES_COUNT = 106  // indices 0 … 105
};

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
