// The Undo button and the history keys: walking the edited sprite's history
// and the bank and palette history together (model/undo_order.h) and showing where
// it led, and the keys of the work beside them: Ctrl+D duplicates the
// current bank entry, Ctrl+N starts a new blank sprite, Ctrl+R opens the
// palette's ramps.
#pragma once

#include <allegro.h>

#include "gui/dialog_table.h"

// Release action of the Undo button (main-screen object 26): the right button
// goes one step forward, any other one step back.
void undo_action(DIALOG* d, int buttons);

// One step back / forward: the newest change of the sprite, the bank or the
// palette, shown at once.
void history_back_shown();
void history_forward_shown();

// The keyboard object that the main screen and every panel carry: Ctrl+Z goes
// one step back, Ctrl+Y and Ctrl+Shift+Z one step forward; Ctrl+D and Ctrl+N
// as above; Ctrl+R calls ramps_key_action.
int history_keys_proc(int msg, DIALOG* d, int c);

// What Ctrl+R opens: the ramps' pop-up, set at start-up (it lives with the
// panels, above this layer); nothing while it is null.
extern void (*ramps_key_action)();

#define HISTORY_KEYS_OBJECT OBJ(history_keys_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr)
