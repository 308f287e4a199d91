// The configuration file pelkin.cfg: 32-bit little-endian integers with no
// header, holding the preferences and a few panels' last choices.
//
// The first fourteen fields (56 bytes) are those every version of the editor
// reads; earlier versions read those and ignore whatever follows.  After them
// comes a tail of further fields, one after the other in the same form: a
// file that ends before a field leaves that field at its default (so a
// 56-byte file has the defaults of the whole tail), and fields past the last
// one this version knows are ignored when read.  A new setting is a new field
// at the end of the tail.  A later version's file is longer: what it holds
// past our fields is written back as the file holds it when it is written
// (up to CONFIG_KEPT_SIZE bytes in all), so that running this version never
// costs a later one its settings.
//
// Two layers here: the fields and their bytes, and the correction of values
// another program may have written.  The exchange with the editor's settings
// is app/config_file.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "codec/image_formats.h"

constexpr int CONFIG_FIELD_SIZE = 4;
constexpr int CONFIG_BODY_FIELD_COUNT = 14;  // the fields of the 56 bytes
constexpr int CONFIG_BODY_SIZE = CONFIG_BODY_FIELD_COUNT * CONFIG_FIELD_SIZE;
constexpr int CONFIG_TAIL_FIELD_COUNT = 7;
constexpr int CONFIG_FIELD_COUNT = CONFIG_BODY_FIELD_COUNT + CONFIG_TAIL_FIELD_COUNT;
constexpr int CONFIG_FILE_SIZE = CONFIG_FIELD_COUNT * CONFIG_FIELD_SIZE;
// The most of a longer file that is kept when it is written again, our own
// fields included; anything past it is no configuration any version writes.
constexpr int CONFIG_KEPT_SIZE = 64 * 1024;

// Check-box state words hold the dialog flag D_SELECTED (2) when ticked.
constexpr int32_t CONFIG_TICKED = 2;

// What the fields hold.  The numbers are the editor's own (a font index names
// a font of its resource table, a row a row of its lists); the editor checks
// when it is built that its names for them are these numbers.
constexpr int32_t CONFIG_GRID_OFF = 256;  // grid_value from here on: no grid
constexpr int CONFIG_FONT_ROW_COUNT = 3;  // Default, Old, Funny
constexpr int32_t CONFIG_FONT_INDEX[CONFIG_FONT_ROW_COUNT] = {62, 63, 64};  // the font of each row
// The Sprite format rows are the ids of the image formats' table, and the
// ones it has are all a file may hold.
constexpr int32_t CONFIG_SPRITE_FORMAT_PBM = static_cast<int32_t>(ImageFormat::pbm);
constexpr int32_t CONFIG_SPRITE_FORMAT_PCX = static_cast<int32_t>(ImageFormat::pcx);
constexpr int32_t CONFIG_SPRITE_FORMAT_PNG = static_cast<int32_t>(ImageFormat::png);
// The rows earlier versions know, and so all that the 56 bytes may hold:
// they take any other value there as Pcx.
constexpr int32_t CONFIG_OLD_SPRITE_FORMAT_COUNT = 2;
// The tail's sprite format when the file has none (an earlier version's
// file): the row of the 56 bytes holds.
constexpr int32_t CONFIG_SPRITE_FORMAT_OF_BODY = -1;
constexpr int32_t CONFIG_DATAFILE_FORMAT_COUNT = 2;  // 0 "Allegro v2.2", 1 "Allegro v2.1"
constexpr int32_t CONFIG_SCALE_AUTOMATIC = 0, CONFIG_SCALE_MAX = 4;
// The onion skin: where it lies (0 behind, 1 in front), how far it reaches
// (1 to 3 frames), and its palette colour (the magenta of the start-up
// palette by default).
constexpr int32_t CONFIG_ONION_PLACE_COUNT = 2;
constexpr int32_t CONFIG_ONION_REACH_MIN = 1, CONFIG_ONION_REACH_MAX = 3;
constexpr int32_t CONFIG_DEFAULT_ONION_COLOR = 13;
// The Disk Op panel's palette save format: the ids of the palette formats'
// table that are written (0 "Pal", the raw file, by default).
constexpr int32_t CONFIG_PALETTE_FORMAT_COUNT = 6;

