// Undo and redo as the user reaches them: the Undo button and Ctrl+Z, Ctrl+Y,
// Ctrl+Shift+Z; and Ctrl+D, Ctrl+N, which every panel reaches the same way.  Pressing the button with the left button and then with the
// right shows the same two states that the single undo exchange of earlier
// versions showed.
#include "edit/history_actions.h"
#include "edit/bank_list.h"
#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/sprite.h"
#include "model/undo_order.h"
#include "shell/status_line.h"

namespace {

constexpr int RIGHT_BUTTON = 2;
// Allegro gives Ctrl+letter the codes 1 to 26, with or without Shift.
constexpr int CTRL_D = 4, CTRL_N = 14, CTRL_R = 18, CTRL_Y = 25, CTRL_Z = 26;

bool shift_held() { return input::key_down(KEY_LSHIFT) || input::key_down(KEY_RSHIFT); }

}  // namespace

void (*ramps_key_action)() = nullptr;

// The views follow through the model's notifications (history_moved,
// bank_rearranged, entry_changed, palette_replaced).
void history_back_shown() { undo_newest(); }
void history_forward_shown() { redo_oldest(); }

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
    case CTRL_D:
        bank_duplicate_action(nullptr, 1);
        return D_USED_CHAR;
    case CTRL_N:
        new_blank_sprite();
        return D_USED_CHAR;
    case CTRL_R:
        if (ramps_key_action) ramps_key_action();
        return D_USED_CHAR;
    default:
        return D_O_K;
    }
}
