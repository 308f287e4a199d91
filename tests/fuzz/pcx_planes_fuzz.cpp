// Fuzz target: true-colour PCX files (three planes, or four with alpha).
// check_pcx decides what the decoder may see; every file it accepts is
// decoded to RGBA and compared with a decoding written the other way round
// (each row expanded whole, then cut into planes), and the import's matched
// image with the nearest-colour rule, pixel by pixel.  A file the check
// refuses is never decoded, and one with a palette is no true-colour file.
#include <algorithm>
#include <vector>

#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"
#include "fuzz_support.h"
#include "model/nearest_color.h"
#include "model/sprite.h"

namespace {

constexpr size_t HEADER_SIZE = 128;

// Each row as the plain sequence of its bytes_per_line x planes samples
// (runs cut at the row's end), then sample (plane p, column x) at
// p x bytes_per_line + x.
std::vector<unsigned char> expected_rgba(const uint8_t* data, const PcxInfo& info) {
    std::vector<unsigned char> out(size_t(info.width) * info.height * 4, 255);
    const size_t row_length = size_t(info.bytes_per_line) * info.planes;
    std::vector<unsigned char> row;
    size_t pos = HEADER_SIZE;
    for (int y = 0; y < info.height; ++y) {
        row.clear();
        while (row.size() < row_length) {
            unsigned byte = data[pos++];
            size_t count = 1;
            if ((byte & 0xC0) == 0xC0) {
                count = byte & 0x3F;
                byte = data[pos++];
            }
            row.insert(row.end(), std::min(count, row_length - row.size()), static_cast<unsigned char>(byte));
        }
        for (int p = 0; p < info.planes; ++p)
            for (int x = 0; x < info.width; ++x)
                out[(size_t(y) * info.width + x) * 4 + p] = row[size_t(p) * info.bytes_per_line + x];
    }
    fuzz::require(pos == info.image_end, "the check and the decoding disagree on where the image ends");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    PcxInfo info;
    const PcxCheck check = check_pcx(bytes.data(), bytes.size(), &info);
    RgbaImage picture;
    const bool decoded = decode_pcx_rgba(bytes.data(), bytes.size(), picture);
    if (check != PcxCheck::ok || info.planes == 1) {
        fuzz::require(!decoded && !picture.pixels, "a file that is no true-colour PCX decoded as one");
        return 0;
    }
    fuzz::require(decoded, "a true-colour PCX the check accepted was not decoded");
    fuzz::require(info.planes == 3 || info.planes == 4, "a PCX of another plane count");
    fuzz::require(!info.has_palette, "a true-colour PCX with a palette");
    fuzz::require(picture.w == info.width && picture.h == info.height, "decoded to another size than the check's");
    fuzz::require(picture.w <= PCX_MAX_SIDE && picture.h <= PCX_MAX_SIDE, "a PCX larger than the import takes");
    const std::vector<unsigned char> expected = expected_rgba(bytes.data(), info);
    fuzz::require(std::equal(expected.begin(), expected.end(), picture.pixels.get()),
                  "decoded other samples than the file holds");

    // The import's image: matched to the palette, which comes back as the
    // image's own so that the palette handling after it changes nothing.
    PALETTE target, given;
    for (int i = 0; i < PAL_SIZE; ++i)
        target[i] = RGB{static_cast<unsigned char>((i * 3) % 64), static_cast<unsigned char>(i % 64),
                        static_cast<unsigned char>((i / 4) % 64), 0};
    const int first = size % 2;
    BitmapPtr image(decode_pcx(bytes.data(), bytes.size(), given, target, first));
    fuzz::require(image != nullptr, "a true-colour PCX was not matched");
    fuzz::require(image->w == info.width && image->h == info.height, "matched to another size");
    for (int i = 0; i < PAL_SIZE; ++i)
        fuzz::require(given[i].r == target[i].r && given[i].g == target[i].g && given[i].b == target[i].b,
                      "the matched image came with another palette");
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const unsigned char* px = &expected[(size_t(y) * image->w + x) * 4];
            const int index = px[3] == 0 ? 0
                                         : first + nearest_color(target + first, PAL_SIZE - first, px[0] >> 2,
                                                                 px[1] >> 2, px[2] >> 2);
            fuzz::require(image->line[y][x] == index, "a pixel matched against the nearest-colour rule");
        }
    const SpriteSize s = pcx_stretch_size(image->w, image->h);
    fuzz::require(s.w >= 1 && s.h >= 1 && s.w <= MAX_SPRITE_SIZE && s.h <= MAX_SPRITE_SIZE,
                  "a stretched size outside the canvas");
    return 0;
}
