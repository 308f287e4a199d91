// True-colour PCX files (three planes of red, green and blue, or four with
// alpha), as ImageMagick writes greyscale, black-and-white, colour and
// transparent images and Allegro writes 24-bit bitmaps: decoded sample for
// sample and refused when cut.  Their import into the edited sprite is
// tests/files/pcx_true_color_import_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "codec/datafile_test_support.h"
#include "codec/magick_testing.h"
#include "codec/memory_stream.h"
#include "codec/pcx_check.h"
#include "codec/pcx_decode.h"
#include "codec/pcx_true_color_testing.h"

namespace {

using namespace pcx_true_color_testing;

// What Allegro's own writer makes of a 24-bit bitmap of the colours red_at,
// green_at and blue_at give.
Bytes allegro_24bit_pcx(int w, int h) {
    BitmapPtr b(create_bitmap_ex(24, w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) putpixel(b.get(), x, y, makecol24(red_at(x, y), green_at(x, y), blue_at(x, y)));
    PALETTE unused;
    for (RGB& c : unused) c = RGB{0, 0, 0, 0};
    memory_stream::Stream out;
    EXPECT_EQ(save_pcx_pf(out.get(), b.get(), unused), 0);
    return out.bytes();
}

TEST(PcxTrueColor, AllegroTwentyFourBitFilesDecodeToTheirColors) {
    struct Size {
        int w, h;
    } const sizes[] = {{1, 1}, {21, 7}, {64, 3}, {2, 40}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        const Bytes file = allegro_24bit_pcx(s.w, s.h);
        PcxInfo info;
        ASSERT_EQ(check_pcx(file.data(), file.size(), &info), PcxCheck::ok);
        EXPECT_EQ(info.planes, 3);
        EXPECT_FALSE(info.has_palette);
        RgbaImage out;
        ASSERT_TRUE(decode_pcx_rgba(file.data(), file.size(), out));
        ASSERT_EQ(out.w, s.w);
        ASSERT_EQ(out.h, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const unsigned char* px = out.row(y) + 4 * x;
                ASSERT_EQ(px[0], red_at(x, y)) << x << "," << y;
                ASSERT_EQ(px[1], green_at(x, y)) << x << "," << y;
                ASSERT_EQ(px[2], blue_at(x, y)) << x << "," << y;
                ASSERT_EQ(px[3], 255) << x << "," << y;
            }
    }
}

// A header of `planes` planes, 3 pixels wide with rows of 4 bytes a plane.
Bytes header(int planes, int w, int h, int bytes_per_line) {
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    b[8] = static_cast<unsigned char>(w - 1);
    b[10] = static_cast<unsigned char>(h - 1);
    b[65] = static_cast<unsigned char>(planes);
    b[66] = static_cast<unsigned char>(bytes_per_line);
    return b;
}

// A run may go on from one plane into the next; one that crosses the end of
// a row is cut there, and the padding byte of each plane is no pixel.
TEST(PcxTrueColor, RunsGoOnIntoTheNextPlaneButNotIntoTheNextRow) {
    Bytes b = header(4, 3, 3, 4);
    const unsigned char rows[] = {
        // row 0: red 10 10 10 (pad 10), green 10 10 then 20 (pad 21), blue 30 31 32 (pad 33), alpha 0 0 0 0
        0xC6, 10, 20, 21, 30, 31, 32, 33, 0xC4, 0,
        // row 1: one run of 20 where 16 bytes are left: all 50, the rest cut
        0xD4, 50,
        // row 2: single bytes
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
    };
    b.insert(b.end(), rows, rows + sizeof rows);
    RgbaImage out;
    ASSERT_TRUE(decode_pcx_rgba(b.data(), b.size(), out));
    const int expected[3][3][4] = {
        {{10, 10, 30, 0}, {10, 10, 31, 0}, {10, 20, 32, 0}},
        {{50, 50, 50, 50}, {50, 50, 50, 50}, {50, 50, 50, 50}},
        {{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(out.row(y)[4 * x + c], expected[y][x][c]) << x << "," << y << "," << c;
    // Without its last byte the file is cut short.
    b.pop_back();
    EXPECT_FALSE(decode_pcx_rgba(b.data(), b.size(), out));
}

TEST(PcxTrueColor, EveryCutIsRefused) {
    const Bytes full = allegro_24bit_pcx(9, 4);
    for (size_t n = 0; n < full.size(); ++n) {
        RgbaImage out;
        EXPECT_FALSE(decode_pcx_rgba(full.data(), n, out)) << n;
        EXPECT_NE(check_pcx(full.data(), n), PcxCheck::ok) << n;
    }
    // A 256-colour file is no true-colour one.
    BitmapPtr image(create_bitmap(4, 4));
    clear_to_color(image.get(), 7);
    PALETTE palette;
    memory_stream::Stream eight;
    ASSERT_EQ(save_pcx_pf(eight.get(), image.get(), palette), 0);
    RgbaImage out;
    EXPECT_FALSE(decode_pcx_rgba(eight.bytes().data(), eight.bytes().size(), out));
}

// ---- ImageMagick's files --------------------------------------------------------

class PcxFromImageMagick : public ::testing::Test {
protected:
    datafile_test::ScratchDir dir;
};

// Whatever layout this ImageMagick writes for a kind, the editor sees what
// ImageMagick itself reads back from the file.
TEST_F(PcxFromImageMagick, EveryKindDecodesAsImageMagickReadsIt) {
    SKIP_WITHOUT_IMAGEMAGICK();
    for (const MagickPcx& k : MAGICK_KINDS) {
        SCOPED_TRACE(k.what);
        PcxInfo info;
        const std::string path = write_magick_pcx(dir, k, info);
        ASSERT_EQ(info.width, 21);
        ASSERT_EQ(info.height, 6);
        const Bytes decoded = decoded_rgba(datafile_test::read_file(path), info);
        const Bytes seen = magick::rgba_of(path);
        ASSERT_EQ(seen.size(), decoded.size());
        for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(decoded[i], seen[i]) << "sample " << i;
    }
}

}  // namespace
