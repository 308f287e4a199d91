#include "png_samples.h"

#include <setjmp.h>
#include <zlib.h>

namespace png_samples {

namespace {

void append(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void no_flush(png_structp) {}

uint32_t big_endian(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// One row as libpng takes it: a byte a sample below 16 bits (packed by
// png_set_packing), two bytes, high first, at 16.
Bytes row_bytes(const Sample& s, int y) {
    Bytes row;
    const int n = s.w * s.channels();
    for (int i = 0; i < n; ++i) {
        const uint16_t v = s.samples[size_t(y) * n + i];
        if (s.depth == 16) row.push_back(static_cast<unsigned char>(v >> 8));
        row.push_back(static_cast<unsigned char>(v));
    }
    return row;
}

void describe(png_structp png, png_infop info, const Sample& s, png_text& text) {
    png_set_IHDR(png, info, s.w, s.h, s.depth, s.color_type,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.palette_alpha.empty())
        png_set_tRNS(png, info, s.palette_alpha.data(), static_cast<int>(s.palette_alpha.size()), nullptr);
    if (s.has_trns_color) png_set_tRNS(png, info, nullptr, 0, &s.trns_color);
    if (!s.text.empty()) {
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>("Comment");
        text.text = const_cast<char*>(s.text.c_str());
        png_set_text(png, info, &text, 1);
    }
}

}  // namespace

int Sample::channels() const {
    switch (color_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

void Sample::clear() { samples.assign(size_t(w) * h * channels(), 0); }

namespace {

// Runs `body` on a fresh libpng writer whose output collects in the result;
// empty when libpng gave up.  body's objects must need no destructor (libpng
// jumps back here over them).
template <typename Body>
Bytes written(Body&& body) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, append, no_flush);
    body(png, info);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

Bytes encode(const Sample& s) {
    std::vector<Bytes> rows;
    for (int y = 0; y < s.h; ++y) rows.push_back(row_bytes(s, y));
    std::vector<png_bytep> pointers;
    for (Bytes& r : rows) pointers.push_back(r.data());
    png_text text{};
    return written([&](png_structp png, png_infop info) {
        describe(png, info, s, text);
        png_write_info(png, info);
        if (s.depth < 8) png_set_packing(png);
        png_write_image(png, pointers.data());
    });
}

Bytes zeros(int w, int h, int color_type, int depth) {
    Sample shape;
    shape.w = w;
    shape.color_type = color_type;
    const Bytes row((size_t(w) * shape.channels() * depth + 7) / 8, 0);
    const png_color black{0, 0, 0};
    return written([&](png_structp png, png_infop info) {
        png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
        png_set_IHDR(png, info, w, h, depth, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, &black, 1);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, row.data());
    });
}

std::vector<Chunk> chunks(const Bytes& png) {
    std::vector<Chunk> list;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = big_endian(png, at);
        if (length > png.size() - at - 12) break;
        list.push_back(Chunk{at, length, std::string(png.begin() + at + 4, png.begin() + at + 8)});
        at += 12 + length;
    }
    return list;
}

Chunk find_chunk(const Bytes& png, const std::string& type) {
    for (const Chunk& c : chunks(png))
        if (c.type == type) return c;
    return Chunk{0, 0, ""};
}

Bytes with_crcs_mended(Bytes png) {
    for (const Chunk& c : chunks(png)) {
        const uLong crc = crc32(0L, png.data() + c.offset + 4, static_cast<uInt>(c.length + 4));
        for (int i = 0; i < 4; ++i) png[c.crc() + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    }
    return png;
}

}  // namespace png_samples
