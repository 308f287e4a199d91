// Walks a PCX file exactly as the decoders (Allegro's loader for 256 colours,
// ours for black and white and for true colour) will read it, but over bytes
// in memory and with every count checked, so that the decoders only ever see
// files they decode completely.
#include "codec/pcx_check.h"

namespace {

// The fixed 128-byte header.
constexpr size_t HEADER_SIZE = 128;
constexpr int OFFSET_MANUFACTURER = 0, OFFSET_ENCODING = 2, OFFSET_BITS = 3;
constexpr int OFFSET_XMIN = 4, OFFSET_YMIN = 6, OFFSET_XMAX = 8, OFFSET_YMAX = 10;
constexpr int OFFSET_PLANES = 65, OFFSET_BYTES_PER_LINE = 66;

constexpr int ZSOFT_MANUFACTURER = 10;
constexpr int RLE_ENCODING = 1;
// Eight bits a sample, in one plane (palette indices), three (red, green,
// blue) or four (and alpha); or one bit a pixel in one plane, black and white.
constexpr int BITS_PER_SAMPLE = 8, BITS_BLACK_AND_WHITE = 1;
constexpr int INDEXED_PLANES = 1, RGB_PLANES = 3, RGBA_PLANES = 4;
constexpr int PIXELS_PER_BYTE_BLACK_AND_WHITE = 8;

// A byte with both top bits set is a run: its low six bits count the copies of
// the byte that follows.
constexpr unsigned RUN_MARK = 0xC0;
constexpr unsigned RUN_COUNT = 0x3F;

// The 256-colour palette sits after the image, behind this marker byte.
constexpr unsigned PALETTE_MARKER = 12;
constexpr size_t PALETTE_BYTES = 256 * 3;

int word_at(const unsigned char* data, int offset) { return data[offset] | (data[offset + 1] << 8); }

bool supported_layout(int bits, int planes) {
    if (bits == BITS_BLACK_AND_WHITE) return planes == INDEXED_PLANES;
    return bits == BITS_PER_SAMPLE && (planes == INDEXED_PLANES || planes == RGB_PLANES || planes == RGBA_PLANES);
}

// The bytes a row of each plane needs for the image's width.
long least_bytes_per_line(const PcxInfo& info) {
    if (info.bits == BITS_BLACK_AND_WHITE)
        return (long(info.width) + PIXELS_PER_BYTE_BLACK_AND_WHITE - 1) / PIXELS_PER_BYTE_BLACK_AND_WHITE;
    return info.width;
}

PcxCheck check_header(const unsigned char* data, PcxInfo& info) {
    if (data[OFFSET_MANUFACTURER] != ZSOFT_MANUFACTURER || data[OFFSET_ENCODING] != RLE_ENCODING)
        return PcxCheck::not_pcx;
    info.planes = data[OFFSET_PLANES];
    info.bits = data[OFFSET_BITS];
    if (!supported_layout(info.bits, info.planes)) return PcxCheck::unsupported_depth;
    // The loader takes the corners as unsigned words, as the format means them.
    info.width = word_at(data, OFFSET_XMAX) - word_at(data, OFFSET_XMIN) + 1;
    info.height = word_at(data, OFFSET_YMAX) - word_at(data, OFFSET_YMIN) + 1;
    if (info.width < 1 || info.height < 1) return PcxCheck::empty_image;
    if (info.width > PCX_MAX_SIDE || info.height > PCX_MAX_SIDE ||
        static_cast<long>(info.width) * info.height > PCX_MAX_PIXELS)
        return PcxCheck::too_big;
    info.bytes_per_line = word_at(data, OFFSET_BYTES_PER_LINE);
    // Shorter rows would leave pixels of the bitmap unwritten; the upper limit
    // keeps the decoding work in proportion to the image (per plane).
    if (info.bytes_per_line < least_bytes_per_line(info) ||
        static_cast<long>(info.bytes_per_line) * info.height > 2 * PCX_MAX_PIXELS)
        return PcxCheck::bad_row_length;
    return PcxCheck::ok;
}

// Every row decodes to at least bytes_per_line samples of each plane, the
// planes one after the other, as the loader reads it: a run may go on from one
// plane into the next, and one that crosses the end of a row is cut there.
// Every pass consumes a byte, so the walk ends with the data whatever the
// counts say.
bool image_complete(const unsigned char* data, size_t size, PcxInfo& info) {
    size_t pos = HEADER_SIZE;
    const long row_bytes = long(info.bytes_per_line) * info.planes;
    for (int y = 0; y < info.height; ++y) {
        long x = 0;
        while (x < row_bytes) {
            if (pos >= size) return false;
            const unsigned byte = data[pos++];
            long count = 1;
            if ((byte & RUN_MARK) == RUN_MARK) {
                count = byte & RUN_COUNT;
                if (pos >= size) return false;
                ++pos;
            }
            x += count;
        }
    }
    info.image_end = pos;
    return true;
}

// The loader takes the first marker byte after the image as the start of the
// palette; a marker without 768 bytes behind it is a file cut short.  A
// true-colour image has no palette, a black-and-white one shows black and
// white whatever follows it (ImageMagick puts a 256-colour palette there),
// and for both what follows the image is not read.
bool palette_complete(const unsigned char* data, size_t size, PcxInfo& info) {
    info.has_palette = false;
    if (info.planes != INDEXED_PLANES || info.bits != BITS_PER_SAMPLE) return true;
    for (size_t pos = info.image_end; pos < size; ++pos) {
        if (data[pos] != PALETTE_MARKER) continue;
        if (size - (pos + 1) < PALETTE_BYTES) return false;
        info.has_palette = true;
        return true;
    }
    return true;
}

}  // namespace

PcxCheck check_pcx(const unsigned char* data, size_t size, PcxInfo* out) {
    if (!data || size < HEADER_SIZE) return PcxCheck::too_short;
    PcxInfo info;
    const PcxCheck header = check_header(data, info);
    if (header != PcxCheck::ok) return header;
    if (!image_complete(data, size, info) || !palette_complete(data, size, info)) return PcxCheck::truncated;
    if (out) *out = info;
    return PcxCheck::ok;
}

const char* pcx_check_text(PcxCheck result) {
    switch (result) {
    case PcxCheck::ok: return "a PCX the import takes";
    case PcxCheck::too_short: return "the file is shorter than a PCX header";
    case PcxCheck::not_pcx: return "the file is no PCX";
    case PcxCheck::unsupported_depth: return "a PCX of a kind other than 256 colours, black and white or true colour";
    case PcxCheck::empty_image: return "the image has no pixels";
    case PcxCheck::too_big: return "the image is larger than the import takes";
    case PcxCheck::bad_row_length: return "the rows are not as long as the image is wide";
    case PcxCheck::truncated: return "the image data or its palette is cut short";
    }
    return "";
}
