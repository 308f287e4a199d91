// pelkin.cfg: the bytes, the correction of foreign values, and the exchange
// with the settings.  The file is read with stdio and written with plain
// system calls: it is saved after Allegro has been shut down, so reading and
// writing it must not need the library.
#include "app/config_file.h"
#include "codec/pcx_codec.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "codec/safe_write.h"
#include "core/regular_file.h"
#include "gui/message_box.h"
#include "model/sprite.h"
#include "panels/diskop_panel.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"
#include "panels/tools_panel.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "shell/window_scale.h"

namespace {

constexpr int32_t GRID_OFF = 256;  // grid_value from here on: no grid
constexpr int32_t COLOR_MASK = 0xFF;
constexpr int32_t DATAFILE_FORMAT_COUNT = 2;
constexpr int32_t SPRITE_FORMAT_COUNT = 2;
// The one value of the aspect field that means "on".
constexpr int32_t ASPECT_ON = 1;
// Mode of a configuration folder the editor creates: the user's own.
constexpr mode_t CONFIG_DIR_MODE = 0700;

// The fields in file order, for the byte layer.
int32_t CONFIG_FIELDS::*const FIELD_ORDER[CONFIG_FIELD_COUNT] = {
    &CONFIG_FIELDS::grid_value,      &CONFIG_FIELDS::font_index,        &CONFIG_FIELDS::preview_aspect,
    &CONFIG_FIELDS::square_bitmap,   &CONFIG_FIELDS::filter_wrap,       &CONFIG_FIELDS::square_pixels,
    &CONFIG_FIELDS::sprite_format,   &CONFIG_FIELDS::datafile_format,   &CONFIG_FIELDS::pcx_mode,
    &CONFIG_FIELDS::tc_pbm,          &CONFIG_FIELDS::play_anim_in_grid, &CONFIG_FIELDS::masked_boxes,
    &CONFIG_FIELDS::stretch_on_resize, &CONFIG_FIELDS::font_row,
    // the tail
    &CONFIG_FIELDS::window_scale,
};

bool in_range(int32_t v, int32_t count) { return v >= 0 && v < count; }
int32_t switch_word(bool on) { return on ? 1 : 0; }
int32_t state_word(bool on) { return on ? CONFIG_TICKED : 0; }
bool ticked(int32_t word) { return (word & CONFIG_TICKED) != 0; }

void set_selected(DIALOG& box, bool on) {
    if (on) box.flags |= D_SELECTED;
    else box.flags &= ~D_SELECTED;
}

// Reads what the file holds over `fields`; false when there is no file to
// read (missing, unreadable, or anything but a regular file: a pipe would
// hold the start-up until something wrote to it).
bool read_config_file(const char* path, CONFIG_FIELDS& fields) {
    FilePtr f(fopen_regular(path));
    if (!f) return false;
    unsigned char bytes[CONFIG_FILE_SIZE];
    const size_t got = std::fread(bytes, 1, sizeof bytes, f.get());
    if (std::ferror(f.get())) return false;
    decode_config(bytes, got, fields);
    return true;
}

// The folders above `path` that do not exist yet (an installed copy keeps
// its configuration in the user's configuration folder, which may be new).
void make_parent_dirs(const char* path) {
    const std::string p = path;
    for (size_t slash = p.find('/', 1); slash != std::string::npos; slash = p.find('/', slash + 1)) {
        const std::string dir = p.substr(0, slash);
        struct stat st;
        if (stat(dir.c_str(), &st) == 0) continue;
        if (mkdir(dir.c_str(), CONFIG_DIR_MODE) != 0 && errno != EEXIST) return;
    }
}

}  // namespace

