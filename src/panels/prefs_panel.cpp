// The Prefs panel.  Its check boxes and its grid list are views of the
// settings the rest of the editor reads (shell/settings.h): each takes its
// setting in before every message and gives it back after a click, so F2, the
// configuration file and the panel can never disagree about what is shown.
#include "panels/prefs_panel.h"

#include <allegro.h>

#include "edit/history_actions.h"
#include "edit/onion_skin.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "palette/palette_grid.h"

#include "panels/panel_keys.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace {

// The main screen's panel under the panel list: redrawn with the list so that
// nothing of a wider old font is left around the new captions.
constexpr int MAIN_PANEL_LIST_BACKGROUND = 10;

const char* const GRID_ROW_NAMES[GRID_ROW_COUNT] = {"Black", "Gray", "Custom", "No grid"};
const char* const FONT_ROW_NAMES[FONT_ROW_COUNT] = {"Default", "Old", "Funny"};

DIALOG& object(int i) { return prefs_panel_dialog[i]; }

int grid_action_proc(int msg, DIALOG* d, int c);
int font_action_proc(int msg, DIALOG* d, int c);

// The two lists' change actions: sent MSG_DRAW by their list after a change
// of row, never drawn with the panel (they lie outside the dialog).  The grid
// action's d1 is its remembered row.
DIALOG grid_action = OBJ(grid_action_proc, 0, 0, 0, 0, 0, 0, 0, GRID_ROW_GRAY, 0, nullptr);
DIALOG font_action = OBJ(font_action_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);

const char* list_items(const char* const* names, int n, DIALOG* action, int index, int* count, DIALOG** linked) {
    if (index >= 0) return index < n ? names[index] : "";
    *count = n;
    *linked = action;
    return nullptr;
}

const char* grid_items(int index, int* count, DIALOG** linked) {
    return list_items(GRID_ROW_NAMES, GRID_ROW_COUNT, &grid_action, index, count, linked);
}

const char* font_items(int index, int* count, DIALOG** linked) {
    return list_items(FONT_ROW_NAMES, FONT_ROW_COUNT, &font_action, index, count, linked);
}

// ---- widgets bound to settings -----------------------------------------------

// The object whose own click is under way.  Its record is ahead of its
// setting until the click ends, and the widget redraws itself from inside the
// click, so that redraw must not take the old setting back in.
DIALOG* clicking = nullptr;

template <typename Load, typename Store>
int bound_widget(gui::DialogProc proc, int msg, DIALOG* d, int c, Load load, Store store) {
    if (d != clicking) load();
    if (msg != MSG_CLICK) return proc(msg, d, c);
    DIALOG* const outer = clicking;
    clicking = d;
    const int r = proc(msg, d, c);
    clicking = outer;
    store();
    return r;
}

// A check box whose dp2 points at the bool it shows.
int setting_box_proc(int msg, DIALOG* d, int c) {
    bool& setting = *static_cast<bool*>(d->dp2);
    return bound_widget(
        gui::d_checkbox_proc, msg, d, c,
        [&] {
            if (setting) d->flags |= D_SELECTED;
            else d->flags &= ~D_SELECTED;
        },
        [&] { setting = (d->flags & D_SELECTED) != 0; });
}

// The row that fits the grid when settings.grid_row was left outside the list.
int valid_grid_row(int row) {
    if (row >= 0 && row < GRID_ROW_COUNT) return row;
    return settings.grid_value >= NO_GRID ? GRID_ROW_NO_GRID : GRID_ROW_CUSTOM;
}

int grid_list_proc(int msg, DIALOG* d, int c) {
    return bound_widget(
        gui::d_radio_list_proc, msg, d, c, [&] { d->d1 = valid_grid_row(settings.grid_row); },
        [&] { settings.grid_row = d->d1; });
}

// ---- the grid action ------------------------------------------------------------

void redraw_canvas_object() {
    input::wait_retrace();
    gui::redraw_object(&main_dialog[MAIN_CANVAS]);
}

// The list's redraw of its action runs with the pointer hidden; picking a
// colour needs it shown.
int pick_grid_color() {
    const bool was_shown = input::pointer_shown();
    input::show_pointer();
    const int picked = pick_color();
    if (!was_shown) input::hide_pointer();
    return picked;
}

// The grid_value a row stands for; false when the row gives none (a picking
// that was cancelled).
bool grid_value_for_row(int row, int& value) {
    switch (row) {
    case GRID_ROW_BLACK: value = gui::slot_color(gui::SLOT_BLACK); return true;
    case GRID_ROW_GRAY: value = gui::slot_color(gui::SLOT_GREY); return true;
    case GRID_ROW_CUSTOM: value = pick_grid_color(); return value != NO_COLOR;
    case GRID_ROW_NO_GRID:
        // Only a grid that is on can be switched off; adding twice would lose
        // the colour the border shows.
        value = settings.grid_value < NO_GRID ? settings.grid_value + NO_GRID : settings.grid_value;
        return true;
    default: return false;
    }
}

