// pelkin.cfg's bytes and the correction of foreign values.  The file is read
// with stdio and written with plain system calls: the editor saves it after
// Allegro has been shut down, so reading and writing it must not need the
// library.
#include "codec/config_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "codec/image_formats.h"
#include "codec/pcx_codec.h"
#include "codec/safe_write.h"
#include "core/regular_file.h"

namespace {

constexpr int32_t COLOR_MASK = 0xFF;
// The one value of the aspect field that means "on".
constexpr int32_t ASPECT_ON = 1;
constexpr int32_t DEFAULT_GRID = 3;
// Mode of a configuration folder the editor creates: the user's own.
constexpr mode_t CONFIG_DIR_MODE = 0700;

// The fields in file order, for the byte layer.
int32_t ConfigFields::*const FIELD_ORDER[CONFIG_FIELD_COUNT] = {
    &ConfigFields::grid_value,      &ConfigFields::font_index,        &ConfigFields::preview_aspect,
    &ConfigFields::square_bitmap,   &ConfigFields::filter_wrap,       &ConfigFields::square_pixels,
    &ConfigFields::sprite_format,   &ConfigFields::datafile_format,   &ConfigFields::pcx_mode,
    &ConfigFields::tc_pbm,          &ConfigFields::play_anim_in_grid, &ConfigFields::masked_boxes,
    &ConfigFields::stretch_on_resize, &ConfigFields::font_row,
    // the tail
    &ConfigFields::window_scale,    &ConfigFields::sprite_format_row, &ConfigFields::onion_on,
    &ConfigFields::onion_place,     &ConfigFields::onion_reach,       &ConfigFields::onion_color,
    &ConfigFields::palette_format,
};

bool in_range(int32_t v, int32_t count) { return v >= 0 && v < count; }
int32_t switch_word(bool on) { return on ? 1 : 0; }
int32_t state_word(bool on) { return on ? CONFIG_TICKED : 0; }
bool ticked(int32_t word) { return (word & CONFIG_TICKED) != 0; }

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

ConfigFields default_config() {
    ConfigFields f{};
    f.grid_value = DEFAULT_GRID;
    f.font_index = CONFIG_FONT_INDEX[0];
    f.preview_aspect = 1;
    f.square_bitmap = 1;
    f.filter_wrap = 1;
    f.square_pixels = 1;
    f.sprite_format = CONFIG_SPRITE_FORMAT_PCX;
    f.datafile_format = 0;
    f.pcx_mode = 0;
    f.tc_pbm = 0;
    f.play_anim_in_grid = 0;
    f.masked_boxes = CONFIG_TICKED;
    f.stretch_on_resize = CONFIG_TICKED;
    f.font_row = 0;
    f.window_scale = CONFIG_SCALE_AUTOMATIC;
    // Read over the defaults, an earlier version's file leaves this so: its
    // own row, in the 56 bytes, holds.
    f.sprite_format_row = CONFIG_SPRITE_FORMAT_OF_BODY;
    f.onion_on = 0;
    f.onion_place = 0;
    f.onion_reach = CONFIG_ONION_REACH_MIN;
    f.onion_color = CONFIG_DEFAULT_ONION_COLOR;
    f.palette_format = 0;
    return f;
}

int32_t config_sprite_format(const ConfigFields& f) {
    return in_range(f.sprite_format_row, image_format_count()) ? f.sprite_format_row : f.sprite_format;
}

void set_config_sprite_format(ConfigFields& f, int32_t row) {
    f.sprite_format_row = row;
    f.sprite_format = in_range(row, CONFIG_OLD_SPRITE_FORMAT_COUNT) ? row : CONFIG_SPRITE_FORMAT_PCX;
}

// ---- bytes ----------------------------------------------------------------------

void encode_config(const ConfigFields& fields, unsigned char bytes[CONFIG_FILE_SIZE]) {
    for (int i = 0; i < CONFIG_FIELD_COUNT; ++i) {
        const uint32_t v = static_cast<uint32_t>(fields.*FIELD_ORDER[i]);
        for (int b = 0; b < CONFIG_FIELD_SIZE; ++b)
            bytes[i * CONFIG_FIELD_SIZE + b] = static_cast<unsigned char>(v >> (8 * b));
    }
}

int decode_config(const unsigned char* bytes, size_t size, ConfigFields& fields) {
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

ConfigFields corrected_config(const ConfigFields& in) {
    const ConfigFields defaults = default_config();
    ConfigFields c = in;
    if (!in_range(c.grid_value, CONFIG_GRID_OFF)) c.grid_value = CONFIG_GRID_OFF + (c.grid_value & COLOR_MASK);
    if (!in_range(c.font_row, CONFIG_FONT_ROW_COUNT)) c.font_row = defaults.font_row;
    c.font_index = CONFIG_FONT_INDEX[c.font_row];
    c.preview_aspect = switch_word(c.preview_aspect == ASPECT_ON);
    c.square_bitmap = switch_word(c.square_bitmap != 0);
    c.filter_wrap = switch_word(c.filter_wrap != 0);
    c.square_pixels = switch_word(c.square_pixels != 0);
    if (!in_range(c.sprite_format, CONFIG_OLD_SPRITE_FORMAT_COUNT)) c.sprite_format = defaults.sprite_format;
    set_config_sprite_format(c, config_sprite_format(c));
    if (!in_range(c.datafile_format, CONFIG_DATAFILE_FORMAT_COUNT)) c.datafile_format = defaults.datafile_format;
    if (!in_range(c.pcx_mode, PCX_MODE_COUNT)) c.pcx_mode = defaults.pcx_mode;
    c.tc_pbm = state_word(ticked(c.tc_pbm));
    c.play_anim_in_grid = state_word(ticked(c.play_anim_in_grid));
    c.masked_boxes = state_word(ticked(c.masked_boxes));
    c.stretch_on_resize = state_word(ticked(c.stretch_on_resize));
    if (!in_range(c.window_scale, CONFIG_SCALE_MAX + 1)) c.window_scale = CONFIG_SCALE_AUTOMATIC;
    c.onion_on = switch_word(c.onion_on != 0);
    if (!in_range(c.onion_place, CONFIG_ONION_PLACE_COUNT)) c.onion_place = defaults.onion_place;
    c.onion_reach = std::clamp(c.onion_reach, CONFIG_ONION_REACH_MIN, CONFIG_ONION_REACH_MAX);
    c.onion_color &= COLOR_MASK;
    if (!in_range(c.palette_format, CONFIG_PALETTE_FORMAT_COUNT)) c.palette_format = defaults.palette_format;
    return c;
}

// ---- files ----------------------------------------------------------------------

bool read_config_file(const char* path, ConfigFields& fields) {
    FilePtr f(fopen_regular(path));
    if (!f) return false;
    unsigned char bytes[CONFIG_FILE_SIZE];
    const size_t got = std::fread(bytes, 1, sizeof bytes, f.get());
    if (std::ferror(f.get())) return false;
    decode_config(bytes, got, fields);
    return true;
}

namespace {

// Appends to `bytes` what the file at `path` holds past our fields, up to
// CONFIG_KEPT_SIZE bytes in all.  No file there (a dangling link included)
// holds nothing; false for one that cannot be read.
bool append_later_fields(const char* path, std::vector<unsigned char>& bytes) {
    struct stat st;
    if (stat(path, &st) != 0 && errno == ENOENT) return true;
    FilePtr f(fopen_regular(path));
    if (!f) return false;
    std::vector<unsigned char> whole(CONFIG_KEPT_SIZE);
    const size_t got = std::fread(whole.data(), 1, whole.size(), f.get());
    if (std::ferror(f.get())) return false;
    if (got > static_cast<size_t>(CONFIG_FILE_SIZE))
        bytes.insert(bytes.end(), whole.begin() + CONFIG_FILE_SIZE, whole.begin() + static_cast<long>(got));
    return true;
}

}  // namespace

bool write_config_file(const char* path, const ConfigFields& fields) {
    if (!path || !*path) return false;
    std::vector<unsigned char> bytes(CONFIG_FILE_SIZE);
    encode_config(fields, bytes.data());
    if (!append_later_fields(path, bytes)) return false;
    make_parent_dirs(path);
    return safe_write_bytes(path, bytes.data(), bytes.size());
}