CONFIG_FIELDS default_config() {
    CONFIG_FIELDS f{};
    f.grid_value = 3;
    f.font_index = RES_FONT_DEFAULT;
    f.preview_aspect = 1;
    f.square_bitmap = 1;
    f.filter_wrap = 1;
    f.square_pixels = 1;
    f.sprite_format = SPRITE_FORMAT_PCX;
    f.datafile_format = 0;
    f.pcx_mode = 0;
    f.tc_pbm = 0;
    f.play_anim_in_grid = 0;
    f.masked_boxes = CONFIG_TICKED;
    f.stretch_on_resize = CONFIG_TICKED;
    f.font_row = FONT_ROW_DEFAULT;
    f.window_scale = SCALE_AUTOMATIC;
    return f;
}

// ---- bytes ----------------------------------------------------------------------

void encode_config(const CONFIG_FIELDS& fields, unsigned char bytes[CONFIG_FILE_SIZE]) {
    for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) {
        const uint32_t v = static_cast<uint32_t>(fields.*FIELD_ORDER[i]);
        for (int b = 0; b < CONFIG_FIELD_SIZE; ++b)
            bytes[i * CONFIG_FIELD_SIZE + b] = static_cast<unsigned char>(v >> (8 * b));
    }
}

int decode_config(const unsigned char* bytes, size_t size, CONFIG_FIELDS& fields) {
    int read = 0;
    for (; read < CONFIG_FIELD_COUNT && size >= static_cast<size_t>(read + 1) * CONFIG_FIELD_SIZE; ++read) {
        const unsigned char* p = bytes + read * CONFIG_FIELD_SIZE;
        uint32_t v = 0;
        for (int b = CONFIG_FIELD_SIZE - 1; b >= 0; --b) v = (v << 8) | p[b];
        fields.*FIELD_ORDER[read] = static_cast<int32_t>(v);
    }
    return read;
}

// ---- correction -----------------------------------------------------------------

CONFIG_FIELDS corrected_config(const CONFIG_FIELDS& in) {
    const CONFIG_FIELDS defaults = default_config();
    CONFIG_FIELDS c = in;
    if (!in_range(c.grid_value, GRID_OFF)) c.grid_value = GRID_OFF + (c.grid_value & COLOR_MASK);
    if (!in_range(c.font_row, FONT_ROW_COUNT)) c.font_row = FONT_ROW_DEFAULT;
    c.font_index = font_index_for_row(c.font_row);
    c.preview_aspect = switch_word(c.preview_aspect == ASPECT_ON);
    c.square_bitmap = switch_word(c.square_bitmap != 0);
    c.filter_wrap = switch_word(c.filter_wrap != 0);
    c.square_pixels = switch_word(c.square_pixels != 0);
    if (!in_range(c.sprite_format, SPRITE_FORMAT_COUNT)) c.sprite_format = defaults.sprite_format;
    if (!in_range(c.datafile_format, DATAFILE_FORMAT_COUNT)) c.datafile_format = defaults.datafile_format;
    if (!in_range(c.pcx_mode, PCX_MODE_COUNT)) c.pcx_mode = defaults.pcx_mode;
    c.tc_pbm = state_word(ticked(c.tc_pbm));
    c.play_anim_in_grid = state_word(ticked(c.play_anim_in_grid));
    c.masked_boxes = state_word(ticked(c.masked_boxes));
    c.stretch_on_resize = state_word(ticked(c.stretch_on_resize));
    if (c.window_scale < SCALE_MIN || c.window_scale > SCALE_MAX) c.window_scale = SCALE_AUTOMATIC;
    return c;
}

// ---- settings -------------------------------------------------------------------

