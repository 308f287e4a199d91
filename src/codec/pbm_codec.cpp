// The PBM codec: the header variant told by the length, the planes in file
// order.
#include "codec/pbm_codec.h"

#include <utility>

#include "codec/memory_packfile.h"
#include "model/sprite.h"

namespace {

constexpr int Planes = 4;
constexpr uint64_t SHORT_HEADER = 2, LONG_HEADER = 4;

struct PbmHeader {
    int b = 0, h = 0;
    int pending = 0;            // pixel bytes already read with the header
    unsigned char bytes[2] = {0, 0};
};

bool size_fits(uint64_t file_size, uint64_t header, int b, int h) {
    // An image without pixels is no sprite, even though its length matches.
    return b > 0 && h > 0 && file_size == header + uint64_t(Planes) * uint64_t(b) * uint64_t(h);
}

// Reads as much header as the longer variant has and decides which one the
// file is; the bytes the short variant does not use are its first pixels.
bool read_header(PACKFILE* f, uint64_t file_size, PbmHeader& header) {
    unsigned char head[LONG_HEADER] = {0, 0, 0, 0};
    const long got = pack_fread(head, LONG_HEADER, f);
    if (got >= long(SHORT_HEADER) && size_fits(file_size, SHORT_HEADER, head[0], head[1])) {
        header.b = head[0];
        header.h = head[1];
        header.pending = static_cast<int>(got - SHORT_HEADER);
        header.bytes[0] = head[2];
        header.bytes[1] = head[3];
        return true;
    }
    const int b = head[0] | (head[1] << 8), h = head[2] | (head[3] << 8);
    if (got == long(LONG_HEADER) && size_fits(file_size, LONG_HEADER, b, h)) {
        header.b = b;
        header.h = h;
        return true;
    }
    return false;
}

// The plane data in file order; false when the stream ends before the image.
bool read_planes(PACKFILE* f, PbmHeader& header, BITMAP* image) {
    int used = 0;
    for (int p = 0; p < Planes; ++p) {
        for (int y = 0; y < header.h; ++y) {
            for (int k = 0; k < header.b; ++k) {
                const int c = used < header.pending ? header.bytes[used++] : pack_getc(f);
                if (c == EOF) return false;
                image->line[y][p + Planes * k] = static_cast<unsigned char>(c);
            }
        }
    }
    return true;
}

}  // namespace

const char* pbm_read_text(PbmRead result) {
    switch (result) {
    case PbmRead::ok: return "read";
    case PbmRead::bad_file: return "not a valid PBM file: its length fits neither kind of header";
    case PbmRead::too_big: return "a PBM image larger than 128 x 128 is not taken";
    case PbmRead::no_memory: return "not enough memory to read it";
    }
    return "";
}

PbmRead read_pbm(PACKFILE* f, uint64_t file_size, BitmapPtr& image) {
    PbmHeader header;
    if (!read_header(f, file_size, header)) return PbmRead::bad_file;
    if (Planes * header.b > MAX_SPRITE_SIZE || header.h > MAX_SPRITE_SIZE) return PbmRead::too_big;
    BitmapPtr loaded(new_bitmap(Planes * header.b, header.h));
    if (!loaded) return PbmRead::no_memory;
    if (!read_planes(f, header, loaded.get())) return PbmRead::bad_file;
    image = std::move(loaded);
    return PbmRead::ok;
}

PbmRead read_pbm(const unsigned char* data, size_t size, BitmapPtr& image) {
    MemoryPackfile stream(data, size);
    if (!stream.get()) return PbmRead::no_memory;
    return read_pbm(stream.get(), size, image);
}

bool write_pbm(PACKFILE* f, BITMAP* source, int w, int h, bool one_byte_header) {
    if (w < 1 || h < 1 || w > MAX_SPRITE_SIZE || h > MAX_SPRITE_SIZE) return false;
    const int b = (w + Planes - 1) / Planes;
    if (one_byte_header) {
        pack_putc(b, f);
        pack_putc(h, f);
    } else {
        pack_iputw(b, f);
        pack_iputw(h, f);
    }
    for (int p = 0; p < Planes; ++p)
        for (int y = 0; y < h; ++y)
            for (int k = 0; k < b; ++k) {
                const int x = p + Planes * k;
                pack_putc(x < w ? getpixel(source, x, y) : 0, f);
            }
    return !pack_ferror(f);
}
