// The table of palette file formats and the rule that tells a file's format.
#include "codec/palette_formats.h"

#include <algorithm>

#include "codec/format_recognition.h"
#include "codec/palette_codec.h"

namespace {

// The raw palette: 768 bytes and nothing else, told by its name and length.
PaletteReadResult read_raw(PACKFILE* f, uint64_t size, RGB* palette) {
    if (size != static_cast<uint64_t>(PALETTE_FILE_SIZE))
        return {PaletteReadStatus::bad_file,
                std::string(palette_read_text(PaletteRead::wrong_size)) + ", not " + std::to_string(size)};
    // Read into a copy first: a file cut short leaves the palette as it was.
    PALETTE loaded;
    std::copy(palette, palette + PAL_SIZE, loaded);
    if (!read_palette(f, loaded)) return {PaletteReadStatus::read_error, palette_read_text(PaletteRead::cut_short)};
    std::copy(loaded, loaded + PAL_SIZE, palette);
    return {};
}

PaletteFormatRow raw_row() {
    PaletteFormatRow row;
    row.id = PaletteFormat::raw;
    row.caption = "Pal";
    row.extensions = {"pal"};
    row.size_fits = [](const unsigned char*, size_t, uint64_t size) {
        return size == static_cast<uint64_t>(PALETTE_FILE_SIZE);
    };
    row.read = read_raw;
    row.write = write_palette;
    return row;
}

}  // namespace

const std::vector<PaletteFormatRow>& palette_formats() {
    static const std::vector<PaletteFormatRow> rows = {raw_row()};
    return rows;
}

const PaletteFormatRow& palette_format(PaletteFormat id) { return palette_formats().at(static_cast<size_t>(id)); }

const PaletteFormatRow* recognise_palette(const std::string& name, const unsigned char* head, size_t head_size,
                                          uint64_t size) {
    return recognise_format(palette_formats(), name, head, head_size, size);
}
