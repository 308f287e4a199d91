// PNG files of every kind other programs write: palette images keep their
// indices and palette, all others come as 8-bit RGBA exactly as the file
// means them (low bit depths widened, 16 bits rounded, tRNS colours made
// transparent), and after matching a transparent pixel is 0.
#include <cmath>
#include <string>

#include "codec/color_reference.h"
#include "codec/datafile_test_support.h"
#include "codec/magick_testing.h"
#include "codec/png_magick_testing.h"
#include "codec/png_testing.h"

namespace {

using namespace png_testing;
using namespace png_magick_testing;
using png_samples::Sample;

// A sample's value at (x, y), channel c, as 8 bits.
int widened(const Sample& s, int v) {
    if (s.depth == 16) return nearest_8bit(v);
    return v * 255 / ((1 << s.depth) - 1);
}

// What the decoder must give for one pixel of a grey or RGB sample,
// worked out from the file's samples and nothing else.
void expected_rgba(const Sample& s, int x, int y, int out[4]) {
    const bool color = s.color_type & PNG_COLOR_MASK_COLOR;
    const bool alpha = s.color_type & PNG_COLOR_MASK_ALPHA;
    const int channels = color ? 3 : 1;
    for (int k = 0; k < 3; ++k) out[k] = widened(s, s.at(x, y, color ? k : 0));
    out[3] = alpha ? widened(s, s.at(x, y, channels)) : 255;
    if (s.has_trns_color) {
        const bool same = color ? s.at(x, y, 0) == s.trns_color.red && s.at(x, y, 1) == s.trns_color.green &&
                                       s.at(x, y, 2) == s.trns_color.blue
                                 : s.at(x, y, 0) == s.trns_color.gray;
        if (same) out[3] = 0;
    }
}

struct Kind {
    const char* what;
    Sample sample;
};

void expect_palette_image(const Sample& s, const PngImage& out) {
    ASSERT_TRUE(out.indexed);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) ASSERT_EQ(out.indexed->line[y][x], s.at(x, y, 0)) << x << "," << y;
    for (int i = 0; i < PAL_SIZE; ++i) {
        const bool given = i < static_cast<int>(s.palette.size());
        EXPECT_EQ(out.palette[i].r, given ? s.palette[i].red >> 2 : 0) << i;
        EXPECT_EQ(out.palette[i].g, given ? s.palette[i].green >> 2 : 0) << i;
        EXPECT_EQ(out.palette[i].b, given ? s.palette[i].blue >> 2 : 0) << i;
        EXPECT_EQ(out.alpha[i], i < static_cast<int>(s.palette_alpha.size()) ? s.palette_alpha[i] : 255) << i;
    }
}

void expect_rgba_image(const Sample& s, const PngImage& out) {
    ASSERT_TRUE(out.rgba.pixels);
    EXPECT_FALSE(out.indexed);
    int transparent = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            int want[4];
            expected_rgba(s, x, y, want);
            const unsigned char* got = out.rgba.row(y) + 4 * x;
            for (int k = 0; k < 4; ++k) ASSERT_EQ(got[k], want[k]) << x << "," << y << " channel " << k;
            transparent += want[3] == 0;
        }
    if (s.has_trns_color) {
        EXPECT_GT(transparent, 0) << "the tRNS colour occurs";
    }
}

