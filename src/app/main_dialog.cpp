// main_dialog: the editor's one screen.  The array order is also the drawing
// order and the order in which keys are offered.
#include "app/main_dialog.h"
#include "app/panels.h"
#include "edit/bank_list.h"
#include "edit/canvas.h"
#include "edit/history_actions.h"
#include "edit/spare.h"
#include "edit/tool_column.h"
#include "edit/tools.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/widgets.h"
#include "model/sprite.h"
#include "palette/color_match.h"
#include "palette/palette_grid.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/status_line.h"

namespace {

// The panel list's items; a change of choice redraws the panel area.
const char* panel_items(int index, int* count, DIALOG** linked) {
    if (index < 0) {
        if (count) *count = PANEL_COUNT;
        if (linked) *linked = &main_dialog[MAIN_PANEL_AREA];
        return nullptr;
    }
    return index < PANEL_COUNT ? panel_table[index].name : "";
}

// Drawn last: a text the status line showed before this drawing (a datafile
// loaded at start-up tells there what it kept aside) is shown again over the
// name field's label, and the first drawing fades the screen in.
int status_and_fade_in_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) status_redraw();
    return gui::d_fade_in_proc(msg, d, c);
}

}  // namespace

// The framed image buttons sit on the blue panels, so their frames use the
// panels' base slot 6 like every other frame of the screen.
DIALOG main_dialog[MAIN_OBJECT_COUNT + 1] = {
    OBJ(gui::d_panel_proc, 0, 0, 483, 319, 0, 6, 0, 0, 0, nullptr),                              // 0
    OBJ(preview_proc, 333, 12, 136, 136, 0, 6, 0, 0, 0, nullptr),                                // 1
    OBJ(preview_proc, 333, 160, 136, 136, 0, 6, 0, 1, 0, nullptr),                               // 2
    OBJ(gui::d_panel_proc, 485, 0, 154, 29, 0, 6, 0, 0, 0, nullptr),                             // 3
    OBJ(gui::d_raised_frame_proc, 485, 31, 154, 288, 0, 6, 0, 0, 0, nullptr),                    // 4
    OBJ(sprite_list_proc, 486, 32, 132, 286, 0, 6, 0, 0, 0, &sprite_list_data),                  // 5
    OBJ(gui::d_well_proc, 619, 32, 19, 286, 0, 6, 0, 0, 0, nullptr),                             // 6
    OBJ(gui::d_vscrollbar_proc, 621, 51, 15, 249, 4, 4, 0, 0, 0, &main_dialog[5]),               // 7
    OBJ(gui::d_arrow_inc_proc, 621, 301, 16, 16, 0, 0, 0,
        RES_SCROLL_DOWN_UP, RES_SCROLL_DOWN_DOWN, &main_dialog[7]),                              // 8
    OBJ(gui::d_arrow_dec_proc, 621, 34, 16, 16, 0, 0, 0,
        RES_SCROLL_UP_UP, RES_SCROLL_UP_DOWN, &main_dialog[7]),                                  // 9
    OBJ(gui::d_panel_proc, 0, 321, 106, 158, 0, 6, 0, 0, 0, nullptr),                            // 10
    OBJ(gui::d_panel_proc, 108, 321, 397, 158, 0, 6, 0, 0, 0, nullptr),                          // 11
    OBJ(gui::d_panel_proc, 507, 321, 132, 158, 0, 6, 0, 0, 0, nullptr),                          // 12
    OBJ(canvas_proc, CANVAS_X, CANVAS_Y, CANVAS_W, CANVAS_H, 0, 6, 0, 0, 0, nullptr),            // 13
    OBJ(palette_grid_proc, GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE, 0, 0, 0, 255, 0, nullptr),      // 14
    KEY_OBJ(KEY_F12, redraw_screen),                                                             // 15
    KEY_OBJ(KEY_PLUS_PAD, next_color_key),                                                       // 16
    KEY_OBJ(KEY_MINUS_PAD, previous_color_key),                                                  // 17
    OBJ(gui::d_radio_list_proc, 8, 329, 90, 142, 0, 0, D_SELECTED, 0, 0, panel_items),           // 18
    OBJ_DP2(panel_area_proc, 108, 321, 396, 158, 0, 0, 0, 0, 0, &main_dialog[18], panel_dialogs.data()),  // 19
    OBJ(tool_column_proc, 10, 12, 35, 167, 0, 6, 0, 0, 0, tool_table),                           // 20
    OBJ(sprite_name_proc, 116, 290, 146, 16, 3, 6, 0, NAME_LENGTH, 7, nullptr),                  // 21
    OBJ(gui::d_framed_image_button_proc, 491, 4, 35, 21, 0, 6, 0,
        RES_BANK_FETCH_UP, RES_BANK_FETCH_DOWN, bank_fetch_action),                              // 22
    OBJ(gui::d_framed_image_button_proc, 527, 4, 35, 21, 0, 6, 0,
        RES_BANK_STORE_UP, RES_BANK_STORE_DOWN, bank_store_action),                              // 23
    OBJ(gui::d_framed_image_button_proc, 563, 4, 35, 21, 0, 6, 0,
        RES_BANK_INSERT_UP, RES_BANK_INSERT_DOWN, bank_insert_action),                           // 24
    OBJ(gui::d_framed_image_button_proc, 599, 4, 35, 21, 0, 6, 0,
        RES_BANK_DELETE_UP, RES_BANK_DELETE_DOWN, bank_delete_action),                           // 25
    OBJ(gui::d_framed_image_button_proc, 10, 277, 35, 35, 0, 6, 0,
        RES_UNDO_UP, RES_UNDO_DOWN, undo_action),                                                // 26
    OBJ(gui::d_framed_image_button_proc, 10, 188, 35, 35, 0, 6, 0,
        RES_PICK_COLOR_UP, RES_PICK_COLOR_DOWN, pick_button_action),                             // 27
    OBJ(gui::d_framed_image_button_proc, 268, 284, 50, 28, 0, 6, 0,
        RES_FILL_SPRITE_UP, RES_FILL_SPRITE_DOWN, fill_sprite_action),                           // 28
    OBJ(gui::d_framed_image_button_proc, 10, 232, 35, 35, 0, 6, 0,
        RES_DOT_THIN_UP, RES_DOT_THIN_DOWN, dot_size_action),                                    // 29
    OBJ(spare_tab_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),                                     // 30
    KEY_OBJ(KEY_F6, anchor_left_key),                                                            // 31
    KEY_OBJ(KEY_F7, anchor_centre_key),                                                          // 32
    KEY_OBJ(KEY_F8, anchor_right_key),                                                           // 33
    KEY_OBJ(KEY_F9, anchor_top_key),                                                             // 34
    KEY_OBJ(KEY_F10, anchor_middle_key),                                                         // 35
    KEY_OBJ(KEY_F11, anchor_bottom_key),                                                         // 36
    KEY_OBJ(KEY_F4, swap_spare),                                                                 // 37
    KEY_OBJ(KEY_F1, remap_gui_colors_key),                                                       // 38
    VIEW_KEYS_OBJECT,                                                                            // 39 F2, F3
    KEY_OBJ(KEY_F5, preview_scale_toggle),                                                       // 40
    OBJ(status_and_fade_in_proc, 0, 0, 0, 0, 0, 0, 0, 1, 0, nullptr),                            // 41
    HISTORY_KEYS_OBJECT,                                                                         // 42
    DIALOG_END,
};

int redraw_screen() {
    input::wait_retrace();
    input::hide_pointer();
    clear_to_color(screen, gui::slot_color(gui::SLOT_BLACK));
    gui::dialog_broadcast(main_dialog, MSG_DRAW, 0);
    input::show_pointer();
    return D_USED_CHAR;
}

void link_main_screen() {
    main_dialog[MAIN_NAME_FIELD].dp = edited_sprite().edit_name();
    set_panel_list(&main_dialog[MAIN_PANEL_LIST]);
    status_set_name_field(&main_dialog[MAIN_NAME_FIELD]);
    link_sprite_list(&main_dialog[MAIN_BANK_LIST], &main_dialog[MAIN_BANK_SCROLLBAR]);
}
