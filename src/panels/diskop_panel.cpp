// The Disk Op panel's dialog, its start-up and shutdown, and the drawing of
// the file list's rows, the path display and the scroll bar's range.
#include "panels/diskop_panel.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "edit/bank_list.h"
#include "edit/history_actions.h"
#include "files/places.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/input.h"
#include "gui/text.h"
#include "gui/widgets.h"

#include "panels/file_list.h"
#include "panels/panel_keys.h"
#include "shell/main_screen.h"
#include "shell/resources.h"

char path_text[PATH_DISPLAY_LENGTH + 1] = "";

namespace {

const char* const ITEM_KIND_NAMES[ITEM_KIND_COUNT] = {"Datafile", "Sprite", "Palette"};
constexpr int HIDDEN_DRIVES_START = DISKOP_DRIVE_C;  // a:/ always stays
constexpr int MAX_HARD_DISKS = DISKOP_OBJECT_COUNT - DISKOP_DRIVE_C;

void draw_file_row(DIALOG* list, int row, int entry, bool highlighted);

FileListData file_list_data = {draw_file_row, activate_file_entry, &diskop_panel_dialog[DISKOP_SCROLLBAR]};

// The Item list's linked object: told of every change of kind, never drawn
// with the panel (it lies outside the dialog).
DIALOG item_kind_change = {on_item_kind_change, 0, 0, 0, 0, 0, 0, 0, 0, ITEM_DATAFILE, 0, nullptr, nullptr,
                           nullptr};

const char* item_kind_items(int index, int* count, DIALOG** linked) {
    if (index >= 0) return index < ITEM_KIND_COUNT ? ITEM_KIND_NAMES[index] : "";
    *count = ITEM_KIND_COUNT;
    *linked = &item_kind_change;
    return nullptr;
}

void save_action(DIALOG*, int) { diskop_save(); }
void kill_action(DIALOG*, int) { diskop_kill(); }

void parent_action(DIALOG*, int) {
    if (!go_parent_dir()) return;
    input::wait_retrace();
    update_path_display(selected_kind(), true);
    gui::redraw_object(&diskop_panel_dialog[DISKOP_SCROLLBAR]);
}

// Each drive button stands for the place of its position; one without a
// place does nothing.
void drive_action(DIALOG* d, int) {
    const int place = static_cast<int>(d - &diskop_panel_dialog[DISKOP_DRIVE_A]);
    if (place < 0 || place >= PLACE_COUNT || places.roots[place].empty()) return;
    set_drive(places.roots[place].c_str());
}

}  // namespace

#define BUTTON(x, y, w, h, up, action) \
    OBJ(gui::d_framed_image_button_proc, x, y, w, h, 0, gui::SLOT_BLUE, 0, up, (up) + 1, action)
#define DRIVE(place, y) BUTTON(335, y, 30, 18, RES_DRIVE_FIRST + 2 * (place), drive_action)

DIALOG diskop_panel_dialog[DISKOP_OBJECT_COUNT + 1] = {
    OBJ(gui::d_panel_proc, 108, 321, 262, 18, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),
    OBJ(gui::d_raised_frame_proc, 372, 321, 133, 158, 0, gui::SLOT_BLUE, 0, 1, 0, nullptr),
    OBJ(gui::d_panel_proc, 108, 341, 163, 19, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),
    OBJ(gui::d_well_proc, 150, 342, 119, 17, 0, gui::SLOT_BLUE, 0, 0, 0, nullptr),
    OBJ(gui::d_panel_proc, 108, 362, 163, 66, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),
    OBJ(gui::d_panel_proc, 273, 341, 56, 87, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),
    OBJ(gui::d_panel_proc, 331, 341, 39, 138, 0, gui::SLOT_BLUE, 0, 3, 0, nullptr),
    OBJ(file_list_proc, 374, 323, 109, 154, 0, gui::SLOT_BLUE, 0,
        -1, DISKOP_VISIBLE_ROWS, &file_list_data),
    OBJ(gui::d_well_proc, 484, 323, 19, 154, 0, gui::SLOT_BLUE, 0, 0, 0, nullptr),
    OBJ(gui::d_vscrollbar_proc, 486, 342, 15, 116, gui::SLOT_YELLOW, DISKOP_VISIBLE_ROWS, 0,
        0, 0, &diskop_panel_dialog[DISKOP_FILE_LIST]),
    OBJ(gui::d_arrow_inc_proc, 486, 460, 16, 16, 0, gui::SLOT_BLUE, 0,
        RES_SCROLL_DOWN_UP, RES_SCROLL_DOWN_DOWN, &diskop_panel_dialog[DISKOP_SCROLLBAR]),
    OBJ(gui::d_arrow_dec_proc, 486, 325, 16, 16, 0, gui::SLOT_BLUE, 0,
        RES_SCROLL_UP_UP, RES_SCROLL_UP_DOWN, &diskop_panel_dialog[DISKOP_SCROLLBAR]),
    OBJ(gui::d_label_proc, 110, 363, 0, 0, 0, gui::SLOT_BLUE, 0, 1, 0, "Item:"),
    OBJ(gui::d_radio_list_proc, 155, 363, 60, 64, 0, gui::SLOT_BLUE, 0,
        ITEM_DATAFILE, ITEM_KIND_COUNT, item_kind_items),
    OBJ_DP2(panel_area_proc, DISKOP_OPTIONS_X, DISKOP_OPTIONS_Y, DISKOP_OPTIONS_W, DISKOP_OPTIONS_H, 0, 0, 0,
            0, 0, &diskop_panel_dialog[DISKOP_ITEM_LIST], diskop_options_table),
    OBJ(gui::d_label_proc, 110, 343, 0, 0, 0, gui::SLOT_BLUE, 0, 0, 0, "File:"),
    OBJ_DP2(file_name_proc, 152, 343, 117, 16, gui::SLOT_WHITE, gui::SLOT_BLACK, 0,
            FILE_NAME_LENGTH, 0, file_name_text, &file_name_first_shown),
    OBJ(gui::d_label_proc, 110, 323, 260, 16, 0, gui::SLOT_BLUE, 0, 0, 0, path_text),
    BUTTON(276, 350, 50, 28, RES_DISKOP_SAVE_UP, save_action),
    BUTTON(276, 389, 50, 28, RES_DISKOP_KILL_UP, kill_action),
    BUTTON(335, 344, 30, 18, RES_DISKOP_PARENT_UP, parent_action),
    PANEL_KEYBOARD_OBJECTS,
    DRIVE(PLACE_ROOT, 365),
    DRIVE(PLACE_HOME, 386),
    DRIVE(PLACE_START_DIR, 407),
    DRIVE(PLACE_VOLUME_1, 429),
    DRIVE(PLACE_VOLUME_2, 451),
    DIALOG_END,
};