TEST(PngRead, EveryKindOfPngDecodesAsItsSamplesSay) {
    const Kind kinds[] = {
        {"1-bit palette", with_palette(filled(PNG_COLOR_TYPE_PALETTE, 1), 2, 0)},
        {"2-bit palette", with_palette(filled(PNG_COLOR_TYPE_PALETTE, 2), 4, 2)},
        {"4-bit palette, short", with_palette(filled(PNG_COLOR_TYPE_PALETTE, 4), 11, 0)},
        {"8-bit palette with tRNS", with_palette(filled(PNG_COLOR_TYPE_PALETTE, 8), 200, 5)},
        {"interlaced 2-bit palette", interlaced(with_palette(filled(PNG_COLOR_TYPE_PALETTE, 2), 4, 4))},
        {"1-bit grey", filled(PNG_COLOR_TYPE_GRAY, 1)},
        {"2-bit grey", filled(PNG_COLOR_TYPE_GRAY, 2)},
        {"4-bit grey with a tRNS grey", with_trns_at(filled(PNG_COLOR_TYPE_GRAY, 4), 3, 2)},
        {"8-bit grey", filled(PNG_COLOR_TYPE_GRAY, 8)},
        {"16-bit grey with a tRNS grey", with_trns_at(filled(PNG_COLOR_TYPE_GRAY, 16), 5, 1)},
        {"8-bit grey and alpha", filled(PNG_COLOR_TYPE_GRAY_ALPHA, 8)},
        {"16-bit grey and alpha", filled(PNG_COLOR_TYPE_GRAY_ALPHA, 16)},
        {"RGB", filled(PNG_COLOR_TYPE_RGB, 8)},
        {"RGB with a tRNS colour", with_trns_at(filled(PNG_COLOR_TYPE_RGB, 8), 0, 0)},
        {"16-bit RGB with a tRNS colour", with_trns_at(filled(PNG_COLOR_TYPE_RGB, 16), 7, 6)},
        {"RGBA", filled(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
        {"16-bit RGBA", filled(PNG_COLOR_TYPE_RGB_ALPHA, 16)},
        {"interlaced RGBA", interlaced(filled(PNG_COLOR_TYPE_RGB_ALPHA, 8, 29, 17))},
        {"interlaced 16-bit grey and alpha", interlaced(filled(PNG_COLOR_TYPE_GRAY_ALPHA, 16, 9, 9))},
        {"one pixel", filled(PNG_COLOR_TYPE_RGB, 8, 1, 1)},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        const Bytes file = png_samples::encode(k.sample);
        ASSERT_FALSE(file.empty());
        PngImage out;
        ASSERT_EQ(read(file, out), PngRead::ok) << out.detail;
        EXPECT_EQ(out.width, k.sample.w);
        EXPECT_EQ(out.height, k.sample.h);
        if (k.sample.color_type == PNG_COLOR_TYPE_PALETTE)
            expect_palette_image(k.sample, out);
        else
            expect_rgba_image(k.sample, out);
    }
}

// Every 16-bit value once: each becomes the nearest 8-bit one, which is the
// value v / 257 rounded (no 16-bit value lies half-way between two).
TEST(PngRead, SixteenBitSamplesRoundToTheNearestEightBitValue) {
    Sample s;
    s.w = s.h = 256;
    s.color_type = PNG_COLOR_TYPE_GRAY;
    s.depth = 16;
    s.clear();
    for (int v = 0; v < 65536; ++v) s.samples[v] = static_cast<uint16_t>(v);
    PngImage out;
    ASSERT_EQ(read(png_samples::encode(s), out), PngRead::ok) << out.detail;
    for (int v = 0; v < 65536; ++v) {
        const unsigned char* px = out.rgba.row(v / 256) + 4 * (v % 256);
        ASSERT_EQ(px[0], nearest_8bit(v)) << v;
        ASSERT_EQ(px[0], std::lround(v / 257.0)) << v;
        ASSERT_EQ(px[1], px[0]);
        ASSERT_EQ(px[2], px[0]);
    }
    // Truncation would give 0 for 255 and 254 for 65534.
    EXPECT_EQ(out.rgba.row(0)[4 * 255], 1);
    EXPECT_EQ(out.rgba.row(255)[4 * 254], 255);
}

// What the import goes on with: a palette image's own bitmap and colours, or a
// true-colour one matched, with the target's colours as its palette.
TEST(PngRead, ImportImageIsTheIndicesOrTheMatchedPicture) {
    PALETTE own, target, given;
    varied_palette(own);
    for (int i = 0; i < PAL_SIZE; ++i) target[i] = RGB{static_cast<unsigned char>((i * 3) % 64), static_cast<unsigned char>(i % 64), 40, 9};
    BitmapPtr sprite = pattern(12, 5, 1);
    PngImage indexed;
    ASSERT_EQ(read(png_of(sprite.get(), 12, 5, own), indexed), PngRead::ok);
    BITMAP* const bitmap = indexed.indexed.get();
    BitmapPtr taken(png_import_image(indexed, given, target, 1));
    EXPECT_EQ(taken.get(), bitmap) << "the indices as read";
    EXPECT_FALSE(indexed.indexed);
    for (int i = 0; i < PAL_SIZE; ++i) EXPECT_EQ(given[i].g, own[i].g) << i;

    const Sample s = filled(PNG_COLOR_TYPE_RGB_ALPHA, 8);
    PngImage rgba;
    ASSERT_EQ(read(png_samples::encode(s), rgba), PngRead::ok);
    BitmapPtr matched(png_import_image(rgba, given, target, 1));
    ASSERT_TRUE(matched);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            ASSERT_EQ(matched->line[y][x], color_reference::index_of(rgba.rgba.row(y) + 4 * x, target, 1));
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(given[i].r, target[i].r) << i;
        EXPECT_EQ(given[i].b, target[i].b) << i;
        EXPECT_EQ(given[i].filler, 0) << i;
    }
    PngImage none;
    EXPECT_FALSE(BitmapPtr(png_import_image(none, given, target, 0)));
}

// ---- files ImageMagick writes ---------------------------------------------------

class PngFromImageMagick : public testing::Test {
protected:
    datafile_test::ScratchDir dir;
};

// The decoder agrees with ImageMagick's own reading of each file, sample for
// sample (palette colours to 6 bits, 16-bit samples rounded to 8).
TEST_F(PngFromImageMagick, EveryKindDecodesAsImageMagickReadsIt) {
    SKIP_WITHOUT_IMAGEMAGICK();
    PALETTE target;
    varied_palette(target);
    for (const MagickKind& k : MAGICK_KINDS) {
        SCOPED_TRACE(k.what);
        const std::string path = write_magick_png(dir, k);
        PngImage out;
        ASSERT_EQ(read(datafile_test::read_file(path), out), PngRead::ok) << out.detail;
        ASSERT_EQ(out.width, 24);
        ASSERT_EQ(out.height, 8);
        const magick::Bytes seen = magick::rgba_of(path, k.bit_depth == 16 ? 16 : 8);
        const size_t step = k.bit_depth == 16 ? 2 : 1;
        ASSERT_EQ(seen.size(), 24u * 8u * 4u * step);
        auto sample = [&](size_t i) {
            return step == 2 ? nearest_8bit(seen[2 * i] << 8 | seen[2 * i + 1]) : seen[i];
        };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 24; ++x) {
                const size_t at = (size_t(y) * 24 + x) * 4;
                if (out.indexed) {
                    const int index = out.indexed->line[y][x];
                    ASSERT_EQ(out.palette[index].r, sample(at) >> 2) << x << "," << y;
                    ASSERT_EQ(out.palette[index].g, sample(at + 1) >> 2) << x << "," << y;
                    ASSERT_EQ(out.palette[index].b, sample(at + 2) >> 2) << x << "," << y;
                    ASSERT_EQ(out.alpha[index], sample(at + 3)) << x << "," << y;
                    continue;
                }
                for (int c = 0; c < 4; ++c) ASSERT_EQ(out.rgba.row(y)[4 * x + c], sample(at + c)) << x << "," << y;
            }
        if (out.indexed) continue;
        // The import's matching: a fully transparent pixel is 0, every other
        // the nearest colour, from entry 0 or from entry 1 on.
        for (int first = 0; first <= 1; ++first) {
            BitmapPtr matched(match_rgba_to_palette(out.rgba, target, first));
            ASSERT_TRUE(matched);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 24; ++x)
                    ASSERT_EQ(matched->line[y][x], color_reference::index_of(out.rgba.row(y) + 4 * x, target, first))
                        << x << "," << y << " from " << first;
        }
    }
}

}  // namespace
