// Fuzz target: 256-colour and black-and-white PCX files.  check_pcx decides
// what Allegro's load_pcx (and the black-and-white decoder) may see; every
// file it accepts is then decoded through decode_pcx and compared with a
// decoding of our own, pixel by pixel and colour by colour, so that a file the
// check lets through but the decoder reads otherwise (past the data, with
// pixels left unwritten, into another size) shows at once.
#include <cstring>
#include <vector>

#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"
#include "fuzz_support.h"
#include "model/palette.h"
#include "model/sprite.h"

namespace {

constexpr size_t HEADER_SIZE = 128;
constexpr size_t EGA_PALETTE_OFFSET = 16;
constexpr int EGA_COLORS = 16;
constexpr unsigned char WHITE = 63;

// The image as the format means it: each row decoded to bytes_per_line values
// (a run that crosses the row's end is cut there), of which the first `width`
// are pixels, or with 1 bit a pixel the first `width` bits, most significant
// first; then the palette (black and white: white at 0, black elsewhere).
struct Decoded {
    std::vector<unsigned char> pixels;
    PALETTE palette;
};

Decoded decode(const uint8_t* data, size_t size, const PcxInfo& info) {
    Decoded d;
    d.pixels.assign(size_t(info.width) * info.height, 0);
    size_t pos = HEADER_SIZE;
    std::vector<unsigned char> row;
    for (int y = 0; y < info.height; ++y) {
        row.clear();
        while (row.size() < size_t(info.bytes_per_line)) {
            unsigned byte = data[pos++];
            long count = 1;
            if ((byte & 0xC0) == 0xC0) {
                count = byte & 0x3F;
                byte = data[pos++];
            }
            for (; count > 0 && row.size() < size_t(info.bytes_per_line); --count)
                row.push_back(static_cast<unsigned char>(byte));
        }
        for (int x = 0; x < info.width; ++x)
            d.pixels[size_t(y) * info.width + x] =
                info.bits == 1 ? (row[size_t(x) / 8] >> (7 - x % 8)) & 1 : row[size_t(x)];
    }
    fuzz::require(pos == info.image_end, "the check and the decoding disagree on where the image ends");
    for (int i = 0; i < PAL_SIZE; ++i) d.palette[i] = RGB{0, 0, 0, 0};
    if (info.bits == 1) {
        d.palette[0] = RGB{WHITE, WHITE, WHITE, 0};
        return d;
    }
    const uint8_t* colors = nullptr;
    int count = 0;
    if (info.has_palette) {
        // The first marker byte after the image starts the 256-colour palette.
        const uint8_t* marker = static_cast<const uint8_t*>(std::memchr(data + pos, 12, size - pos));
        colors = marker + 1;
        count = PAL_SIZE;
    } else {
        colors = data + EGA_PALETTE_OFFSET;
        count = EGA_COLORS;
    }
    for (int i = 0; i < count; ++i) {
        d.palette[i].r = colors[3 * i] / 4;
        d.palette[i].g = colors[3 * i + 1] / 4;
        d.palette[i].b = colors[3 * i + 2] / 4;
    }
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PcxInfo info;
    // The check reads through a copy of exactly the file's bytes, so that any
    // read past them is caught by AddressSanitizer.
    std::vector<uint8_t> bytes(data, data + size);
    const PcxCheck check = check_pcx(bytes.data(), bytes.size(), &info);
    PALETTE palette;
    BitmapPtr image(decode_pcx(bytes.data(), bytes.size(), palette, edit_palette, 0));
    if (check != PcxCheck::ok) {
        fuzz::require(!image, "decode_pcx decoded a file the check refused");
        return 0;
    }
    fuzz::require(image != nullptr, "Allegro refused a PCX the check accepted");
    fuzz::require(image->w == info.width && image->h == info.height, "Allegro read another size than the check");
    fuzz::require(image->w <= PCX_MAX_SIDE && image->h <= PCX_MAX_SIDE, "a PCX larger than the import takes");
    // True-colour files are fuzzed by pcx_planes.
    if (info.planes != 1) return 0;

    const Decoded expected = decode(bytes.data(), bytes.size(), info);
    for (int y = 0; y < image->h; ++y)
        fuzz::require(std::memcmp(image->line[y], &expected.pixels[size_t(y) * info.width], image->w) == 0,
                      "decoded other pixels than the file holds");
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB &a = palette[i], &b = expected.palette[i];
        fuzz::require(a.r == b.r && a.g == b.g && a.b == b.b, "read another palette than the file holds");
    }

    // The size an image too big for the canvas is stretched to.
    const SpriteSize s = pcx_stretch_size(image->w, image->h);
    fuzz::require(s.w >= 1 && s.h >= 1 && s.w <= MAX_SPRITE_SIZE && s.h <= MAX_SPRITE_SIZE,
                  "a stretched size outside the canvas");
    return 0;
}
