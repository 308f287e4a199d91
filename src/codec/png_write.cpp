// Writing a sprite as an 8-bit indexed PNG through libpng.
#include "codec/color_widening.h"
#include "codec/png_codec.h"
#include "codec/png_session.h"

namespace {

// Everything but the image data: signature, IHDR, PLTE of 256 entries, a
// one-entry tRNS, IEND, each chunk with its 12 bytes of length, type and CRC.
constexpr size_t FIXED_BYTES = 8 + (12 + 13) + (12 + 3 * PAL_SIZE) + (12 + 1) + 12;
// zlib's header and checksum.
constexpr size_t ZLIB_FRAME = 6;
// libpng splits the data into IDAT chunks no longer than its buffer.
constexpr size_t IDAT_PIECE = 8192;

void write_bytes(png_structp png, png_bytep data, size_t n) {
    auto* f = static_cast<PACKFILE*>(png_get_io_ptr(png));
    if (pack_fwrite(data, static_cast<long>(n), f) != static_cast<long>(n) || pack_ferror(f))
        png_error(png, "write error");
}

void flush_nothing(png_structp) {}

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    WriteStructs() = default;
    WriteStructs(const WriteStructs&) = delete;
    WriteStructs& operator=(const WriteStructs&) = delete;
    ~WriteStructs() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

}  // namespace

size_t png_size_limit(int w, int h) {
    const size_t raw = size_t(h) * (size_t(w) + 1);  // each row starts with its filter byte
    // What zlib's deflateBound allows for data that does not compress.
    const size_t deflated = raw + (raw >> 12) + (raw >> 14) + (raw >> 25) + 13 + ZLIB_FRAME;
    return FIXED_BYTES + deflated + (deflated / IDAT_PIECE + 1) * 12;
}

bool write_png(PACKFILE* f, BITMAP* source, int w, int h, const RGB* palette) {
    if (!f || !source || bitmap_color_depth(source) != 8 || w < 1 || h < 1 || w > source->w || h > source->h)
        return false;
    png_color colors[PAL_SIZE];
    for (int i = 0; i < PAL_SIZE; ++i) colors[i] = {widen_6bit(palette[i].r), widen_6bit(palette[i].g), widen_6bit(palette[i].b)};
    // Index 0 is the background a game's masked drawing leaves out.
    png_byte transparent[1] = {0};

    PngSession session(PNG_LIBRARY_MEMORY_MAX);
    WriteStructs s;
    s.png = png_writer_for(session);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return false;
    return png_guarded(s.png, [&] {
        png_set_write_fn(s.png, f, write_bytes, flush_nothing);
        png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(s.png, s.info, colors, PAL_SIZE);
        png_set_tRNS(s.png, s.info, transparent, 1, nullptr);
        png_write_info(s.png, s.info);
        for (int y = 0; y < h; ++y) png_write_row(s.png, source->line[y]);
        png_write_end(s.png, nullptr);
    });
}
