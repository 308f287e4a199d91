// PNG files as ImageMagick writes them, of each kind other programs exchange
// (palette, greyscale, grey and alpha, RGB, RGBA, 16 bits), for the tests of
// their decoding and of their import.
#pragma once

#include <allegro.h>
#include <png.h>

#include <string>

#include "codec/datafile_test_support.h"
#include "codec/magick_testing.h"

namespace png_magick_testing {

constexpr int MAGICK_W = 24, MAGICK_H = 8;

// A 24 x 8 picture of many colours, alpha 0, 1, 128 and 255 in turn by column.
inline magick::Bytes source_rgba(int depth) {
    magick::Bytes raw;
    for (int y = 0; y < MAGICK_H; ++y)
        for (int x = 0; x < MAGICK_W; ++x) {
            const int alpha_levels[4] = {0, 1, 128, 255};
            const int v[4] = {(x * 11 + y * 29) % 256, (x * 5 + 200 - y * 3) % 256, (x * y * 7 + 13) % 256,
                              alpha_levels[x % 4]};
            for (int c = 0; c < 4; ++c) {
                if (depth == 16) raw.push_back(static_cast<unsigned char>(v[c]));
                raw.push_back(static_cast<unsigned char>(depth == 16 ? (v[c] * 131 + x) % 256 : v[c]));
            }
        }
    return raw;
}

struct MagickKind {
    const char* what;
    int depth;           // of the source samples
    const char* args;    // between the source and the output file
    const char* output;  // prefix of the output file name
    int color_type;     // that the file must have
    int bit_depth;
};

inline const MagickKind MAGICK_KINDS[] = {
    {"palette", 8, "", "PNG8:", PNG_COLOR_TYPE_PALETTE, 8},
    {"greyscale", 8, "-colorspace Gray -alpha off -define png:color-type=0 -define png:bit-depth=8", "",
     PNG_COLOR_TYPE_GRAY, 8},
    {"grey and alpha", 8, "-colorspace Gray -define png:color-type=4 -define png:bit-depth=8", "",
     PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"RGB", 8, "-alpha off", "PNG24:", PNG_COLOR_TYPE_RGB, 8},
    {"RGBA", 8, "", "PNG32:", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"16-bit RGB", 16, "-alpha off", "PNG48:", PNG_COLOR_TYPE_RGB, 16},
    {"16-bit RGBA", 16, "", "PNG64:", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    {"16-bit grey", 16, "-colorspace Gray -alpha off -define png:color-type=0 -define png:bit-depth=16", "",
     PNG_COLOR_TYPE_GRAY, 16},
    {"16-bit grey and alpha", 16, "-colorspace Gray -define png:color-type=4 -define png:bit-depth=16", "",
     PNG_COLOR_TYPE_GRAY_ALPHA, 16},
};

// ImageMagick's file of the kind, as `name` in `dir`, checked to be of that
// kind.  `size` scales the picture up (ImageMagick's -scale) when given.
inline std::string write_magick_png(datafile_test::ScratchDir& dir, const MagickKind& k,
                                    const std::string& name = "kind.png", const std::string& size = "") {
    const std::string source = dir.file("source" + std::to_string(k.depth) + ".raw");
    datafile_test::write_file(source, source_rgba(k.depth));
    const std::string path = dir.file(name);
    magick::convert("-size " + std::to_string(MAGICK_W) + "x" + std::to_string(MAGICK_H) + " -depth " +
                    std::to_string(k.depth) + " -endian MSB rgba:" + magick::quoted(source) +
                    (size.empty() ? "" : " -scale " + size + "!") + " " + k.args + " " + k.output +
                    magick::quoted(path));
    const datafile_test::Bytes file = datafile_test::read_file(path);
    EXPECT_GT(file.size(), 26u);
    if (file.size() > 26) {
        EXPECT_EQ(file[24], k.bit_depth) << "ImageMagick wrote another bit depth";
        EXPECT_EQ(file[25], k.color_type) << "ImageMagick wrote another colour type";
    }
    return path;
}

// What ImageMagick makes of a PNG the editor wrote of the top-left w x h of
// `sprite`: an 8-bit palette image of that size, each pixel the sprite's
// through `palette` (6-bit components widened exactly), index 0 alone
// transparent.
inline ::testing::AssertionResult magick_sees_sprite(const std::string& path, BITMAP* sprite, int w, int h,
                                                     const RGB* palette) {
    const std::string kind = magick::identify("%m %wx%h %[png:IHDR.bit-depth-orig] %[png:IHDR.color-type-orig]", path);
    const std::string want = "PNG " + std::to_string(w) + "x" + std::to_string(h) + " 8 3";
    if (kind != want) return ::testing::AssertionFailure() << "identify says " << kind << ", not " << want;
    const magick::Bytes seen = magick::rgba_of(path);
    if (seen.size() != size_t(w) * h * 4) return ::testing::AssertionFailure() << seen.size() << " bytes of RGBA";
    auto widened = [](int c) { return (c << 2) | (c >> 4); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* px = &seen[(size_t(y) * w + x) * 4];
            const int index = sprite->line[y][x];
            const RGB& c = palette[index];
            if (px[0] != widened(c.r) || px[1] != widened(c.g) || px[2] != widened(c.b) ||
                px[3] != (index == 0 ? 0 : 255))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of index " << index;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace png_magick_testing
