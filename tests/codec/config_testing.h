// The configuration's bytes written out by hand, and its fields by their
// place in the file, for the tests of the bytes and of the settings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "codec/config_bytes.h"

namespace config_testing {

using Bytes = std::vector<unsigned char>;

inline Bytes le32(std::initializer_list<int32_t> values) {
    Bytes b;
    for (int32_t v : values)
        for (int s = 0; s < 32; s += 8) b.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> s));
    return b;
}

inline Bytes bytes_of(const ConfigFields& f) {
    Bytes b(CONFIG_FILE_SIZE);
    encode_config(f, b.data());
    return b;
}

// The fields in the order the file keeps them.
inline int32_t ConfigFields::*const IN_FILE_ORDER[CONFIG_FIELD_COUNT] = {
    &ConfigFields::grid_value,    &ConfigFields::font_index,        &ConfigFields::preview_aspect,
    &ConfigFields::square_bitmap, &ConfigFields::filter_wrap,       &ConfigFields::square_pixels,
    &ConfigFields::sprite_format, &ConfigFields::datafile_format,   &ConfigFields::pcx_mode,
    &ConfigFields::tc_pbm,        &ConfigFields::play_anim_in_grid, &ConfigFields::masked_boxes,
    &ConfigFields::stretch_on_resize, &ConfigFields::font_row,
    &ConfigFields::window_scale,  &ConfigFields::sprite_format_row, &ConfigFields::onion_on,
    &ConfigFields::onion_place,   &ConfigFields::onion_reach,       &ConfigFields::onion_color,
    &ConfigFields::palette_format,
};

inline int32_t& at(ConfigFields& f, int i) { return f.*IN_FILE_ORDER[i]; }

inline int32_t field(const Bytes& b, int i) {
    ConfigFields f{};
    decode_config(b.data(), b.size(), f);
    return at(f, i);
}

}  // namespace config_testing
