// The Tools panel's dialog, and the filter list's row drawing and activation
// (the list itself is the file browser's list widget).
#include "panels/tools_panel.h"

#include <algorithm>

#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog_table.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/history.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"
#include "ops/sprite_ops.h"

#include "panels/file_list.h"
#include "panels/panel_keys.h"
#include "shell/resources.h"

namespace {

constexpr int PRESSED = 1;  // a pressed picture follows its released one

constexpr int BASE_SLOT = 6;        // SLOT_BLUE faces everywhere
constexpr int SHADOWS = 3;          // panel drop shadows right and below
constexpr int INNER_RING = 1;       // the raised frame's inner line
constexpr int CAPTION_SHADOW = 1;   // label shadow offset
constexpr int CAPTION_TEXT = 3;     // label fg slot
constexpr int THUMB_SLOT = 4;       // SLOT_YELLOW
constexpr int NO_ROW = -1;

const char WRAP_CAPTION[] = "Wrap Sprite when filtering";

void draw_filter_row(DIALOG* list, int row, int entry, bool highlighted);
int filter_scrollbar_proc(int msg, DIALOG* d, int c);

FileListData filter_list_data = {draw_filter_row, activate_filter_entry,
                                   &tools_panel_dialog[TOOLS_SCROLLBAR]};

}  // namespace

#define PANEL(x, y, w, h) OBJ(gui::d_panel_proc, x, y, w, h, 0, BASE_SLOT, 0, SHADOWS, 0, nullptr)
#define LABEL(x, y, text) OBJ(gui::d_label_proc, x, y, 0, 0, CAPTION_TEXT, BASE_SLOT, 0, CAPTION_SHADOW, 0, text)
#define WELL(x, y, w, h) OBJ(gui::d_well_proc, x, y, w, h, 0, BASE_SLOT, 0, 0, 0, nullptr)
#define BUTTON(proc, x, y, w, h, picture, action) \
    OBJ(proc, x, y, w, h, 0, BASE_SLOT, 0, picture, picture + PRESSED, action)
#define ICON(x, y, picture, action) BUTTON(gui::d_image_button_proc, x, y, 32, 32, picture, action)
#define REPEAT_ICON(x, y, picture, action) BUTTON(gui::d_repeat_button_proc, x, y, 32, 32, picture, action)
#define FRAMED(x, y, picture, action) BUTTON(gui::d_framed_image_button_proc, x, y, 68, 28, picture, action)

DIALOG tools_panel_dialog[TOOLS_OBJECT_COUNT + 1] = {
    OBJ(gui::d_raised_frame_proc, 372, 321, 133, 158, 0, BASE_SLOT, 0, INNER_RING, 0, nullptr),      // 0
    WELL(484, 323, 19, 154),                                                                          // 1
    OBJ(file_list_proc, 374, 323, 109, 154, 0, BASE_SLOT, 0, NO_ROW, FILTER_LIST_ROWS, &filter_list_data),  // 2
    OBJ(filter_scrollbar_proc, 486, 342, 15, 116, THUMB_SLOT, FILTER_LIST_ROWS, 0, 0, 0,
        &tools_panel_dialog[TOOLS_FILTER_LIST]),                                                      // 3
    OBJ(gui::d_arrow_inc_proc, 486, 460, 16, 16, 0, 0, 0, RES_SCROLL_DOWN_UP, RES_SCROLL_DOWN_DOWN,
        &tools_panel_dialog[TOOLS_SCROLLBAR]),                                                        // 4
    OBJ(gui::d_arrow_dec_proc, 486, 325, 16, 16, 0, 0, 0, RES_SCROLL_UP_UP, RES_SCROLL_UP_DOWN,
        &tools_panel_dialog[TOOLS_SCROLLBAR]),                                                        // 5
    PANEL(108, 321, 187, 18),                                                                         // 6
    PANEL(297, 321, 73, 18),                                                                          // 7
    PANEL(108, 341, 262, 108),                                                                        // 8
    PANEL(108, 451, 262, 28),                                                                         // 9
    OBJ(gui::d_checkbox_proc, 122, 457, 20, 17, 0, 0, D_SELECTED, 0, 0, WRAP_CAPTION),                // 10
    LABEL(112, 322, "Operations:"),                                                                   // 11
    LABEL(300, 322, "Filters:"),                                                                      // 12
    WELL(117, 345, 101, 68),                                                                          // 13
    WELL(237, 345, 35, 68),                                                                           // 14
    ICON(119, 347, RES_TURN_ANTICLOCKWISE_UP, turn_anticlockwise_action),                             // 15
    REPEAT_ICON(152, 347, RES_SHIFT_UP_UP, shift_up_action),                                          // 16
    ICON(185, 347, RES_TURN_CLOCKWISE_UP, turn_clockwise_action),                                     // 17
    REPEAT_ICON(119, 380, RES_SHIFT_LEFT_UP, shift_left_action),                                      // 18
    REPEAT_ICON(152, 380, RES_SHIFT_DOWN_UP, shift_down_action),                                      // 19
    REPEAT_ICON(185, 380, RES_SHIFT_RIGHT_UP, shift_right_action),                                    // 20
    ICON(239, 347, RES_FLIP_UP, flip_upside_down_action),                                             // 21
    ICON(239, 380, RES_MIRROR_UP, flip_left_to_right_action),                                         // 22
    FRAMED(292, 365, RES_OUTLINE_UP, outline_action),                                                 // 23
    FRAMED(117, 418, RES_CUT_UP, cut_action),                                                         // 24
    FRAMED(204, 418, RES_COPY_UP, copy_action),                                                       // 25
    FRAMED(292, 418, RES_PASTE_UP, paste_action),                                                     // 26
    PANEL_KEYBOARD_OBJECTS,                                                                           // 27 … 34
    DIALOG_END,
};

