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

inline Bytes bytes_of(const CONFIG_FIELDS& f) {
    Bytes b(CONFIG_FILE_SIZE);
    encode_config(f, b.data());
    return b;
}

// The fields in the order the file keeps them.
inline int32_t CONFIG_FIELDS::*const IN_FILE_ORDER[CONFIG_FIELD_COUNT] = {
    &CONFIG_FIELDS::grid_value,    &CONFIG_FIELDS::font_index,        &CONFIG_FIELDS::preview_aspect,
    &CONFIG_FIELDS::square_bitmap, &CONFIG_FIELDS::filter_wrap,       &CONFIG_FIELDS::square_pixels,
    &CONFIG_FIELDS::sprite_format, &CONFIG_FIELDS::datafile_format,   &CONFIG_FIELDS::pcx_mode,
    &CONFIG_FIELDS::tc_pbm,        &CONFIG_FIELDS::play_anim_in_grid, &CONFIG_FIELDS::masked_boxes,
    &CONFIG_FIELDS::stretch_on_resize, &CONFIG_FIELDS::font_row,
    &CONFIG_FIELDS::window_scale,  &CONFIG_FIELDS::sprite_format_row,
};

inline int32_t& at(CONFIG_FIELDS& f, int i) { return f.*IN_FILE_ORDER[i]; }

inline int32_t field(const Bytes& b, int i) {
    CONFIG_FIELDS f{};
    decode_config(b.data(), b.size(), f);
    return at(f, i);
}

}  // namespace config_testing