int grid_action_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_DRAW) return D_O_K;
    DIALOG& list = object(PREFS_GRID_LIST);
    int value = 0;
    if (!grid_value_for_row(list.d1, value)) {
        // Nothing was chosen: the list goes back to the row last applied.
        list.d1 = d->d1;
        settings.grid_row = d->d1;
        return D_O_K;
    }
    settings.grid_value = value;
    settings.grid_row = list.d1;
    d->d1 = list.d1;
    redraw_canvas_object();
    return D_O_K;
}

// ---- the onion skin ---------------------------------------------------------------

// The cyclers' captions are padded to one length: each is drawn over the last.
const char* const ONION_REACH_NAMES[MAX_ONION_REACH] = {"+-1", "+-2", "+-3"};
const char* const ONION_PLACE_NAMES[ONION_PLACE_COUNT] = {"Behind  ", "In front"};
constexpr int SWATCH_SIZE = 16;

// The box and the cyclers show the onion settings; a change redraws the
// canvas with the skin as it now is.
int onion_widget(gui::DialogProc proc, int msg, DIALOG* d, int c) {
    const OnionSettings before = settings.onion;
    const int r = bound_widget(
        proc, msg, d, c,
        [&] {
            switch (d - prefs_panel_dialog) {
            case PREFS_ONION_BOX: d->flags = settings.onion.on ? d->flags | D_SELECTED : d->flags & ~D_SELECTED; break;
            case PREFS_ONION_REACH: d->d1 = settings.onion.reach - MIN_ONION_REACH; break;
            default: d->d1 = static_cast<int>(settings.onion.place); break;
            }
        },
        [&] {
            switch (d - prefs_panel_dialog) {
            case PREFS_ONION_BOX: settings.onion.on = (d->flags & D_SELECTED) != 0; break;
            case PREFS_ONION_REACH: settings.onion.reach = d->d1 + MIN_ONION_REACH; break;
            default: settings.onion.place = static_cast<OnionPlace>(d->d1); break;
            }
        });
    const OnionSettings& now = settings.onion;
    if (now.on != before.on || now.reach != before.reach || now.place != before.place) onion_settings_changed();
    return r;
}

int onion_box_proc(int msg, DIALOG* d, int c) { return onion_widget(gui::d_checkbox_proc, msg, d, c); }
int onion_cycle_proc(int msg, DIALOG* d, int c) { return onion_widget(gui::d_cycle_proc, msg, d, c); }

// The skin's colour, a square of it in a white frame; a click picks another
// from the palette (Escape keeps the one there is).
int onion_color_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        rect(screen, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1, gui::slot_color(gui::SLOT_WHITE));
        rectfill(screen, d->x + 1, d->y + 1, d->x + d->w - 2, d->y + d->h - 2, settings.onion.color);
        return D_O_K;
    case MSG_CLICK: {
        while (input::mouse_b()) input::pause();
        const int picked = pick_grid_color();
        if (picked == NO_COLOR) return D_O_K;
        settings.onion.color = picked;
        gui::redraw_object(d);
        onion_settings_changed();
        return D_O_K;
    }
    default: return D_O_K;
    }
}

// ---- the font action ------------------------------------------------------------

// The check boxes measure their caption when started; the new font has
// other widths, and a click must land on the box as it is now drawn.
void measure_boxes() {
    for (int i : {PREFS_TC_PBM_BOX, PREFS_PLAY_ANIM_BOX, PREFS_MASKED_BOX, PREFS_SAVE_PREFS_BOX,
                  PREFS_SQUARE_PIXELS_BOX, PREFS_ONION_BOX})
        gui::send_message(&object(i), MSG_START, 0);
}

int font_action_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_DRAW) return D_O_K;
    font_index = font_index_for_row(object(PREFS_FONT_LIST).d1);
    // A table without that font keeps the one in use rather than none.
    if (FONT* chosen = res_font(font_index)) font = chosen;
    measure_boxes();
    gui::PointerHidden hidden;
    gui::send_message(&main_dialog[MAIN_PANEL_LIST_BACKGROUND], MSG_DRAW, 0);
    gui::send_message(&main_dialog[MAIN_PANEL_LIST], MSG_DRAW, 0);
    gui::send_message(&main_dialog[MAIN_NAME_FIELD], MSG_DRAW, 0);
    gui::dialog_broadcast(prefs_panel_dialog, MSG_DRAW, 0);
    return D_O_K;
}

}  // namespace

int square_pixels_proc(int msg, DIALOG* d, int c) {
    const bool before = settings.square_pixels;
    const int r = setting_box_proc(msg, d, c);
    // Square cells only differ from the plain ones when the sides differ.
    if (msg == MSG_CLICK && settings.square_pixels != before &&
        edited_sprite().sprite_w() != edited_sprite().sprite_h())
        redraw_canvas_object();
    return r;
}

