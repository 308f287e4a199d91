// The Tools panel (panel 0): the block operations, the filter list with its
// scroll bar, and the "Wrap Sprite when filtering" check box.
#pragma once

#include <allegro.h>

enum ToolsObject {
    TOOLS_FILTER_FRAME = 0,
    TOOLS_SCROLL_WELL = 1,
    TOOLS_FILTER_LIST = 2,
    TOOLS_SCROLLBAR = 3,
    TOOLS_ARROW_DOWN = 4,
    TOOLS_ARROW_UP = 5,
    TOOLS_WRAP_CHECKBOX = 10,
    TOOLS_TURN_ANTICLOCKWISE = 15,
    TOOLS_SHIFT_UP = 16,
    TOOLS_TURN_CLOCKWISE = 17,
    TOOLS_SHIFT_LEFT = 18,
    TOOLS_SHIFT_DOWN = 19,
    TOOLS_SHIFT_RIGHT = 20,
    TOOLS_FLIP_UPSIDE_DOWN = 21,
    TOOLS_FLIP_LEFT_TO_RIGHT = 22,
    TOOLS_OUTLINE = 23,
    TOOLS_CUT = 24,
    TOOLS_COPY = 25,
    TOOLS_PASTE = 26,
    TOOLS_SPARE_TAB = 27,
    TOOLS_OBJECT_COUNT = 35  // the keyboard objects are 28 … 34
};

// The panel's dialog, ended by a null object.
extern DIALOG tools_panel_dialog[];

// Rows the filter list shows (FILE_LIST_ROW_HEIGHT pixels each).
constexpr int FILTER_LIST_ROWS = 9;

// The filter list's activation: the wrap setting takes the check box's state,
// then the filter of that index (from the first filter) is applied; an index
// past the last filter applies nothing.
void activate_filter_entry(int entry);

// Sets "Wrap Sprite when filtering" and its check box together (the
// configuration reader's way in).  The check box is not redrawn.
void set_filter_wrap(bool on);
