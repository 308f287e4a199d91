// The pop-up runs again after every change it makes, as the animations' one
// does: each button closes it, its change is made as one step, and it opens
// again over the new state, so it never draws over what changed beneath it.
#include "panels/popup_history_keys.h"
#include "panels/ramp_popup.h"

#include <algorithm>
#include <cstdio>

#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "model/ramp_steps.h"
#include "model/ramps.h"

// Index into ramps.list. It outlives a run of the pop-up, so the next opening starts on the same
// ramp as long as the list still reaches that far.
int ramp_chosen = -1;

namespace {

constexpr const char* TITLE = "Ramps";
constexpr int SWATCH = 6;  // each entry's square in a row
constexpr int ROW_LABEL_WIDTH = 32;

// The New button holds a pointer to this buffer, so rewriting it in show_state changes the caption
// without touching the table.
char new_caption[40];

PopupHistoryKey key_ask = PopupHistoryKey::none;

int list_proc(int msg, DIALOG* d, int c);

// D_EXIT makes a press end the dialog, and the button's index then selects the case in act.
#define BUTTON(x, y, w, caption) OBJ(gui::d_bevel_button_proc, x, y, w, 18, 0, 0, D_EXIT, 0, 0, caption)

}  // namespace

// The order is fixed: RampPopupObject's numbers are positions in this table, and show_state, act
// and closes go by them.
DIALOG ramp_popup_dialog[RAMP_POPUP_OBJECT_COUNT + 1] = {
    OBJ(gui::d_alert_frame_proc, 0, 0, 376, 196, 0, 0, 0, 0, 0, nullptr),  // 0
    OBJ(gui::d_alert_line_proc, 188, 8, 0, 0, 0, 0, 0, 0, 0, TITLE),       // 1
    OBJ(gui::d_alert_line_proc, 0, 22, 376, 2, 0, 0, 0, 0, 0, "_"),        // 2
    OBJ(list_proc, 12, 32, 352, 126, 0, 0, 0, 0, 0, nullptr),              // 3
    BUTTON(12, 166, 160, new_caption),                                     // 4
    BUTTON(184, 166, 80, "Delete"),                                        // 5
    BUTTON(284, 166, 80, "Close"),                                         // 6
    OBJ(popup_history_keys_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, &key_ask),                    // 7
    DIALOG_END,
};

namespace {

// Signed on purpose: compared with an unsigned size, a ramp_chosen of -1 would turn into a huge
// number.
int ramp_count() { return static_cast<int>(ramps.list.size()); }

// Drawing and clicking both take their first row from here, so a click lands on the ramp that was
// drawn there.
int first_row(int chosen, int count) { return first_row_in_view(chosen, count, RAMP_POPUP_ROWS); }

// A ramp's row: its number, then a square of each entry drawn in the entry
// itself, so the row shows the colours the ramp steps through; what does
// not fit is told as "+n".
void draw_ramp_row(const DIALOG* d, const Ramp& r, int number, int y, int background) {
    const int ink = gui::text_color(gui::SLOT_WHITE, background);
    char label[16];
    std::snprintf(label, sizeof label, "%d", number);
    gui::textout(screen, label, d->x + 4, y, ink);
    // The 40 pixels kept back leave space for "+n". With the table's width of 352, room is (352 -
    // 32 - 40) / 6 = 46, so a ramp of 50 entries shows 46 squares and "+4".
    const int left = d->x + ROW_LABEL_WIDTH, room = (d->w - ROW_LABEL_WIDTH - 40) / SWATCH;
    const int shown = std::min<int>(room, static_cast<int>(r.entries.size()));
    for (int i = 0; i < shown; ++i)
        rectfill(screen, left + i * SWATCH, y, left + i * SWATCH + SWATCH - 2, y + SWATCH + 1, r.entries[i]);
    if (shown < static_cast<int>(r.entries.size())) {
        std::snprintf(label, sizeof label, "+%d", static_cast<int>(r.entries.size()) - shown);
        gui::textout(screen, label, left + shown * SWATCH + 4, y, ink);
    }
}

void draw_list(const DIALOG* d) {
    rectfill(screen, d->x + 1, d->y + 1, d->x + d->w - 1, d->y + d->h - 1, gui::slot_color(gui::SLOT_BLACK));
    rect(screen, d->x, d->y, d->x + d->w, d->y + d->h, gui::slot_color(gui::SLOT_DARK_GREY));
    gui::text_mode(-1);
    const int count = ramp_count(), first = first_row(ramp_chosen, count);
    if (count == 0) {
        gui::textout(screen, "No ramps: Spread makes one", d->x + 4, d->y + RAMP_POPUP_LIST_INSET,
                     gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLACK));
        return;
    }
    for (int r = first; r < count && r < first + RAMP_POPUP_ROWS; ++r) {
        const int y = d->y + RAMP_POPUP_LIST_INSET + (r - first) * RAMP_POPUP_ROW_HEIGHT;
        // The bar runs from y - 1 to y + 10, exactly one row height of 12, so neighbouring rows
        // neither overlap nor leave a gap.
        if (r == ramp_chosen)
            rectfill(screen, d->x + 2, y - 1, d->x + d->w - 2, y + RAMP_POPUP_ROW_HEIGHT - 2,
                     gui::slot_color(gui::SLOT_BLUE));
        draw_ramp_row(d, ramps.list[r], r + 1, y + 1, r == ramp_chosen ? gui::SLOT_BLUE : gui::SLOT_BLACK);
    }
}