CONFIG_FIELDS current_config() {
    CONFIG_FIELDS f{};
    f.grid_value = settings.grid_value;
    f.font_index = font_index;
    f.preview_aspect = switch_word(settings.preview_aspect);
    f.square_bitmap = switch_word(square_bitmap);
    // The box, not filter_wrap: the variable only takes the box's state when
    // a filter is applied.
    f.filter_wrap = switch_word(tools_panel_dialog[TOOLS_WRAP_CHECKBOX].flags & D_SELECTED);
    f.square_pixels = switch_word(settings.square_pixels);
    f.sprite_format = diskop_settings.sprite_format;
    f.datafile_format = diskop_settings.datafile_format;
    f.pcx_mode = diskop_settings.pcx_mode;
    f.tc_pbm = state_word(settings.tc_pbm);
    f.play_anim_in_grid = state_word(settings.play_anim_in_grid);
    f.masked_boxes = state_word(settings.masked_boxes);
    f.stretch_on_resize = state_word(stretch_on_resize());
    f.font_row = prefs_font_row();
    f.window_scale = settings.window_scale;
    return f;
}

void apply_config(const CONFIG_FIELDS& fields) {
    const CONFIG_FIELDS c = corrected_config(fields);

    // The list cannot tell which colour was "Black" or "Gray" when saved.
    settings.grid_value = c.grid_value;
    settings.grid_row = c.grid_value >= GRID_OFF ? GRID_ROW_NO_GRID : GRID_ROW_CUSTOM;
    prefs_follow_grid_row();

    set_prefs_font_row(c.font_row);
    font_index = c.font_index;
    if (FONT* chosen = res_font(font_index)) font = chosen;

    settings.preview_aspect = c.preview_aspect != 0;
    set_selected(misc_panel_dialog[MISC_ASPECT_BOX], settings.preview_aspect);
    // A sprite that is not square cannot be under "Square bitmap".
    square_bitmap = c.square_bitmap != 0 && sprite_w == sprite_h;
    set_selected(misc_panel_dialog[MISC_SQUARE_BOX], square_bitmap);
    set_filter_wrap(c.filter_wrap != 0);
    settings.square_pixels = c.square_pixels != 0;

    diskop_settings.sprite_format = c.sprite_format;
    diskop_settings.datafile_format = c.datafile_format;
    diskop_settings.pcx_mode = c.pcx_mode;
    apply_diskop_settings();

    settings.tc_pbm = ticked(c.tc_pbm);
    settings.play_anim_in_grid = ticked(c.play_anim_in_grid);
    settings.masked_boxes = ticked(c.masked_boxes);
    set_stretch_on_resize(ticked(c.stretch_on_resize));
    // The window is open by now: this is only the choice a later start makes.
    settings.window_scale = c.window_scale;
}

void apply_default_settings() {
    apply_config(default_config());
    settings.grid_row = GRID_ROW_GRAY;
    prefs_follow_grid_row();
    settings.save_prefs = true;
}

// ---- files ----------------------------------------------------------------------

int stored_window_scale(const char* path) {
    CONFIG_FIELDS fields = default_config();
    read_config_file(path, fields);
    return corrected_config(fields).window_scale;
}

void load_config(const char* path) {
    // Fields the file does not reach keep their defaults.
    CONFIG_FIELDS fields = default_config();
    if (read_config_file(path, fields)) apply_config(fields);
    else apply_default_settings();
    // Never stored: every run starts with it ticked.
    settings.save_prefs = true;
}

bool save_config(const char* path) {
    if (!path || !*path) return false;
    unsigned char bytes[CONFIG_FILE_SIZE];
    encode_config(current_config(), bytes);
    make_parent_dirs(path);
    return safe_write_bytes(path, bytes, sizeof bytes);
}

ConfigExit save_config_at_exit(const char* path) {
    if (!settings.save_prefs) return ConfigExit::not_wanted;
    if (save_config(path)) return ConfigExit::saved;
    // A pelkin.cfg that is (or links to) a device or a pipe is left alone,
    // and the user is told what it is rather than that something went wrong.
    if (path && resolve_write_target(path).kind == TargetKind::not_regular)
        std::printf("\nUnable to write %s: not a regular file\n", path);
    else
        std::printf("\n%s\n%s\n", gui::message_catalogue[gui::MESSAGE_OPEN_ERROR].message, path ? path : "");
    std::fflush(stdout);
    return ConfigExit::failed;
}
