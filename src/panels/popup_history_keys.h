// What the editor's pop-ups over the panel area share: Ctrl+Z, Ctrl+Shift+Z
// and Ctrl+Y close the pop-up, which takes the step as the editor's keys
// take it and opens again on the state it brought back; and the row a list
// shows first.
#pragma once

#include "gui/dialog.h"

enum class PopupHistoryKey { none, back, forward };

// The pop-up's keys object: its dp points at the PopupHistoryKey it sets
// when one of the keys closes the pop-up.
int popup_history_keys_proc(int msg, DIALOG* d, int c);

// Takes the step `key` asks for (undo or redo, shown as the editor shows
// them) and sets it back to none; false when it asked for none.
bool take_popup_history_key(PopupHistoryKey& key);

// The first of `shown` rows in view of a list of `count`, so that the
// chosen one is in view, near the middle when the list is longer.
int first_row_in_view(int chosen, int count, int shown);
