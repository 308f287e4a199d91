// The editor's PNG files: a sprite comes back index for index with its whole
// palette, the file is exactly what other programs expect of an 8-bit palette
// PNG with a transparent index 0, and ImageMagick sees the sprite's colours.
#include <string>

#include "codec/datafile_test_support.h"
#include "codec/magick_testing.h"
#include "codec/png_magick_testing.h"
#include "codec/png_testing.h"

namespace {

using namespace png_testing;

TEST(PngWrite, SpritesComeBackIndexForIndexWithTheirPalette) {
    PALETTE palette;
    varied_palette(palette);
    BitmapPtr canvas = pattern(128, 128, 5);
    // Every size is cut from the top-left corner of the one 128 x 128 canvas, so for all but 128 x
    // 128 the sprite is smaller than its bitmap, and a writer that used the bitmap's own width or
    // height would be caught. The one-pixel rows and columns are the edge cases.
    struct Size {
        int w, h;
    } const sizes[] = {{1, 1}, {37, 23}, {128, 128}, {128, 1}, {1, 128}, {16, 16}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        PngImage back;
        ASSERT_EQ(read(png_of(canvas.get(), s.w, s.h, palette), back), PngRead::ok) << back.detail;
        ASSERT_TRUE(back.indexed);
        EXPECT_FALSE(back.rgba.pixels);
        EXPECT_EQ(back.width, s.w);
        EXPECT_EQ(back.height, s.h);
        ASSERT_EQ(back.indexed->w, s.w);
        ASSERT_EQ(back.indexed->h, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                ASSERT_EQ(back.indexed->line[y][x], canvas->line[y][x]) << x << "," << y;
        // Exact equality is possible because widening to 8 bits loses nothing: the top six bits of
        // the file's byte are the original value. For example 33 is stored as 132 | 2 = 134, and
        // 134 >> 2 is 33 again.
        for (int i = 0; i < PAL_SIZE; ++i) {
            EXPECT_EQ(back.palette[i].r, palette[i].r) << i;
            EXPECT_EQ(back.palette[i].g, palette[i].g) << i;
            EXPECT_EQ(back.palette[i].b, palette[i].b) << i;
            EXPECT_EQ(back.alpha[i], i == 0 ? 0 : 255) << i;
        }
    }
}

// The chunks as the bytes hold them: IHDR of an 8-bit palette image, 256
// widened colours, a tRNS of one entry making 0 transparent.
TEST(PngWrite, FileHoldsTheWholePaletteWidenedAndIndexZeroTransparent) {
    PALETTE palette;
    varied_palette(palette);
    // The helper rgb() does not clamp, so 200, 64 and 255 reach the writer as they are; 64 is the
    // smallest value out of range.
    palette[255] = rgb(200, 64, 255);  // beyond 6 bits: written as 63
    BitmapPtr sprite = pattern(20, 10, 0);
    const Bytes file = png_of(sprite.get(), 20, 10, palette);

    const png_samples::Chunk ihdr = png_samples::find_chunk(file, "IHDR");
    ASSERT_EQ(ihdr.offset, 8u) << "IHDR first";
    // PNG stores width and height as four bytes each, highest first, so offsets 3 and 7 are their
    // low bytes. These are enough for sizes below 256.
    EXPECT_EQ(file[ihdr.data() + 3], 20);
    EXPECT_EQ(file[ihdr.data() + 7], 10);
    EXPECT_EQ(file[ihdr.data() + 8], 8) << "bit depth";
    EXPECT_EQ(file[ihdr.data() + 9], PNG_COLOR_TYPE_PALETTE);

    const png_samples::Chunk plte = png_samples::find_chunk(file, "PLTE");
    ASSERT_EQ(plte.length, 3u * PAL_SIZE);
    // Entry 255 is left out because its raw components are out of range: 200 put through this
    // formula would not even fit a byte. It is checked separately below.
    for (int i = 0; i < 255; ++i) {
        const int c[3] = {palette[i].r, palette[i].g, palette[i].b};
        for (int k = 0; k < 3; ++k) ASSERT_EQ(file[plte.data() + 3 * i + k], (c[k] << 2) | (c[k] >> 4)) << i;
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(file[plte.data() + 3 * 255 + k], 255) << "clamped to 63, widened";
    // The ends of the scale and a value in between, spelt out (entry i has red i).
    EXPECT_EQ(file[plte.data() + 3 * 0], 0);
    // Red repeats every 64 entries, so entry 63 holds the largest red: 252 | 3 = 255.
    EXPECT_EQ(file[plte.data() + 3 * 63], 255);
    EXPECT_EQ(file[plte.data() + 3 * 32], 130) << "128 | 2";
    EXPECT_EQ(file[plte.data() + 3 * 1], 4);

    const png_samples::Chunk trns = png_samples::find_chunk(file, "tRNS");
    ASSERT_EQ(trns.type, "tRNS");
    ASSERT_EQ(trns.length, 1u) << "entries after the first are opaque by omission";
    EXPECT_EQ(file[trns.data()], 0);
    // The PNG standard fixes this order: the transparency refers to palette entries, and both must
    // be known before the image data.
    EXPECT_LT(plte.offset, trns.offset);
    EXPECT_LT(trns.offset, png_samples::find_chunk(file, "IDAT").offset);
}

// Noise compresses worst: the largest sprite still fits the writer's limit.
TEST(PngWrite, LeastCompressibleSpriteFitsTheSizeLimit) {
    PALETTE palette;
    varied_palette(palette);
    BitmapPtr noise(create_bitmap(128, 128));
    // The low bits of such a generator repeat after short periods, which would compress well; the
    // shift takes bits 23 to 30, whose periods are far longer than the 16384 pixels.
    unsigned v = 99;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) noise->line[y][x] = static_cast<unsigned char>((v = v * 1103515245u + 12345u) >> 23);
    const Bytes file = png_of(noise.get(), 128, 128, palette);
    EXPECT_GT(file.size(), 128u * 128u) << "noise did not compress";
    PngImage back;
    ASSERT_EQ(read(file, back), PngRead::ok);
    EXPECT_TRUE(datafile_test::same_pixels(back.indexed.get(), noise.get()));
}

TEST(PngWrite, RefusesWhatItCannotWriteWithoutLeavingAnything) {
    PALETTE palette;
    varied_palette(palette);
    BitmapPtr sprite = pattern(20, 10, 0);
    {
        // The 768 bytes of palette alone exceed this, however well the pixels compress.
        MemorySink small(100);
        EXPECT_FALSE(write_png(small.get(), sprite.get(), 20, 10, palette)) << "no room for the file";
    }
    // Room for the largest sprite, so that the three refusals below cannot come from a lack of
    // space.
    MemorySink sink(png_size_limit(128, 128));
    // The bitmap has exactly the requested size, leaving its depth as the only reason to refuse.
    BitmapPtr deep(create_bitmap_ex(24, 20, 10));
    EXPECT_FALSE(write_png(sink.get(), deep.get(), 20, 10, palette)) << "not 8-bit";
    EXPECT_FALSE(write_png(sink.get(), sprite.get(), 21, 10, palette)) << "wider than the bitmap";
    EXPECT_FALSE(write_png(sink.get(), sprite.get(), 20, 0, palette)) << "no rows";
    // Every one of libpng's allocations failing in turn.
    int failures = 0;
    for (int n = 1; n < 100; ++n) {
        MemorySink each(png_size_limit(20, 10));
        ASSERT_TRUE(each.get());
        // Armed only after the sink exists, so that the count starts with the writer's own
        // allocations, and disarmed before anything else can allocate. The first n the writer
        // never reaches lets it succeed and ends the loop.
        fail_allocation(n);
        const bool written = write_png(each.get(), sprite.get(), 20, 10, palette);
        fail_allocation(0);
        if (written) break;
        ++failures;
    }
    // Had libpng used its default allocator, the very first write would have succeeded and the
    // count would be 0.
    EXPECT_GT(failures, 2) << "the writer's allocations went through the editor's allocator";
    EXPECT_LT(failures, 99) << "the writer succeeded once its allocations did";
}

// ---- other programs' view of the file ---------------------------------------------

TEST(PngWrite, ImageMagickSeesAnEightBitPaletteImageOfTheSpriteThroughItsPalette) {
    SKIP_WITHOUT_IMAGEMAGICK();
    datafile_test::ScratchDir dir;
    PALETTE palette;
    varied_palette(palette);
    // With seed 250, pixel (2, 0) is 250 + 6 = 256, which wraps to 0.
    BitmapPtr sprite = pattern(37, 23, 250);  // index 0 appears in it
    const std::string path = dir.file("sprite.png");
    datafile_test::write_file(path, png_of(sprite.get(), 37, 23, palette));

    EXPECT_EQ(magick::identify("%m %w %h %z %[type] %[png:IHDR.color_type] %[png:PLTE.number_colors]", path),
              "PNG 37 23 8 PaletteAlpha 3 (Indexed) 256");
    EXPECT_TRUE(png_magick_testing::magick_sees_sprite(path, sprite.get(), 37, 23, palette));
    // Guards the comparison above: without a pixel of index 0 it would pass without ever having
    // looked at transparency.
    int transparent = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) transparent += sprite->line[y][x] == 0;
    EXPECT_GT(transparent, 0) << "the sprite shows index 0 somewhere";
}

}  // namespace
