// The Disk Op panel's save options: one small dialog per item kind, shown in
// the options area below the Item list.  The widgets draw and change the
// values of diskop_settings, which the configuration file keeps, so the
// settings and what the panel shows can never disagree.
#include <allegro.h>

#include <climits>
#include <vector>

#include "codec/image_formats.h"
#include "codec/palette_formats.h"

#include "edit/history_actions.h"
#include "edit/spare.h"
#include "files/sprite_files.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/widgets.h"
#include "palette/color_match.h"
#include "panels/diskop_panel.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"
#include "shell/settings.h"

DiskopSettings diskop_settings;

namespace {

const char* const DATAFILE_FORMATS[] = {"Allegro v2.2", "Allegro v2.1"};
// Padded to one length: the cycler does not clear its caption area.
const char* const PCX_MODE_CAPTIONS[PCX_MODE_COUNT] = {
    "Load only sprite data   ", "Remap all colors        ", "Remap colors (not 0)    ", "Replace palette         "};

constexpr int DATAFILE_FORMAT_COUNT = 2;

// The Sprite formats are two lists over one setting: "Xlib pbm" above "Pcx"
// as they always stood, and "Png" (with any later format below it) on the
// row of "Pcx", to its right, for the options area has no room for a third
// row above the cycle button.
constexpr int OLD_SPRITE_FORMAT_COUNT = 2;
constexpr int PNG_LIST_X = 227, PNG_LIST_Y = 447;

extern DIALOG sprite_options[];  // defined below
constexpr int SPRITE_FORMAT_LIST = 2, PNG_FORMAT_LIST = 3;

// The palette formats stand in two columns of three rows, the most the
// options area holds: "Pal", "Jasc", "Gpl" beside "Hex", "Act", "Png", in the
// table's order, as two lists over one setting as the Sprite formats are.
constexpr int PALETTE_COLUMN_ROWS = 3;
constexpr int PALETTE_LEFT_X = 155, PALETTE_RIGHT_X = 227, PALETTE_LISTS_Y = 431;
constexpr int PALETTE_LIST_W = 64;

extern DIALOG palette_options[];  // defined below
constexpr int PALETTE_LEFT_LIST = 2, PALETTE_RIGHT_LIST = 3;

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// ---- item callbacks of the format lists -----------------------------------

const char* list_items(const char* const* captions, int n, int index, int* count, DIALOG** linked) {
    if (index >= 0) return index < n ? captions[index] : "";
    *count = n;
    *linked = nullptr;
    return nullptr;
}

const char* datafile_format_items(int index, int* count, DIALOG** linked) {
    return list_items(DATAFILE_FORMATS, DATAFILE_FORMAT_COUNT, index, count, linked);
}

// The table's captions of the image formats `first` to `first + n - 1`.
const char* image_format_items(int first, int n, int index, int* count, DIALOG** linked) {
    std::vector<const char*> captions;
    for (int id = first; id < first + n; ++id) {
        const ImageFormatRow* format = find_image_format(id);
        captions.push_back(format ? format->caption(ImageWriteOptions{settings.tc_pbm}) : "");
    }
    return list_items(captions.data(), n, index, count, linked);
}

const char* sprite_format_items(int index, int* count, DIALOG** linked) {
    return image_format_items(SPRITE_FORMAT_PBM, OLD_SPRITE_FORMAT_COUNT, index, count, linked);
}

const char* png_format_items(int index, int* count, DIALOG** linked) {
    return image_format_items(SPRITE_FORMAT_PNG, image_format_count() - SPRITE_FORMAT_PNG, index, count, linked);
}

// The captions of the formats a palette is saved in, `first` to `first + n -
// 1` of them.
const char* palette_format_items(int first, int n, int index, int* count, DIALOG** linked) {
    const std::vector<const PaletteFormatRow*> rows = writable_palette_formats();
    std::vector<const char*> captions;
    for (int i = first; i < first + n; ++i)
        captions.push_back(i < static_cast<int>(rows.size()) ? rows[i]->caption : "");
    return list_items(captions.data(), n, index, count, linked);
}

int palette_format_count() { return static_cast<int>(writable_palette_formats().size()); }

const char* palette_left_items(int index, int* count, DIALOG** linked) {
    return palette_format_items(0, PALETTE_COLUMN_ROWS, index, count, linked);
}

const char* palette_right_items(int index, int* count, DIALOG** linked) {
    return palette_format_items(PALETTE_COLUMN_ROWS, palette_format_count() - PALETTE_COLUMN_ROWS, index, count,
                                linked);
}

// ---- widgets over diskop_settings ----------------------------------------

// A toolkit widget whose value is an int of the settings: the record takes
// the setting before a message and gives it back after.  A widget redraws
// itself from inside its own click (through this same procedure), and that
// inner message must not put the old setting back over the new value, so
// only the outermost message takes the setting in.  A list may show a part
// of the setting's values, from `first` on: for any other value none of its
// rows is chosen, and only a row chosen in it sets the setting.
class SettingWidget {
public:
    explicit SettingWidget(int& setting, int first = 0, int count = INT_MAX)
        : setting_(setting), first_(first), count_(count) {}
    int operator()(gui::DialogProc proc, int msg, DIALOG* d, int c) {
        if (!busy_) d->d1 = shown_row();
        const bool outer = !busy_;
        busy_ = true;
        const int r = proc(msg, d, c);
        if (outer) busy_ = false;
        if (d->d1 >= 0) setting_ = first_ + d->d1;
        return r;
    }

private:
    int shown_row() const {
        const int row = setting_ - first_;
        return row >= 0 && row < count_ ? row : NO_ROW;
    }
    static constexpr int NO_ROW = -1;

