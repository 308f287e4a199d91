// The palette file's bytes and the 8-bit files other programs write.
#include "codec/palette_codec.h"

#include <algorithm>

namespace {

constexpr int MAX_COMPONENT = 63;  // 6-bit components, as the palette holds them
constexpr int EIGHT_TO_SIX_BITS = 2;

}  // namespace

const char* palette_read_text(PaletteRead result) {
    switch (result) {
    case PaletteRead::ok: return "read";
    case PaletteRead::wrong_size: return "a palette file has 768 bytes";
    case PaletteRead::cut_short: return "the file ends before its 768th byte";
    }
    return "";
}

// A value no 6-bit palette can hold tells an 8-bit file, which is scaled down
// rather than handed to the display as an impossible colour.
void decode_palette(const unsigned char bytes[PALETTE_FILE_SIZE], RGB* palette) {
    const bool eight_bit = *std::max_element(bytes, bytes + PALETTE_FILE_SIZE) > MAX_COMPONENT;
    const int shift = eight_bit ? EIGHT_TO_SIX_BITS : 0;
    for (int i = 0; i < PAL_SIZE; ++i) {
        palette[i].r = static_cast<unsigned char>(bytes[3 * i] >> shift);
        palette[i].g = static_cast<unsigned char>(bytes[3 * i + 1] >> shift);
        palette[i].b = static_cast<unsigned char>(bytes[3 * i + 2] >> shift);
    }
}

PaletteRead decode_palette(const unsigned char* data, size_t size, RGB* palette) {
    if (size != static_cast<size_t>(PALETTE_FILE_SIZE)) return PaletteRead::wrong_size;
    decode_palette(data, palette);
    return PaletteRead::ok;
}

bool read_palette(PACKFILE* f, RGB* palette) {
    unsigned char bytes[PALETTE_FILE_SIZE];
    if (pack_fread(bytes, PALETTE_FILE_SIZE, f) != PALETTE_FILE_SIZE) return false;
    decode_palette(bytes, palette);
    return true;
}

void encode_palette(const RGB* palette, unsigned char bytes[PALETTE_FILE_SIZE]) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        bytes[3 * i] = palette[i].r;
        bytes[3 * i + 1] = palette[i].g;
        bytes[3 * i + 2] = palette[i].b;
    }
}

bool write_palette(PACKFILE* f, const RGB* palette) {
    unsigned char bytes[PALETTE_FILE_SIZE];
    encode_palette(palette, bytes);
    return pack_fwrite(bytes, PALETTE_FILE_SIZE, f) == PALETTE_FILE_SIZE && !pack_ferror(f);
}