namespace {

// One row of the list: the filter's name in SLOT_WHITE on SLOT_BLACK (on
// SLOT_YELLOW while highlighted) across the list's width; a row past the last
// filter is plain SLOT_BLACK.  The name is clipped to the row.
void draw_filter_row(DIALOG* list, int row, int entry, bool highlighted) {
    const int left = list->x + 1, top = list->y + FILE_LIST_ROW_HEIGHT * row + 1;
    const int right = list->x + list->w - 1, bottom = list->y + FILE_LIST_ROW_HEIGHT * row + FILE_LIST_ROW_HEIGHT;
    const bool has_entry = filter_list && entry >= 0 && entry < filter_count;
    const int shade = has_entry && highlighted ? gui::SLOT_YELLOW : gui::SLOT_BLACK;
    const int background = gui::slot_color(shade);
    rectfill(screen, left, top, right, bottom, background);
    if (!has_entry) return;

    int cl, ct, cr, cb;
    get_clip_rect(screen, &cl, &ct, &cr, &cb);
    set_clip_rect(screen, std::max(left, cl), std::max(top, ct), std::min(right, cr), std::min(bottom, cb));
    gui::text_mode(background);
    gui::textout(screen, filter_list[entry]->filter_name, left, top, gui::text_color(gui::SLOT_WHITE, shade));
    set_clip_rect(screen, cl, ct, cr, cb);
}

// The scroll bar's total is the number of filters, known only once the filter
// file has been read at start-up.  The bar takes it (and keeps its first row
// within it) before every message it gets, so that it is right from the
// panel's start on for the bar, its arrows and the list, which all read it.
void sync_scroll_range(DIALOG* bar) {
    bar->d2 = filter_count;
    bar->d1 = std::clamp(bar->d1, 0, std::max(0, filter_count - bar->bg));
}

int filter_scrollbar_proc(int msg, DIALOG* d, int c) {
    sync_scroll_range(d);
    return gui::d_vscrollbar_proc(msg, d, c);
}

}  // namespace

void activate_filter_entry(int entry) {
    filter_wrap = (tools_panel_dialog[TOOLS_WRAP_CHECKBOX].flags & D_SELECTED) != 0;
    if (!filter_list || entry < 0 || entry >= filter_count) return;
    record_change([entry] { return apply_filter(filter_list[entry]); });
}

void set_filter_wrap(bool on) {
    filter_wrap = on;
    DIALOG& box = tools_panel_dialog[TOOLS_WRAP_CHECKBOX];
    if (on) box.flags |= D_SELECTED;
    else box.flags &= ~D_SELECTED;
}