    int& setting_;
    int first_, count_;
    bool busy_ = false;
};

SettingWidget datafile_format_widget(diskop_settings.datafile_format);
SettingWidget sprite_format_widget(diskop_settings.sprite_format, SPRITE_FORMAT_PBM, OLD_SPRITE_FORMAT_COUNT);
SettingWidget png_format_widget(diskop_settings.sprite_format, SPRITE_FORMAT_PNG);
SettingWidget pcx_mode_widget(diskop_settings.pcx_mode);
SettingWidget palette_left_widget(diskop_settings.palette_format, 0, PALETTE_COLUMN_ROWS);
SettingWidget palette_right_widget(diskop_settings.palette_format, PALETTE_COLUMN_ROWS);
bool packed_busy = false;

int datafile_format_proc(int msg, DIALOG* d, int c) {
    return datafile_format_widget(gui::d_radio_list_proc, msg, d, c);
}

// One of two lists over one setting: a row chosen in it is no longer chosen
// in the other, which is drawn again once the setting has changed (a list's
// own linked object would be drawn before that).
int paired_list(SettingWidget& widget, const int& setting, DIALOG* other, int msg, DIALOG* d, int c) {
    const int before = setting;
    const int r = widget(gui::d_radio_list_proc, msg, d, c);
    if (setting != before) gui::redraw_object(other);
    return r;
}

int sprite_format_proc(int msg, DIALOG* d, int c) {
    return paired_list(sprite_format_widget, diskop_settings.sprite_format, &sprite_options[PNG_FORMAT_LIST], msg, d,
                       c);
}

int png_format_proc(int msg, DIALOG* d, int c) {
    return paired_list(png_format_widget, diskop_settings.sprite_format, &sprite_options[SPRITE_FORMAT_LIST], msg, d,
                       c);
}

int palette_left_proc(int msg, DIALOG* d, int c) {
    return paired_list(palette_left_widget, diskop_settings.palette_format, &palette_options[PALETTE_RIGHT_LIST], msg,
                       d, c);
}

int palette_right_proc(int msg, DIALOG* d, int c) {
    return paired_list(palette_right_widget, diskop_settings.palette_format, &palette_options[PALETTE_LEFT_LIST], msg,
                       d, c);
}

int pcx_mode_proc(int msg, DIALOG* d, int c) {
    const int r = pcx_mode_widget(gui::d_cycle_proc, msg, d, c);
    pcx_palette_mode = diskop_settings.pcx_mode;
    return r;
}

int packed_proc(int msg, DIALOG* d, int c) {
    const bool outer = !packed_busy;
    if (outer) {
        if (diskop_settings.packed) d->flags |= D_SELECTED;
        else d->flags &= ~D_SELECTED;
    }
    packed_busy = true;
    const int r = gui::d_checkbox_proc(msg, d, c);
    if (outer) packed_busy = false;
    diskop_settings.packed = d->flags & D_SELECTED;
    return r;
}

}  // namespace