#define SETTING_BOX(proc, x, y, flags, caption, setting) \
    OBJ_DP2(proc, x, y, 20, 17, 0, gui::SLOT_BLUE, flags, 0, 0, caption, &setting)

DIALOG prefs_panel_dialog[PREFS_OBJECT_COUNT + 1] = {
    OBJ(gui::d_panel_proc, 108, 321, 239, 38, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),                       // 0
    OBJ(gui::d_panel_proc, 108, 361, 239, 38, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),                       // 1
    OBJ(gui::d_panel_proc, 108, 401, 239, 38, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),                       // 2
    OBJ(gui::d_panel_proc, 108, 441, 239, 38, 0, gui::SLOT_BLUE, 0, 1, 0, nullptr),                       // 3
    OBJ(gui::d_panel_proc, 349, 321, 156, 98, 0, gui::SLOT_BLUE, 0, 2, 0, nullptr),                       // 4
    OBJ(gui::d_panel_proc, 349, 421, 156, 58, 0, gui::SLOT_BLUE, 0, 0, 0, nullptr),                       // 5
    SETTING_BOX(setting_box_proc, 124, 332, 0, "TC pbm", settings.tc_pbm),                                // 6
    SETTING_BOX(setting_box_proc, 124, 372, 0, "Play anim in grid", settings.play_anim_in_grid),          // 7
    SETTING_BOX(setting_box_proc, 124, 412, D_SELECTED, "Masked boxes", settings.masked_boxes),           // 8
    SETTING_BOX(setting_box_proc, 124, 452, D_SELECTED, "Save prefs when exiting", settings.save_prefs),  // 9
    OBJ(grid_list_proc, 409, 329, 60, 64, 0, gui::SLOT_BLUE, 0,
        GRID_ROW_GRAY, GRID_ROW_COUNT, grid_items),                                                       // 10
    OBJ(gui::d_label_proc, 363, 329, 0, 0, 0, gui::SLOT_BLUE, 0, 1, 0, "Grid:"),                          // 11
    SETTING_BOX(square_pixels_proc, 362, 394, D_SELECTED, "Square pixels", settings.square_pixels),       // 12
    OBJ(gui::d_label_proc, 363, 429, 0, 0, 0, gui::SLOT_BLUE, 0, 0, 0, "Font:"),                          // 13
    OBJ(gui::d_radio_list_proc, 409, 429, 60, 64, 0, gui::SLOT_BLUE, 0,
        FONT_ROW_DEFAULT, FONT_ROW_COUNT, font_items),                                                    // 14
    PANEL_KEYBOARD_OBJECTS,                                                                               // 15 … 22
    OBJ(onion_box_proc, 212, 332, 20, 17, 0, gui::SLOT_BLUE, 0, 0, 0, "Onion skin"),                      // 23
    OBJ(onion_color_proc, 318, 332, SWATCH_SIZE, SWATCH_SIZE, 0, gui::SLOT_BLUE, 0, 0, 0, nullptr),       // 24
    OBJ(onion_cycle_proc, 290, 372, 20, 17, 0, gui::SLOT_BLUE, 0,
        0, MAX_ONION_REACH, ONION_REACH_NAMES),                                                           // 25
    OBJ(onion_cycle_proc, 256, 412, 20, 17, 0, gui::SLOT_BLUE, 0,
        0, ONION_PLACE_COUNT, ONION_PLACE_NAMES),                                                         // 26
    DIALOG_END,
};

int font_index_for_row(int row) {
    switch (row) {
    case FONT_ROW_OLD: return RES_FONT_OLD;
    case FONT_ROW_FUNNY: return RES_FONT_FUNNY;
    default: return RES_FONT_DEFAULT;
    }
}

int prefs_font_row() { return object(PREFS_FONT_LIST).d1; }

void set_prefs_font_row(int row) {
    object(PREFS_FONT_LIST).d1 = row >= 0 && row < FONT_ROW_COUNT ? row : FONT_ROW_DEFAULT;
}

int prefs_remembered_grid_row() { return grid_action.d1; }

// A grid set from outside is the grid as it now stands: a cancelled "Custom"
// must come back to the row that describes it, never to an older one that
// would name a grid colour while the grid is off.
void prefs_follow_grid_row() {
    settings.grid_row = valid_grid_row(settings.grid_row);
    grid_action.d1 = settings.grid_row;
}

void prefs_onion_changed() {
    if (current_panel() == PANEL_PREFS) gui::redraw_object(&object(PREFS_ONION_BOX));
}

void prefs_grid_list_changed() {
    prefs_follow_grid_row();
    if (current_panel() == PANEL_PREFS) gui::redraw_object(&object(PREFS_GRID_LIST));
}
