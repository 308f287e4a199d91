/*
 * Ctrl+Z or Ctrl+Y only records a request and closes the pop-up; the history step waits until
 * take_popup_history_key is called.
 */
#include "panels/popup_history_keys.h"

#include <algorithm>

#include "edit/history_actions.h"
#include "gui/input.h"

namespace {

// Allegro gives Ctrl+letter the codes 1 to 26, with or without Shift.
constexpr int CTRL_Y = 25, CTRL_Z = 26;

}  // namespace

int popup_history_keys_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_XCHAR) return D_O_K;
    auto* key = static_cast<PopupHistoryKey*>(d->dp);
    const bool shift = input::key_down(KEY_LSHIFT) || input::key_down(KEY_RSHIFT);
    // The scan code sits above the character in c, so only the low byte is compared.
    switch (c & 0xff) {
    case CTRL_Z: *key = shift ? PopupHistoryKey::forward : PopupHistoryKey::back; break;
    case CTRL_Y: *key = PopupHistoryKey::forward; break;
    default: return D_O_K;
    }
    return D_USED_CHAR | D_CLOSE;
}

bool take_popup_history_key(PopupHistoryKey& key) {
    const PopupHistoryKey asked = key;
    // Cleared before the step runs, so one key press cannot be taken twice.
    key = PopupHistoryKey::none;
    if (asked == PopupHistoryKey::back) history_back_shown();
    if (asked == PopupHistoryKey::forward) history_forward_shown();
    return asked != PopupHistoryKey::none;
}

int first_row_in_view(int chosen, int count, int shown) {
    // Also keeps clamp's upper bound from going negative, which would be undefined.
    if (count <= shown) return 0;
    // With 10 of 30 rows shown, chosen 12 starts at 7; chosen 28 gives 23, held to 20.
    return std::clamp(chosen - shown / 2, 0, count - shown);
}
