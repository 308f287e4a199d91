// What PCX import and export do besides decoding: a file read whole into
// memory within the import's bound, the size an image too big for the canvas
// is stretched to, the remap table of a palette, and the file the writer makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "codec/memory_stream.h"
#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"

namespace {

using datafile_test::Bytes;

RGB rgb(int r, int g, int b, int filler = 0) {
    return RGB{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b),
               static_cast<unsigned char>(filler)};
}

// 256 different colours: red and green in steps of 4, blue fixed.
void distinct_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb((i / 16) * 4, (i % 16) * 4, 20, i % 5);
}

TEST(PcxStretchSize, LongerSideBecomesTheCanvasSize) {
    struct Case {
        int w, h, tw, th;
    } const cases[] = {
        {200, 100, 128, 64}, {100, 300, 42, 128}, {300, 300, 128, 128}, {129, 10, 128, 9},
        {10, 129, 9, 128},   {1000, 2, 128, 1},   {2, 1000, 1, 128},    {8192, 1, 128, 1},
    };
    for (const Case& c : cases) {
        const SpriteSize s = pcx_stretch_size(c.w, c.h);
        EXPECT_EQ(s.w, c.tw) << c.w << " x " << c.h;
        EXPECT_EQ(s.h, c.th) << c.w << " x " << c.h;
    }
}

TEST(PcxRemapTable, OneSearchPerColorReportedInOrder) {
    PALETTE image_palette, target;
    distinct_palette(target);
    for (int i = 0; i < PAL_SIZE; ++i) image_palette[i] = target[(i * 37) % PAL_SIZE];
    unsigned char table[PAL_SIZE];
    std::vector<int> told;
    build_remap_table(image_palette, target, 1, table, [&](int c) { told.push_back(c); });
    ASSERT_EQ(told.size(), 255u);
    for (int c = 1; c < PAL_SIZE; ++c) EXPECT_EQ(told[c - 1], c);
    EXPECT_EQ(table[0], 0);
    for (int c = 1; c < PAL_SIZE; ++c) EXPECT_EQ(table[c], (c * 37) % PAL_SIZE) << c;
}

TEST(PcxRemapTable, AppliedToEveryPixel) {
    BitmapPtr image(create_bitmap(16, 16));
    for (int v = 0; v < PAL_SIZE; ++v) putpixel(image.get(), v % 16, v / 16, v);
    unsigned char table[PAL_SIZE];
    for (int c = 0; c < PAL_SIZE; ++c) table[c] = static_cast<unsigned char>(255 - c);
    apply_remap_table(image.get(), table);
    for (int v = 0; v < PAL_SIZE; ++v) EXPECT_EQ(getpixel(image.get(), v % 16, v / 16), 255 - v) << v;
}

// The writer holds components above 63 at 63 (Allegro's own writer would run
// past its table), and what it writes decodes to the same pixels and colours.
TEST(PcxWriter, WritesWhatDecodesBack) {
    BitmapPtr image(create_bitmap(7, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) putpixel(image.get(), x, y, 190 + x + 10 * y);
    PALETTE palette;
    distinct_palette(palette);
    palette[200] = rgb(70, 255, 63);
    memory_stream::Stream out;
    ASSERT_TRUE(write_pcx(out.get(), image.get(), palette));
    const Bytes file = out.bytes();
    ASSERT_EQ(check_pcx(file.data(), file.size()), PcxCheck::ok);
    PALETTE back, target{};
    BitmapPtr read(decode_pcx(file.data(), file.size(), back, target, 0));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->w, 7);
    ASSERT_EQ(read->h, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(getpixel(read.get(), x, y), 190 + x + 10 * y);
    EXPECT_EQ(back[200].r, 63);
    EXPECT_EQ(back[200].g, 63);
    EXPECT_EQ(back[17].g, palette[17].g);
}

TEST(PcxFileRead, WholeFilesWithinTheBound) {
    datafile_test::ScratchDir dir;
    const std::string small = dir.file("small.pcx"), empty = dir.file("empty.pcx");
    datafile_test::write_file(small, {1, 2, 3});
    datafile_test::write_file(empty, {});
    PcxBytes bytes;
    ASSERT_EQ(read_pcx_file(small.c_str(), bytes), PcxFileRead::ok);
    ASSERT_EQ(bytes.size, 3u);
    EXPECT_EQ(bytes.data.get()[2], 3);

    PcxBytes none;
    EXPECT_EQ(read_pcx_file(empty.c_str(), none), PcxFileRead::bad_length);
    EXPECT_EQ(read_pcx_file(dir.file("missing.pcx").c_str(), none), PcxFileRead::bad_length)
        << "a missing file has no length";
    EXPECT_EQ(read_pcx_file(dir.path().c_str(), none), PcxFileRead::cannot_read) << "a directory";
    EXPECT_FALSE(none.data);
    fail_allocation(1);
    EXPECT_EQ(read_pcx_file(small.c_str(), none), PcxFileRead::no_memory);
    fail_allocation(0);
    for (PcxFileRead r : {PcxFileRead::cannot_read, PcxFileRead::bad_length, PcxFileRead::no_memory})
        EXPECT_STRNE(pcx_file_read_text(r), "");
}

}  // namespace
