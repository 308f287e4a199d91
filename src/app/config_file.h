// The configuration file pelkin.cfg: 32-bit little-endian integers with no
// header, holding the preferences and a few panels' last choices.  Read once
// at start-up, written once at exit.
//
// The first fourteen fields (56 bytes) are those every version of the editor
// reads; earlier versions read those and ignore whatever follows.  After them
// comes a tail of further fields, one after the other in the same form: a
// file that ends before a field leaves that field at its default (so a
// 56-byte file has the defaults of the whole tail), and fields past the last
// one this version knows are ignored.  A new setting is a new field at the
// end of the tail.
//
// Three layers: the fields and their bytes (no settings touched), the
// correction of values another program may have written, and the exchange
// with the settings of the Prefs, Misc, Tools and Disk Op panels.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int CONFIG_FIELD_SIZE = 4;
constexpr int CONFIG_BODY_FIELD_COUNT = 14;  // the fields of the 56 bytes
constexpr int CONFIG_BODY_SIZE = CONFIG_BODY_FIELD_COUNT * CONFIG_FIELD_SIZE;
constexpr int CONFIG_TAIL_FIELD_COUNT = 1;
constexpr int CONFIG_FIELD_COUNT = CONFIG_BODY_FIELD_COUNT + CONFIG_TAIL_FIELD_COUNT;
constexpr int CONFIG_FILE_SIZE = CONFIG_FIELD_COUNT * CONFIG_FIELD_SIZE;

// Check-box state words hold the dialog flag D_SELECTED (2) when ticked.
constexpr int32_t CONFIG_TICKED = 2;

// The fields in file order.
struct CONFIG_FIELDS {
    int32_t grid_value;         // 0..255 grid colour; 256 + colour: no grid
    int32_t font_index;         // 62, 63 or 64
    int32_t preview_aspect;     // "320x240 aspect on preview": 1 on, 0 off
    int32_t square_bitmap;      // "Square bitmap": 1 / 0
    int32_t filter_wrap;        // "Wrap Sprite when filtering": 1 / 0
    int32_t square_pixels;      // "Square pixels": 1 / 0
    int32_t sprite_format;      // 0 Xlib pbm, 1 Pcx
    int32_t datafile_format;    // 0 "Allegro v2.2", 1 "Allegro v2.1"
    int32_t pcx_mode;           // PCX palette handling 0..3
    int32_t tc_pbm;             // state word
    int32_t play_anim_in_grid;  // state word
    int32_t masked_boxes;       // state word
    int32_t stretch_on_resize;  // state word
    int32_t font_row;           // 0 "Default", 1 "Old", 2 "Funny"
    // ---- the tail ----
    int32_t window_scale;       // scale asked for with --scale: 1..4, 0 none (automatic)
};

// What every setting is when there is no configuration file.
CONFIG_FIELDS default_config();

// ---- bytes ----------------------------------------------------------------------

// The bytes of the file: the 56 of the body, then the tail.
void encode_config(const CONFIG_FIELDS& fields, unsigned char bytes[CONFIG_FILE_SIZE]);
// Reads the fields `size` bytes hold into `fields`, in order; a field the
// bytes end inside of, and every later one, keeps what `fields` held.
// Bytes past the last field are ignored.  Returns the number of fields read.
int decode_config(const unsigned char* bytes, size_t size, CONFIG_FIELDS& fields);

// ---- correction -----------------------------------------------------------------

// Every value brought into what the editor can use, so that nothing indexes
// past the resource table, a list or the palette:
// - grid colour: 0..255 kept; any other value means no grid, keeping its low
//   byte as the border colour (256 + low byte);
// - font row outside 0..2: row 0; the font index then follows the row (the
//   row chooses the font shown, and the index must name that same font, for it
//   is what comes back after every message box);
// - the two format rows and the PCX value outside their lists: their defaults
//   (sprite format Pcx, datafile v2.2, PCX "Load only sprite data");
// - "320x240 aspect on preview": on only for exactly 1; the other three
//   switches: on for anything but 0 (both then stored as 1 or 0);
// - state words: only the D_SELECTED bit counts (2 or 0);
// - window scale outside 0..4: 0 (automatic).
CONFIG_FIELDS corrected_config(const CONFIG_FIELDS& fields);

// ---- settings -------------------------------------------------------------------

// The fields as the settings stand now.
CONFIG_FIELDS current_config();
// Sets every setting from the fields (corrected first): the grid list on
// "No grid" or "Custom" by the grid colour, the font of the font row made
// current, the Misc, Tools and Disk Op panels' values and boxes.  Nothing is
// redrawn: this runs before the main screen is first drawn.
void apply_config(const CONFIG_FIELDS& fields);
// The state of a start without a configuration file (the grid list on "Gray",
// "Save prefs when exiting" ticked).
void apply_default_settings();

// ---- files ----------------------------------------------------------------------

// Start-up, before the window opens: the window scale the file keeps (0 when
// it keeps none or there is no file).
int stored_window_scale(const char* path);
// Start-up: the settings from the file at `path`; a missing or unreadable
// file leaves every setting at its default.  "Save prefs when exiting" is
// ticked whatever the file holds.
void load_config(const char* path);
// Writes the settings to `path` through a temporary file, so that a failed
// write leaves the previous file as it was.  Creates the file's directory
// when it is missing (the user's configuration folder).  False on failure.
bool save_config(const char* path);

// What the editor does with the configuration at exit.
enum class ConfigExit { not_wanted, saved, failed };
// Saves only when "Save prefs when exiting" is ticked.  A failure is told on
// standard output (the screen is gone by then) with the path; a path that is
// no regular file (a link to a device, a pipe) is left as it is and said so.
ConfigExit save_config_at_exit(const char* path);
