// Fuzz target: the configuration file.  Any bytes, of any length, give
// settings the editor can use: the corrected fields are in range, correcting
// them again changes nothing, and once applied to the panels the settings
// read back as exactly those fields, so that the next save writes them.
#include <cstring>

#include "app/config_file.h"
#include "codec/pcx_codec.h"
#include "fuzz_support.h"
#include "model/sprite.h"
#include "panels/diskop_panel.h"
#include "shell/resources.h"

namespace {

bool same(const ConfigFields& a, const ConfigFields& b) {
    unsigned char x[CONFIG_FILE_SIZE], y[CONFIG_FILE_SIZE];
    encode_config(a, x);
    encode_config(b, y);
    return std::memcmp(x, y, sizeof x) == 0;
}

bool is_switch(int32_t v) { return v == 0 || v == 1; }
bool is_state(int32_t v) { return v == 0 || v == CONFIG_TICKED; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigFields fields = default_config();
    const int read = decode_config(data, size, fields);
    fuzz::require(read == static_cast<int>(std::min<size_t>(size / CONFIG_FIELD_SIZE, CONFIG_FIELD_COUNT)),
                  "the configuration reader read another number of fields than the bytes hold");

    const ConfigFields c = corrected_config(fields);
    fuzz::require(c.grid_value >= 0 && c.grid_value < 512, "a grid value beyond colour and switch");
    fuzz::require(c.font_index >= RES_FONT_DEFAULT && c.font_index <= RES_FONT_FUNNY, "a font index of no font");
    fuzz::require(c.font_row >= 0 && c.font_row <= 2, "a font row beyond the list");
    fuzz::require(c.font_index == RES_FONT_DEFAULT + c.font_row, "a font index other than the row's");
    fuzz::require(is_switch(c.preview_aspect) && is_switch(c.square_bitmap) && is_switch(c.filter_wrap) &&
                      is_switch(c.square_pixels),
                  "a switch that is neither on nor off");
    fuzz::require(c.sprite_format >= 0 && c.sprite_format <= 1 && c.datafile_format >= 0 && c.datafile_format <= 1,
                  "a format row beyond its list");
    fuzz::require(c.sprite_format_row >= 0 && c.sprite_format_row <= 2, "a sprite format row beyond its lists");
    fuzz::require(c.sprite_format == (c.sprite_format_row == 2 ? 1 : c.sprite_format_row),
                  "the 56 bytes hold another sprite format than the tail's, or one an earlier version does not know");
    fuzz::require(c.pcx_mode >= 0 && c.pcx_mode < PCX_MODE_COUNT, "a PCX palette mode beyond the button");
    fuzz::require(is_state(c.tc_pbm) && is_state(c.play_anim_in_grid) && is_state(c.masked_boxes) &&
                      is_state(c.stretch_on_resize),
                  "a state word other than ticked or not");
    fuzz::require(c.window_scale >= 0 && c.window_scale <= 4, "a window scale beyond automatic and 1 to 4");
    fuzz::require(is_switch(c.onion_on) && (c.onion_place == 0 || c.onion_place == 1) && c.onion_reach >= 1 &&
                      c.onion_reach <= 3 && c.onion_color >= 0 && c.onion_color <= 255,
                  "an onion skin setting beyond its switch, places, reach or the palette");
    fuzz::require(same(corrected_config(c), c), "correcting corrected settings changed them");

    // A square sprite, so that "Square bitmap" may stay as the file says.
    edited_sprite().set_size(32, 32);
    apply_config(fields);
    fuzz::require(same(current_config(), c), "the settings applied do not read back as the fields");
    return 0;
}
