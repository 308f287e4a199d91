// Raw palette files: 768 bytes, red, green and blue of the 256 entries in
// index order, nothing before and nothing after.
#include <algorithm>

#include "codec/memory_packfile.h"
#include "core/regular_file.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/display.h"
#include "gui/message_box.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"
#include "palette/palette.h"

namespace {

constexpr int MAX_COMPONENT = 63;  // 6-bit components, as the palette holds them
constexpr int EIGHT_TO_SIX_BITS = 2;

}  // namespace

bool read_palette(PACKFILE* f, RGB* palette) {
    unsigned char bytes[PALETTE_FILE_SIZE];
    if (pack_fread(bytes, PALETTE_FILE_SIZE, f) != PALETTE_FILE_SIZE) return false;
    // Other programs write the same layout with 8-bit components; a value no
    // 6-bit palette can hold tells such a file, and it is scaled down rather
    // than handed to the display as an impossible colour.
    const bool eight_bit = *std::max_element(bytes, bytes + PALETTE_FILE_SIZE) > MAX_COMPONENT;
    const int shift = eight_bit ? EIGHT_TO_SIX_BITS : 0;
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = static_cast<unsigned char>(bytes[3 * i] >> shift);
        palette[i].g = static_cast<unsigned char>(bytes[3 * i + 1] >> shift);
        palette[i].b = static_cast<unsigned char>(bytes[3 * i + 2] >> shift);
    }
    return true;
}

bool write_palette(PACKFILE* f, const RGB* palette) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        pack_putc(palette[i].r, f);
        pack_putc(palette[i].g, f);
        pack_putc(palette[i].b, f);
    }
    return !pack_ferror(f);
}

bool load_palette_file(const char* path) {
    if (file_size_ex(path) != static_cast<uint64_t>(PALETTE_FILE_SIZE)) {
        gui::show_message(gui::MESSAGE_BAD_PALETTE_FILE);
        return false;
    }
    // Read into a copy first: a file that cannot be read to its end leaves
    // the edited palette as it was.
    PALETTE loaded;
    std::copy(edit_palette, edit_palette + PAL_SIZE, loaded);
    PackfilePtr f(pack_fopen_regular(path));
    if (!f || !read_palette(f.get(), loaded)) {
        gui::show_message(gui::MESSAGE_READ_ERROR);
        return false;
    }
    std::copy(loaded, loaded + PAL_SIZE, edit_palette);
    display::set_palette(edit_palette);
    load_color_sliders();
    note_palette_file(path);
    return true;
}

bool save_palette_file(const char* path) {
    if (!report_save_failure(
            safe_write_packfile(path, "w", [](PACKFILE* f) { return write_palette(f, edit_palette); })))
        return false;
    note_palette_file(path);
    return true;
}
