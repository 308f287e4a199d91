// True-colour PCX files of known colours, as Allegro and ImageMagick write
// them (and the black-and-white ones ImageMagick 7 writes where 6 wrote true
// colour), for the tests of their decoding and of their import.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "codec/datafile_test_support.h"
#include "codec/magick_testing.h"
#include "codec/pcx_check.h"
#include "codec/pcx_decode.h"

namespace pcx_true_color_testing {

using datafile_test::Bytes;

inline int red_at(int x, int y) { return (x * 37 + y * 11) % 256; }
inline int green_at(int x, int y) { return (200 + x * 5 - y * 9 + 512) % 256; }
inline int blue_at(int x, int y) { return (x * y * 3 + 0xC7) % 256; }  // values that need a run byte

// 21 x 6 (an odd width), many colours, alpha 0, 77 and 255 by column.
inline Bytes source_rgba() {
    Bytes raw;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 21; ++x) {
            const int alphas[3] = {0, 77, 255};
            const int v[4] = {red_at(x, y), green_at(x, y), blue_at(x, y), alphas[x % 3]};
            raw.insert(raw.end(), v, v + 4);
        }
    return raw;
}

// How a PCX lays its samples out: bits of each, and planes.
struct PcxLayout {
    int bits, planes;
};
inline bool operator==(PcxLayout a, PcxLayout b) { return a.bits == b.bits && a.planes == b.planes; }

struct MagickPcx {
    const char* what;
    const char* args;
    PcxLayout layout;    // that ImageMagick writes
    PcxLayout or_else;   // that another version of it writes instead ({0, 0}: none)
};

inline const MagickPcx MAGICK_KINDS[] = {
    {"colour", "-alpha off -type TrueColor", {8, 3}, {0, 0}},
    {"greyscale", "-alpha off -colorspace Gray", {8, 3}, {0, 0}},
    // ImageMagick 6 writes it as true colour, 7 as one plane of 1 bit.
    {"black and white", "-alpha off -monochrome", {8, 3}, {1, 1}},
    {"colour with transparency", "", {8, 4}, {0, 0}},
};

// ImageMagick's PCX of source_rgba() in the kind `k`, in `dir`; checked to be
// of a layout this ImageMagick may write for it, which `info` receives.
inline std::string write_magick_pcx(datafile_test::ScratchDir& dir, const MagickPcx& k, PcxInfo& info) {
    const std::string source = dir.file("source.raw");
    datafile_test::write_file(source, source_rgba());
    const std::string path = dir.file("kind.pcx");
    magick::convert("-size 21x6 -depth 8 rgba:" + magick::quoted(source) + " " + k.args + " " +
                    magick::quoted(path));
    const Bytes file = datafile_test::read_file(path);
    EXPECT_EQ(check_pcx(file.data(), file.size(), &info), PcxCheck::ok);
    const PcxLayout written{info.bits, info.planes};
    EXPECT_TRUE(written == k.layout || written == k.or_else)
        << "ImageMagick wrote another kind of PCX: " << info.bits << " bits x " << info.planes << " planes";
    return path;
}

// A 6-bit palette component as 8 bits, as ImageMagick shows it.
inline int component_8bit(int c) { return (c << 2) | (c >> 4); }

// What the editor decodes from a file the check accepted, as 8-bit RGBA: a
// true-colour image sample for sample, one of palette indices (256 colours or
// black and white) through its palette, opaque.
inline Bytes decoded_rgba(const Bytes& file, const PcxInfo& info) {
    if (info.planes != 1) {
        RgbaImage out;
        EXPECT_TRUE(decode_pcx_rgba(file.data(), file.size(), out));
        return out.pixels ? Bytes(out.pixels.get(), out.pixels.get() + out.bytes()) : Bytes();
    }
    static const PALETTE unused = {};
    PALETTE palette;
    BitmapPtr image(decode_pcx(file.data(), file.size(), palette, unused, 0));
    EXPECT_TRUE(image);
    Bytes rgba;
    if (!image) return rgba;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const RGB& c = palette[image->line[y][x]];
            const int px[4] = {component_8bit(c.r), component_8bit(c.g), component_8bit(c.b), 255};
            rgba.insert(rgba.end(), px, px + 4);
        }
    return rgba;
}

}  // namespace pcx_true_color_testing
