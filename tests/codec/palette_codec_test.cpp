// The palette file's bytes: 6-bit files taken as they are, 8-bit files
// scaled, other lengths and cut streams refused with the palette unchanged,
// and the bytes written back in index order.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/datafile_test_support.h"
#include "codec/memory_stream.h"
#include "codec/palette_codec.h"

namespace {

using Bytes = memory_stream::Bytes;

TEST(PaletteCodec, SixBitFilesAreTakenAsTheyAreAndEightBitOnesScaled) {
    Bytes six(PALETTE_FILE_SIZE, 63);
    six[0] = 1;
    Bytes eight(PALETTE_FILE_SIZE);
    for (int i = 0; i < PALETTE_FILE_SIZE; ++i) eight[i] = static_cast<unsigned char>((i * 7) % 256);
    eight[5] = 64;  // the least that no 6-bit file holds
    for (const Bytes* file : {&six, &eight}) {
        const int divisor = file == &eight ? 4 : 1;
        PALETTE p;
        for (RGB& c : p) c = RGB{9, 9, 9, 33};
        ASSERT_EQ(decode_palette(file->data(), file->size(), p), PaletteRead::ok);
        for (int i = 0; i < PAL_SIZE; ++i) {
            EXPECT_EQ(p[i].r, (*file)[3 * i] / divisor) << i;
            EXPECT_EQ(p[i].g, (*file)[3 * i + 1] / divisor) << i;
            EXPECT_EQ(p[i].b, (*file)[3 * i + 2] / divisor) << i;
            EXPECT_LE(p[i].r, 63);
            EXPECT_EQ(p[i].filler, 33) << "filler of " << i << " untouched";
        }
    }
}

TEST(PaletteCodec, OtherLengthsAndCutStreamsChangeNothing) {
    PALETTE p;
    datafile_test::test_palette(p);
    PALETTE copy;
    std::memcpy(copy, p, sizeof(PALETTE));
    for (size_t size : {size_t(0), size_t(767), size_t(769)}) {
        const Bytes file(size, 1);
        EXPECT_EQ(decode_palette(file.data(), file.size(), p), PaletteRead::wrong_size) << size;
    }
    memory_stream::Stream in(Bytes(700, 1));
    EXPECT_FALSE(read_palette(in.get(), p));
    EXPECT_EQ(std::memcmp(p, copy, sizeof(PALETTE)), 0);
    EXPECT_STRNE(palette_read_text(PaletteRead::wrong_size), "");
    EXPECT_STRNE(palette_read_text(PaletteRead::cut_short), "");
}

TEST(PaletteCodec, WrittenBytesAreTheComponentsInIndexOrderAndReadBack) {
    PALETTE p;
    datafile_test::test_palette(p);
    memory_stream::Stream out;
    ASSERT_TRUE(write_palette(out.get(), p));
    unsigned char encoded[PALETTE_FILE_SIZE];
    encode_palette(p, encoded);
    ASSERT_EQ(out.bytes(), Bytes(encoded, encoded + PALETTE_FILE_SIZE));
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(encoded[3 * i], p[i].r);
        EXPECT_EQ(encoded[3 * i + 2], p[i].b);
    }
    PALETTE back;
    memory_stream::Stream in(out.bytes());
    ASSERT_TRUE(read_palette(in.get(), back));
    for (int i = 0; i < PAL_SIZE; ++i) EXPECT_TRUE(back[i].r == p[i].r && back[i].g == p[i].g && back[i].b == p[i].b);
}

}  // namespace