int list_proc(int msg, DIALOG* d, int) {
    if (msg == MSG_DRAW) draw_list(d);
    if (msg != MSG_CLICK) return D_O_K;
    // The + 1 matches the bar, which starts a pixel above its row: with the list's top at 32, a
    // pointer at 34 gives 0 and row 0, one at 46 gives 12 and row 1.
    const int dy = input::mouse_y() - d->y - RAMP_POPUP_LIST_INSET + 1;
    // Negative offsets need their own test, because -1 / 12 is 0 in C++ and would pick the first
    // row.
    const int r = dy < 0 ? -1 : first_row(ramp_chosen, ramp_count()) + dy / RAMP_POPUP_ROW_HEIGHT;
    while (input::mouse_b()) input::pause();
    if (r < 0 || r >= ramp_count()) return D_O_K;
    // d1 only carries the row out; act copies it to ramp_chosen once the dialog has ended.
    d->d1 = r;
    return D_CLOSE;
}


void show_state() {
    // The list may have shrunk since the last run: deleting row 4 of five leaves four, so row 3 is
    // chosen. An empty list gives -1, which disables Delete below.
    if (ramp_chosen >= ramp_count()) ramp_chosen = ramp_count() - 1;
    std::snprintf(new_caption, sizeof new_caption, "New from %d..%d", current_color, second_color);
    if (ramp_chosen >= 0) ramp_popup_dialog[RAMP_POPUP_DELETE].flags &= ~D_DISABLED;
    else ramp_popup_dialog[RAMP_POPUP_DELETE].flags |= D_DISABLED;
}

std::string act(int object) {
    switch (object) {
    case RAMP_POPUP_LIST: ramp_chosen = ramp_popup_dialog[RAMP_POPUP_LIST].d1; return "";
    case RAMP_POPUP_NEW: return ramp_make_from_colors();
    case RAMP_POPUP_DELETE: return ramp_delete_chosen();
    default: return "";
    }
}

void take_key_ask() { take_popup_history_key(key_ask); }

bool closes(int r) { return r < 0 || r == RAMP_POPUP_CLOSE || r == RAMP_POPUP_FRAME; }

}  // namespace

std::string ramp_make_from_colors() {
    if (current_color == second_color) return "Pick two different colours: left for the first entry, right for the last";
    const Ramp r = ramp_between(current_color, second_color);
    if (std::find(ramps.list.begin(), ramps.list.end(), r) != ramps.list.end()) return "That ramp is there already";
    if (ramps.list.size() >= MAX_RAMPS) return "The palette holds 256 ramps already";
    // The lambda holds r by reference, so it has to run before this function returns.
    change_ramps([&r](RampSet& set) { return add_ramp(set, r); });
    // Takes the last ramp as the new one, which relies on add_ramp appending.
    ramp_chosen = ramp_count() - 1;
    return "";
}

std::string ramp_delete_chosen() {
    // Needed besides the disabled button, since code outside the pop-up can call this too.
    if (ramp_chosen < 0 || ramp_chosen >= ramp_count()) return "Choose a ramp to delete";
    const int at = ramp_chosen;
    change_ramps([at](RampSet& set) {
        set.list.erase(set.list.begin() + at);
        return true;
    });
    return "";
}

void ramps_popup() {
    gui::centre_dialog_on_screen(ramp_popup_dialog);
    key_ask = PopupHistoryKey::none;
    if (ramp_chosen < 0 && ramp_count() > 0) ramp_chosen = 0;
    int focus = RAMP_POPUP_NEW;
    for (;;) {
        show_state();
        const int r = gui::run_popup(ramp_popup_dialog, focus);
        // Tested before closes(r), so that a history key reopens the pop-up whatever r says.
        if (key_ask != PopupHistoryKey::none) {
            take_key_ask();
            continue;
        }
        if (closes(r)) return;
        // Choosing a row moves the focus to Delete; a button keeps it for the next run.
        focus = r == RAMP_POPUP_LIST ? RAMP_POPUP_DELETE : r;
        const std::string message = act(r);
        if (!message.empty()) gui::show_box(TITLE, message.c_str(), "  OK  ", nullptr);
    }
}
