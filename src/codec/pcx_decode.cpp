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
constexpr int BLACK_AND_WHITE_BITS = 1;
constexpr int PIXELS_PER_BYTE = 8;
// The pixel values of a black-and-white image: its bits as they are.
constexpr int WHITE = 0, BLACK = 1;
constexpr unsigned char FULL = 63;  // the brightest 6-bit component

// Calls put(y, plane, at, value) for every sample of the image in file
// order.  Each row holds bytes_per_line samples of every plane, the planes
// one after the other; samples beyond the image are padding.  A run may go on
// from one plane into the next, and one that crosses the end of a row is cut
// there, as the check walks it.
template <class Put>
void for_each_sample(const unsigned char* data, const PcxInfo& info, Put put) {
    size_t pos = HEADER_SIZE;
    for (int y = 0; y < info.height; ++y) {
        int plane = 0, at = 0;
        while (plane < info.planes) {
            unsigned value = data[pos++];
            int count = 1;
            if ((value & RUN_MARK) == RUN_MARK) {
                count = static_cast<int>(value & RUN_COUNT);
                value = data[pos++];
            }
            for (; count > 0 && plane < info.planes; --count) {
                put(y, plane, at, static_cast<unsigned char>(value));
                if (++at == info.bytes_per_line) {
                    at = 0;
                    ++plane;
                }
            }
        }
    }
}

void decode_planes(const unsigned char* data, const PcxInfo& info, RgbaImage& out) {
    const int channels = RgbaImage::BYTES_PER_PIXEL;
    if (info.planes <= ALPHA_PLANE)
        for (int y = 0; y < info.height; ++y)
            for (int x = 0; x < info.width; ++x) out.row(y)[x * channels + ALPHA_PLANE] = OPAQUE;
    for_each_sample(data, info, [&](int y, int plane, int at, unsigned char value) {
        if (at < info.width) out.row(y)[at * channels + plane] = value;
    });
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

// Eight pixels a byte, the leftmost in the top bit; each pixel keeps its bit
// as its value.  A set bit is black and a clear one white: so ImageMagick
// writes black-and-white PCX and so it reads them back, in the versions of
// Debian 12 and 13 alike.  The 16 colours of the header are not used, as
// neither ImageMagick nor GIMP uses them for such an image: ImageMagick writes
// black then white there, though its set bits are black.
BITMAP* decode_black_and_white(const unsigned char* data, const PcxInfo& info, RGB* palette) {
    BitmapPtr image(new_bitmap(info.width, info.height));
    if (!image) return nullptr;
    for_each_sample(data, info, [&](int y, int, int at, unsigned char byte) {
        const int left = at * PIXELS_PER_BYTE;
        for (int bit = 0; bit < PIXELS_PER_BYTE && left + bit < info.width; ++bit)
            image->line[y][left + bit] = static_cast<unsigned char>((byte >> (PIXELS_PER_BYTE - 1 - bit)) & 1);
    });
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{0, 0, 0, 0};
    palette[WHITE] = RGB{FULL, FULL, FULL, 0};
    palette[BLACK] = RGB{0, 0, 0, 0};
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
    if (info.bits == BLACK_AND_WHITE_BITS) return decode_black_and_white(data, info, palette);
    if (info.planes == 1) return decode_indexed(data, size, palette);
    RgbaImage picture;
    if (!planes_to_rgba(data, info, picture)) return nullptr;
    return match_rgba_for_import(picture, target, first, palette);
}
