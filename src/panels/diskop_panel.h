// The Disk Op panel: the file browser, loading and saving datafiles, sprites
// and palettes, and the save options of each item kind.
#pragma once

#include <allegro.h>

#include "codec/image_formats.h"
#include "codec/palette_formats.h"
#include "files/datafile_commands.h"
#include "files/dir_list.h"

// Objects of diskop_panel_dialog.  The drive buttons come last, so that
// ending the array early removes the ones without a place.
enum DiskopObject {
    DISKOP_PATH_PANEL = 0,
    DISKOP_LIST_FRAME = 1,
    DISKOP_FILE_PANEL = 2,
    DISKOP_FILE_WELL = 3,
    DISKOP_ITEM_PANEL = 4,
    DISKOP_BUTTON_PANEL = 5,
    DISKOP_DRIVE_PANEL = 6,
    DISKOP_FILE_LIST = 7,
    DISKOP_SCROLL_WELL = 8,
    DISKOP_SCROLLBAR = 9,
    DISKOP_SCROLL_DOWN = 10,
    DISKOP_SCROLL_UP = 11,
    DISKOP_ITEM_LABEL = 12,
    DISKOP_ITEM_LIST = 13,
    DISKOP_OPTIONS_AREA = 14,
    DISKOP_FILE_LABEL = 15,
    DISKOP_FILE_FIELD = 16,
    DISKOP_PATH_LABEL = 17,
    DISKOP_SAVE = 18,
    DISKOP_KILL = 19,
    DISKOP_PARENT = 20,
    DISKOP_KEYBOARD_FIRST = 21,  // TAB hold, F1, F2, F4, F5, keypad + and -, history keys
    DISKOP_DRIVE_A = 29,
    DISKOP_DRIVE_C = 30,
    DISKOP_DRIVE_D = 31,
    DISKOP_DRIVE_E = 32,
    DISKOP_DRIVE_F = 33,
    DISKOP_OBJECT_COUNT = 34
};

// The area under the item list where the options of the kind on show stand:
// the panel's object DISKOP_OPTIONS_AREA and the background of every options
// dialog lie there.
constexpr int DISKOP_OPTIONS_X = 108, DISKOP_OPTIONS_Y = 430, DISKOP_OPTIONS_W = 221, DISKOP_OPTIONS_H = 49;

constexpr int DISKOP_VISIBLE_ROWS = 9;

extern DIALOG diskop_panel_dialog[DISKOP_OBJECT_COUNT + 1];

// The panel's choices that the configuration file keeps.
struct DiskopSettings {
    int datafile_format = 0;  // 0 "Allegro v2.2", 1 "Allegro v2.1"
    int sprite_format = 1;    // the id of an image format: 0 "Xlib pbm", 1 "Pcx", 2 "Png", ...
    int pcx_mode = 0;         // PCX palette handling 0..3; pcx_palette_mode follows it
    bool packed = true;       // "Packed" (not stored in the configuration)
    int palette_format = 0;   // the id of a palette format that is written: 0 "Pal", 1 "Jasc", ...
};
constexpr int SPRITE_FORMAT_PBM = static_cast<int>(ImageFormat::pbm);
constexpr int SPRITE_FORMAT_PCX = static_cast<int>(ImageFormat::pcx);
constexpr int SPRITE_FORMAT_PNG = static_cast<int>(ImageFormat::png);
extern DiskopSettings diskop_settings;

// After diskop_settings was changed from outside the panel (the
// configuration): brings every value into its range and gives the PCX
// importer the palette handling.
void apply_diskop_settings();

// After a datafile load, from the list or named when the editor starts: the
// "Packed" box shows whether the file was stored packed, so that saving it
// again keeps it as compact as it came and a plain file stays plain.  A file
// of which only some objects were packed ticks it too (codec's
// stored_packed): a plain save would make it larger than it was.  A load that
// failed or was refused leaves the box as it was, and the datafile format is
// never touched: the user's choice of layout is theirs.  Draws nothing.
void packed_follows_load(const DatafileLoad& load);

// The File field's text (a whole base name, scrolling within the field) and
// the path display.
extern char file_name_text[FILE_NAME_STORAGE];
extern int file_name_first_shown;  // the field's first character shown
extern char path_text[PATH_DISPLAY_LENGTH + 1];

// Start-up: finds the places of the drive buttons (ending the array after the
// last one that has a place), points the three listings at the current
// directory and scans them.  diskop_init_at does the same for a given start
// directory, looking for mounted volumes under `volume_root`.
void diskop_init();
void diskop_init_at(const char* start_dir, const char* volume_root);
// Shutdown: frees every listing entry.
void diskop_exit();

// The item kind selected in the Item list.
int selected_kind();

// Rebuilds path_text from the kind's path; redraws the path label when asked.
void update_path_display(int kind, bool redraw);
// Gives the scroll bar the selected kind's entry count and scroll position.
void sync_scrollbar();

// Actions of the panel's objects.
void activate_file_entry(int entry);
void load_file_entry(const char* entry);
void diskop_save();
void diskop_kill();
bool go_parent_dir();  // false at the root: nothing changed
// Even the directory already shown is read again: Here, or any drive button,
// refreshes the listing.
void set_drive(const char* root);
// The Item list's linked object: a click on a row shows that kind, its
// listing read again (other programs may have written into its folder).
int on_item_kind_change(int msg, DIALOG* d, int c);

// The File field: an edit field of FILE_NAME_LENGTH characters behind the
// name filter, which takes the text cursor from the sprite name field.
int file_name_proc(int msg, DIALOG* d, int c);

// The save-option sub-panels, one per item kind, shown by the options area.
extern DIALOG* diskop_options_table[ITEM_KIND_COUNT];
// The Palette format chosen: the raw palette for a setting no written
// format has.
const PaletteFormatRow& chosen_palette_format();
// The caption of the Sprite format row 0, after the Prefs "TC pbm" box.
const char* pbm_format_caption();