// The options carry the TAB hold, F1, F2, F3, F4, F5 and the history keys, but not
// the keypad keys.
#define OPTION_KEYBOARD_OBJECTS                                                    \
    OBJ(spare_tab_proc, 0, 0, 0, 0, 0, gui::SLOT_BLUE, 0, 0, 0, nullptr),          \
    KEY_OBJ(KEY_F1, remap_gui_colors_key), VIEW_KEYS_OBJECT,                        \
    KEY_OBJ(KEY_F4, swap_spare), KEY_OBJ(KEY_F5, preview_scale_toggle),            \
    HISTORY_KEYS_OBJECT
#define OPTION_BACKGROUND                                                                   \
    OBJ(gui::d_panel_proc, DISKOP_OPTIONS_X, DISKOP_OPTIONS_Y, DISKOP_OPTIONS_W, DISKOP_OPTIONS_H, 0, \
        gui::SLOT_BLUE, 0, 1, 0, nullptr),                                                  \
    OBJ(gui::d_label_proc, 110, 431, 0, 0, 0, gui::SLOT_BLUE, 0, 0, 0, "Save:")

namespace {

// Item counts are set here as well as at MSG_START, because a kind change
// draws the new options before they are ever started.
DIALOG datafile_options[] = {
    OPTION_BACKGROUND,
    OBJ(datafile_format_proc, 155, 431, 90, 64, 0, gui::SLOT_BLUE, 0,
        0, DATAFILE_FORMAT_COUNT, datafile_format_items),
    OBJ(packed_proc, 110, 462, 20, 17, 0, gui::SLOT_BLUE, 0, 0, 0, "Packed"),
    OPTION_KEYBOARD_OBJECTS,
    DIALOG_END,
};

// The "Png" list comes after the other, so that it takes the clicks on its
// part of the "Pcx" row, and before the cycle button, which takes the pixel
// row both lists share with it.
DIALOG sprite_options[] = {
    OPTION_BACKGROUND,
    OBJ(sprite_format_proc, 155, 431, 148, 32, 0, gui::SLOT_BLUE, 0,
        0, OLD_SPRITE_FORMAT_COUNT, sprite_format_items),
    OBJ(png_format_proc, PNG_LIST_X, PNG_LIST_Y, 303 - PNG_LIST_X, 16, 0, gui::SLOT_BLUE, 0,
        0, 1, png_format_items),
    OBJ(pcx_mode_proc, 110, 462, 210, 18, 0, gui::SLOT_BLUE, 0,
        0, PCX_MODE_COUNT, PCX_MODE_CAPTIONS),
    OPTION_KEYBOARD_OBJECTS,
    DIALOG_END,
};

DIALOG palette_options[] = {
    OPTION_BACKGROUND,
    OBJ(palette_left_proc, PALETTE_LEFT_X, PALETTE_LISTS_Y, PALETTE_LIST_W, 16 * PALETTE_COLUMN_ROWS, 0,
        gui::SLOT_BLUE, 0, 0, PALETTE_COLUMN_ROWS, palette_left_items),
    OBJ(palette_right_proc, PALETTE_RIGHT_X, PALETTE_LISTS_Y, PALETTE_LIST_W, 16 * PALETTE_COLUMN_ROWS, 0,
        gui::SLOT_BLUE, 0, 0, PALETTE_COLUMN_ROWS, palette_right_items),
    OPTION_KEYBOARD_OBJECTS,
    DIALOG_END,
};

}  // namespace

DIALOG* diskop_options_table[ITEM_KIND_COUNT] = {datafile_options, sprite_options, palette_options};

const char* pbm_format_caption() {
    return find_image_format(ImageFormat::pbm)->caption(ImageWriteOptions{settings.tc_pbm});
}

const PaletteFormatRow& chosen_palette_format() {
    const std::vector<const PaletteFormatRow*> rows = writable_palette_formats();
    for (const PaletteFormatRow* row : rows)
        if (static_cast<int>(row->id) == diskop_settings.palette_format) return *row;
    return palette_format(PaletteFormat::raw);
}

void packed_follows_load(const DatafileLoad& load) {
    if (load.loaded) diskop_settings.packed = load.packed;
}

void apply_diskop_settings() {
    diskop_settings.datafile_format = clamp(diskop_settings.datafile_format, 0, DATAFILE_FORMAT_COUNT - 1);
    diskop_settings.sprite_format = clamp(diskop_settings.sprite_format, 0, image_format_count() - 1);
    diskop_settings.pcx_mode = clamp(diskop_settings.pcx_mode, 0, PCX_MODE_COUNT - 1);
    diskop_settings.palette_format = static_cast<int>(chosen_palette_format().id);
    pcx_palette_mode = diskop_settings.pcx_mode;
}
