// The Anim panel's pop-up of stored animations: their list (the run START …
// END first), the chosen one's frames with their times, its name, direction
// and loop, and the buttons that make, rename and delete animations.  Each
// change is one step of the history: Ctrl+Z and Ctrl+Y work in the pop-up
// as everywhere.
#pragma once

#include <allegro.h>

// Runs the pop-up until Esc or "Close".
void anim_animations_popup();

// Positions of the pop-up's objects that tests and the caller reach.
enum AnimPopupObject {
    POPUP_FRAME = 0,
    POPUP_LIST = 3,
    POPUP_FRAMES = 4,
    POPUP_NAME_FIELD = 6,
    POPUP_DURATION_FIELD = 8,
    POPUP_SET_DURATION = 9,
    POPUP_NEW = 10,
    POPUP_RENAME = 11,
    POPUP_DELETE = 12,
    POPUP_DIRECTION = 13,
    POPUP_LOOP = 14,
    POPUP_CLOSE = 15,
    POPUP_KEYS = 16,
    POPUP_OBJECT_COUNT = 17
};
extern DIALOG anim_popup_dialog[];

// The lists' geometry, for clicks: rows of this height from the list's top
// plus LIST_INSET, at most LIST_ROWS of them shown.
constexpr int POPUP_ROW_HEIGHT = 12;
constexpr int POPUP_LIST_INSET = 3;
constexpr int POPUP_LIST_ROWS = 10;
