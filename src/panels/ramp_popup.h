// The pop-up of the palette's ramps (Ctrl+R, over the main screen and every
// panel): the ramps in their order, each as a row of its entries' colours,
// and the buttons that make a ramp from the two drawing colours and delete
// the chosen one.  Each change is one step of the history: Ctrl+Z and Ctrl+Y
// work in the pop-up as everywhere.
#pragma once

#include <allegro.h>

#include <string>

// Runs the pop-up until Esc or "Close".
void ramps_popup();

// Positions of the pop-up's objects that tests reach.
enum RampPopupObject {
    RAMP_POPUP_FRAME = 0,
    RAMP_POPUP_LIST = 3,
    RAMP_POPUP_NEW = 4,
    RAMP_POPUP_DELETE = 5,
    RAMP_POPUP_CLOSE = 6,
    RAMP_POPUP_KEYS = 7,
    RAMP_POPUP_OBJECT_COUNT = 8
};
extern DIALOG ramp_popup_dialog[];

// The list's geometry, for clicks: rows of this height from the list's top
// plus the inset, at most RAMP_POPUP_ROWS of them shown.
constexpr int RAMP_POPUP_ROW_HEIGHT = 12;
constexpr int RAMP_POPUP_LIST_INSET = 3;
constexpr int RAMP_POPUP_ROWS = 10;

// The ramp chosen in the list, from 0; -1 when there is none.
extern int ramp_chosen;

// The pop-up's two changes, as its buttons make them; "" or why not.
// A ramp from the left drawing colour to the right one, both included.
std::string ramp_make_from_colors();
// The chosen ramp deleted.
std::string ramp_delete_chosen();
