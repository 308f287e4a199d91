// Black-and-white PCX files (one plane of 1 bit a pixel, as ImageMagick 7
// writes monochrome images): accepted in every layout the format allows,
// decoded pixel for pixel to 0 (white) and 1 (black) as ImageMagick reads
// them, and refused when cut or of a bit layout the editor does not decode.
#include <gtest/gtest.h>

#include <string>

#include "codec/magick_testing.h"
#include "codec/pcx_black_and_white_testing.h"
#include "codec/pcx_check.h"
#include "codec/pcx_decode.h"
#include "core/alloc.h"

namespace {

using namespace pcx_black_and_white_testing;

BITMAP* decode(const Bytes& b, RGB* palette) {
    static const PALETTE unused = {};
    return decode_pcx(b.data(), b.size(), palette, unused, 0);
}

TEST(PcxBlackAndWhite, EveryLayoutDecodesToItsInk) {
    for (const BlackAndWhiteLayout& l : BLACK_AND_WHITE_LAYOUTS) {
        SCOPED_TRACE(l.what);
        const Bytes file = black_and_white_pcx(l);
        PcxInfo info;
        ASSERT_EQ(check_pcx(file.data(), file.size(), &info), PcxCheck::ok);
        EXPECT_EQ(info.bits, 1);
        EXPECT_EQ(info.planes, 1);
        EXPECT_FALSE(info.has_palette) << "what follows the image is not its palette";
        PALETTE palette;
        for (RGB& c : palette) c = RGB{9, 9, 9, 0};  // whatever the caller's array held
        BitmapPtr image(decode(file, palette));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->w, l.w);
        ASSERT_EQ(image->h, l.h);
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) ASSERT_EQ(getpixel(image.get(), x, y), ink_at(x, y) ? 1 : 0) << x << "," << y;
        EXPECT_TRUE(palette[0].r == 63 && palette[0].g == 63 && palette[0].b == 63) << "0 is white";
        for (int i = 1; i < PAL_SIZE; ++i)
            ASSERT_TRUE(palette[i].r == 0 && palette[i].g == 0 && palette[i].b == 0) << i << " is black";
        RgbaImage rgba;
        EXPECT_FALSE(decode_pcx_rgba(file.data(), file.size(), rgba)) << "no true-colour file";
    }
}

// ImageMagick, which writes such files, reads them back as the editor does:
// a set bit black, whatever the header's colours say.
TEST(PcxBlackAndWhite, ImageMagickSeesTheSameInk) {
    SKIP_WITHOUT_IMAGEMAGICK();
    datafile_test::ScratchDir dir;
    for (const BlackAndWhiteLayout& l : BLACK_AND_WHITE_LAYOUTS) {
        SCOPED_TRACE(l.what);
        const std::string path = dir.file("bw.pcx");
        datafile_test::write_file(path, black_and_white_pcx(l));
        const Bytes seen = magick::rgba_of(path);
        ASSERT_EQ(seen.size(), size_t(4) * l.w * l.h);
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) {
                const unsigned char* px = &seen[4 * (size_t(y) * l.w + x)];
                const int grey = ink_at(x, y) ? 0 : 255;
                ASSERT_TRUE(px[0] == grey && px[1] == grey && px[2] == grey) << x << "," << y;
            }
    }
}

TEST(PcxBlackAndWhite, RefusesWhatItCannotDecodeWhole) {
    const BlackAndWhiteLayout& layout = BLACK_AND_WHITE_LAYOUTS[0];
    const Bytes good = black_and_white_pcx(layout);
    struct Case {
        const char* what;
        int offset, value;
        PcxCheck expected;
    } const cases[] = {
        {"rows one byte shorter than 21 pixels need", 66, 2, PcxCheck::bad_row_length},
        {"four planes of 1 bit (16 colours)", 65, 4, PcxCheck::unsupported_depth},
        {"three planes of 1 bit", 65, 3, PcxCheck::unsupported_depth},
        {"2 bits a pixel", 3, 2, PcxCheck::unsupported_depth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        b[c.offset] = static_cast<unsigned char>(c.value);
        EXPECT_EQ(check_pcx(b.data(), b.size()), c.expected);
        PALETTE palette;
        EXPECT_FALSE(BitmapPtr(decode(b, palette)));
    }
    // Cut inside the image: refused.  Cut in what follows it: still whole.
    PcxInfo whole;
    ASSERT_EQ(check_pcx(good.data(), good.size(), &whole), PcxCheck::ok);
    for (size_t n = 128; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        PALETTE palette;
        BitmapPtr image(decode(Bytes(good.begin(), good.begin() + n), palette));
        EXPECT_EQ(image != nullptr, n >= whole.image_end);
    }
}

}  // namespace
