// Undo and redo as the user reaches them: the Undo button and Ctrl+Z, Ctrl+Y,
// Ctrl+Shift+Z.  Pressing the button with the left button and then with the
// right shows the same two states that the single undo exchange of earlier
// versions showed.
#include "edit/history_actions.h"
#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/history.h"
#include "model/sprite.h"
#include "shell/status_line.h"

namespace {

constexpr int RIGHT_BUTTON = 2;
// Allegro gives Ctrl+letter the codes 1 to 26, with or without Shift.
constexpr int CTRL_Y = 25, CTRL_Z = 26;

bool shift_held() { return input::key_down(KEY_LSHIFT) || input::key_down(KEY_RSHIFT); }

}  // namespace

// The views follow through model_events().history_moved.
void history_back_shown() { history_back(); }
void history_forward_shown() { history_forward(); }

void undo_action(DIALOG*, int buttons) {
    if (buttons == RIGHT_BUTTON) history_forward_shown();
    else history_back_shown();
}

int history_keys_proc(int msg, DIALOG*, int c) {
    if (msg != MSG_XCHAR) return D_O_K;
    switch (c & 0xff) {
    case CTRL_Z:
        if (shift_held()) history_forward_shown();
        else history_back_shown();
        return D_USED_CHAR;
    case CTRL_Y:
        history_forward_shown();
        return D_USED_CHAR;
    default:
        return D_O_K;
    }
}