// The fields in file order.
struct ConfigFields {
    int32_t grid_value;         // 0..255 grid colour; 256 + colour: no grid
    int32_t font_index;         // 62, 63 or 64
    int32_t preview_aspect;     // "320x240 aspect on preview": 1 on, 0 off
    int32_t square_bitmap;      // "Square bitmap": 1 / 0
    int32_t filter_wrap;        // "Wrap Sprite when filtering": 1 / 0
    int32_t square_pixels;      // "Square pixels": 1 / 0
    int32_t sprite_format;      // 0 Xlib pbm, 1 Pcx (Pcx where the tail says Png)
    int32_t datafile_format;    // 0 "Allegro v2.2", 1 "Allegro v2.1"
    int32_t pcx_mode;           // PCX palette handling 0..3
    int32_t tc_pbm;             // state word
    int32_t play_anim_in_grid;  // state word
    int32_t masked_boxes;       // state word
    int32_t stretch_on_resize;  // state word
    int32_t font_row;           // 0 "Default", 1 "Old", 2 "Funny"
    // ---- the tail ----
    int32_t window_scale;       // scale asked for with --scale: 1..4, 0 none (automatic)
    int32_t sprite_format_row;  // 0 Xlib pbm, 1 Pcx, 2 Png; CONFIG_SPRITE_FORMAT_OF_BODY
    int32_t onion_on;           // onion skin: 1 on, 0 off
    int32_t onion_place;        // 0 behind, 1 in front
    int32_t onion_reach;        // frames back and forth: 1..3
    int32_t onion_color;        // palette index 0..255
    int32_t palette_format;     // 0 Pal, 1 Jasc, 2 Gpl, 3 Hex, 4 Act, 5 Png
};

// The Sprite format row: the tail's when the file has it, else the body's
// (only correct fields, as corrected_config gives them, say the truth here).
int32_t config_sprite_format(const ConfigFields& fields);
// Stores a Sprite format row in both of its fields: the row itself in the
// tail, and in the 56 bytes the nearest row an earlier version knows (Pcx for
// Png), which such a version takes without a correction.
void set_config_sprite_format(ConfigFields& fields, int32_t row);

// What every setting is when there is no configuration file.
ConfigFields default_config();

// ---- bytes ----------------------------------------------------------------------

// The bytes of the file: the 56 of the body, then the tail.
void encode_config(const ConfigFields& fields, unsigned char bytes[CONFIG_FILE_SIZE]);
// Reads the fields `size` bytes hold into `fields`, in order; a field the
// bytes end inside of, and every later one, keeps what `fields` held.
// Bytes past the last field are ignored.  Returns the number of fields read.
int decode_config(const unsigned char* bytes, size_t size, ConfigFields& fields);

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
// - the tail's sprite format outside its list (or missing): the body's row;
//   the body's then follows the tail's (set_config_sprite_format);
// - "320x240 aspect on preview": on only for exactly 1; the other three
//   switches: on for anything but 0 (both then stored as 1 or 0);
// - state words: only the D_SELECTED bit counts (2 or 0);
// - window scale outside 0..4: 0 (automatic);
// - onion skin: on for anything but 0; a place outside its list, behind; a
//   reach below 1 or above 3, the nearest of them; a colour outside the
//   palette, its low byte;
// - the palette format outside its list: Pal.
ConfigFields corrected_config(const ConfigFields& fields);

// ---- files ----------------------------------------------------------------------

// Reads what the file at `path` holds over `fields` (decode_config); false
// when there is no file to read: missing, unreadable, or anything but a
// regular file (a pipe would hold the start-up until something wrote to it).
bool read_config_file(const char* path, ConfigFields& fields);
// Writes the fields to `path` through a temporary file, so that a failed
// write leaves the previous file as it was, followed by the bytes the file
// holds past them at this moment (a later version's fields: read now, not at
// start-up, so that what another copy of a later version wrote meanwhile is
// kept), up to CONFIG_KEPT_SIZE bytes in all.  Creates the file's directory
// when it is missing (the user's configuration folder).  False on failure,
// and when a file is there that cannot be read (it is left as it is rather
// than lose what it holds past our fields).
bool write_config_file(const char* path, const ConfigFields& fields);
