// PCX decoding over bytes in memory that check_pcx has walked already, so
// every count here is known to stay within the data.
#include "codec/pcx_decode.h"

#include <memory>

#include "codec/memory_packfile.h"
#include "codec/pcx_check.h"
#include "core/alloc.h"

namespace {

constexpr size_t HEADER_SIZE = 128;
constexpr unsigned RUN_MARK = 0xC0;
constexpr unsigned RUN_COUNT = 0x3F;
constexpr int ALPHA_PLANE = 3;
constexpr unsigned char OPAQUE = 255;

// Each row holds bytes_per_line samples of every plane, the planes one after
// the other; samples beyond the width are padding.  A run may go on from one
// plane into the next, and one that crosses the end of a row is cut there, as
// the check walks it.
void decode_planes(const unsigned char* data, const PcxInfo& info, RgbaImage& out) {
    size_t pos = HEADER_SIZE;
    const int channels = RgbaImage::BYTES_PER_PIXEL;
    for (int y = 0; y < info.height; ++y) {
        unsigned char* row = out.row(y);
        if (info.planes <= ALPHA_PLANE)
            for (int x = 0; x < info.width; ++x) row[x * channels + ALPHA_PLANE] = OPAQUE;
        int plane = 0, at = 0;
        while (plane < info.planes) {
            unsigned value = data[pos++];
            int count = 1;
            if ((value & RUN_MARK) == RUN_MARK) {
                count = static_cast<int>(value & RUN_COUNT);
                value = data[pos++];
            }
            for (; count > 0 && plane < info.planes; --count) {
                if (at < info.width) row[at * channels + plane] = static_cast<unsigned char>(value);
                if (++at == info.bytes_per_line) {
                    at = 0;
                    ++plane;
                }
            }
        }
    }
}

// Allegro's loader over the checked bytes.
BITMAP* decode_indexed(const unsigned char* data, size_t size, RGB* palette) {
    // The loader fills only what the file gives; the rest must not be whatever
    // the caller's array held.
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{0, 0, 0, 0};
    MemoryPackfile stream(data, size);
    if (!stream.get()) return nullptr;
    BitmapPtr image(load_pcx_pf(stream.get(), palette));
    if (!image || bitmap_color_depth(image.get()) != 8) return nullptr;
    return image.release();
}

bool planes_to_rgba(const unsigned char* data, const PcxInfo& info, RgbaImage& out) {
    if (!allocate_rgba(out, info.width, info.height)) return false;
    decode_planes(data, info, out);
    return true;
}

}  // namespace

bool decode_pcx_rgba(const unsigned char* data, size_t size, RgbaImage& out) {
    PcxInfo info;
    return check_pcx(data, size, &info) == PcxCheck::ok && info.planes != 1 && planes_to_rgba(data, info, out);
}

BITMAP* decode_pcx(const unsigned char* data, size_t size, RGB* palette, const RGB* target, int first) {
    PcxInfo info;
    if (check_pcx(data, size, &info) != PcxCheck::ok) return nullptr;
    if (info.planes == 1) return decode_indexed(data, size, palette);
    RgbaImage picture;
    if (!planes_to_rgba(data, info, picture)) return nullptr;
    return match_rgba_for_import(picture, target, first, palette);
}