namespace {

// Restricts drawing to a rectangle (within the clipping in force) for as long
// as it lives: a long name must not run over the list's frame.
class ClipTo {
public:
    ClipTo(int x1, int y1, int x2, int y2) {
        get_clip_rect(screen, &x1_, &y1_, &x2_, &y2_);
        add_clip_rect(screen, x1, y1, x2, y2);
    }
    ~ClipTo() { set_clip_rect(screen, x1_, y1_, x2_, y2_); }
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    int x1_, y1_, x2_, y2_;
};

// A row of the listing: white text on black, or on yellow when highlighted;
// rows past the last entry stay black.
void draw_file_row(DIALOG* list, int row, int entry, bool highlighted) {
    const DIR_LIST& l = dir_lists[selected_kind()];
    const int x1 = list->x + 1, y1 = list->y + FILE_LIST_ROW_HEIGHT * row + 1;
    const int x2 = list->x + list->w - 1, y2 = y1 + FILE_LIST_ROW_HEIGHT - 1;
    const bool used = entry >= 0 && entry < l.count;
    const int shade = used && highlighted ? gui::SLOT_YELLOW : gui::SLOT_BLACK;
    const int bg = gui::slot_color(shade);
    rectfill(screen, x1, y1, x2, y2, bg);
    if (!used) return;
    ClipTo clip(x1, y1, x2, y2);
    gui::text_mode(bg);
    gui::textout(screen, l.names[entry], x1, y1, gui::text_color(gui::SLOT_WHITE, shade));
}

// Ends the array after the a:/ button and the buttons of the places found.
void show_drive_buttons(int hard_disks) {
    for (int i = HIDDEN_DRIVES_START; i < DISKOP_OBJECT_COUNT; ++i)
        diskop_panel_dialog[i].proc = gui::d_framed_image_button_proc;
    const int shown = std::min(std::max(hard_disks, 0), MAX_HARD_DISKS);
    diskop_panel_dialog[HIDDEN_DRIVES_START + shown].proc = nullptr;
}

}  // namespace

int selected_kind() {
    const int kind = diskop_panel_dialog[DISKOP_ITEM_LIST].d1;
    return kind >= 0 && kind < ITEM_KIND_COUNT ? kind : ITEM_DATAFILE;
}

void update_path_display(int kind, bool redraw) {
    if (kind < 0 || kind >= ITEM_KIND_COUNT) return;
    format_path_display(dir_lists[kind].path, path_text);
    if (redraw) gui::redraw_object(&diskop_panel_dialog[DISKOP_PATH_LABEL]);
}

void sync_scrollbar() {
    DIR_LIST& l = dir_lists[selected_kind()];
    DIALOG& bar = diskop_panel_dialog[DISKOP_SCROLLBAR];
    l.scroll = std::min(std::max(l.scroll, 0), std::max(0, l.count - DISKOP_VISIBLE_ROWS));
    bar.d2 = l.count;
    bar.bg = DISKOP_VISIBLE_ROWS;
    bar.d1 = l.scroll;
}

void diskop_init_at(const char* start_dir, const char* volume_root) {
    find_places(start_dir, volume_root);
    show_drive_buttons(places.hard_disks);
    for (DIR_LIST& l : dir_lists) {
        clear_dir_list(l);
        l.path = places.roots[PLACE_START_DIR];
        l.scroll = 0;
        l.saved_name[0] = 0;
    }
    for (int kind = 0; kind < ITEM_KIND_COUNT; ++kind) rescan_dir_list(kind);
    file_name_text[0] = 0;
    diskop_panel_dialog[DISKOP_ITEM_LIST].d1 = ITEM_DATAFILE;
    item_kind_change.d1 = ITEM_DATAFILE;
    diskop_panel_dialog[DISKOP_FILE_LIST].d1 = -1;
    set_file_name_field(&diskop_panel_dialog[DISKOP_FILE_FIELD]);
    apply_diskop_settings();
    update_path_display(ITEM_DATAFILE, false);
    sync_scrollbar();
}

void diskop_init() {
    char cwd[PATH_MAX];
    // A start directory that has gone away leaves the browser at the root.
    const char* start = getcwd(cwd, sizeof cwd) ? cwd : "/";
    diskop_init_at(start, "/");
}

void diskop_exit() {
    for (DIR_LIST& l : dir_lists) clear_dir_list(l);
}
