#include "icon_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace res {
namespace {

uint8_t widen(uint8_t c6) { return static_cast<uint8_t>((c6 << 2) | (c6 >> 4)); }

std::vector<uint8_t> rgba_pixels(const Picture& icon, const PaletteData& palette) {
    std::vector<uint8_t> out(static_cast<size_t>(icon.w) * icon.h * 4, 0);
    for (size_t i = 0; i < icon.px.size(); ++i) {
        const uint8_t v = icon.px[i];
        if (v == CLEAR) continue;
        for (int c = 0; c < 3; ++c) out[i * 4 + c] = widen(palette.rgb[v][c]);
        out[i * 4 + 3] = 255;
    }
    return out;
}

// libpng reports errors by longjmp; nothing with a destructor lives between
// the setjmp and the calls that may jump.
bool encode(FILE* f, int w, int h, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_icon_png(const char* path, const Picture& icon, const PaletteData& palette, std::string* why) {
    std::vector<uint8_t> pixels = rgba_pixels(icon, palette);
    std::vector<png_bytep> rows(static_cast<size_t>(icon.h));
    for (int y = 0; y < icon.h; ++y) rows[static_cast<size_t>(y)] = &pixels[static_cast<size_t>(y) * icon.w * 4];
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        if (why) *why = std::string(path) + ": " + std::strerror(errno);
        return false;
    }
    const bool encoded = encode(f, icon.w, icon.h, rows);
    const bool closed = std::fclose(f) == 0;
    if (!encoded || !closed) {
        if (why) *why = std::string(path) + ": cannot write the icon";
        std::remove(path);
        return false;
    }
    return true;
}

}  // namespace res
