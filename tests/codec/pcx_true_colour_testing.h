// True-colour PCX files of known colours, as Allegro and ImageMagick write
// them, for the tests of their decoding and of their import.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "codec/datafile_test_support.h"
#include "codec/magick_testing.h"
#include "codec/pcx_check.h"

namespace pcx_true_colour_testing {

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

struct MagickPcx {
    const char* what;
    const char* args;
    int planes;  // that ImageMagick must write
};

inline const MagickPcx MAGICK_KINDS[] = {
    {"colour", "-alpha off -type TrueColor", 3},
    {"greyscale", "-alpha off -colorspace Gray", 3},
    {"black and white", "-alpha off -monochrome", 3},
    {"colour with transparency", "", 4},
};

// ImageMagick's PCX of source_rgba() in the kind `k`, in `dir`; checked to be
// of the kind asked for.
inline std::string write_magick_pcx(datafile_test::ScratchDir& dir, const MagickPcx& k) {
    const std::string source = dir.file("source.raw");
    datafile_test::write_file(source, source_rgba());
    const std::string path = dir.file("kind.pcx");
    magick::convert("-size 21x6 -depth 8 rgba:" + magick::quoted(source) + " " + k.args + " " +
                    magick::quoted(path));
    const Bytes file = datafile_test::read_file(path);
    PcxInfo info;
    EXPECT_EQ(check_pcx(file.data(), file.size(), &info), PcxCheck::ok);
    EXPECT_EQ(info.planes, k.planes) << "ImageMagick wrote another kind of PCX";
    return path;
}

}  // namespace pcx_true_colour_testing
