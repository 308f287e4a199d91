// The PBM codec on its own: streams and bytes in memory, both header
// variants, cut streams, the short header's first pixels and the writer's
// sizes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "codec/memory_stream.h"
#include "codec/pbm_codec.h"
#include "codec/pbm_testing.h"

namespace {

using pbm_testing::pbm_file;

// A stream shorter than the length the caller was told (a file cut while it
// was read) ends the read without an image.
TEST(PbmStream, StreamEndingBeforeTheImageIsRefused) {
    for (bool one_byte : {true, false}) {
        SCOPED_TRACE(one_byte ? "tc" : "djgpp");
        const uint64_t declared = (one_byte ? 2 : 4) + 4 * 8 * 20;
        memory_stream::Stream in(pbm_file(8, 20, one_byte, 300));
        BitmapPtr image;
        EXPECT_EQ(read_pbm(in.get(), declared, image), PbmRead::bad_file);
        EXPECT_FALSE(image);
    }
}

// The pixels the short header reads together with the header are not lost.
TEST(PbmStream, ShortHeaderKeepsItsFirstPixels) {
    memory_stream::Stream in(pbm_file(1, 1, true, 4));  // pixels 0, 1, 2, 3
    BitmapPtr image;
    ASSERT_EQ(read_pbm(in.get(), 6, image), PbmRead::ok);
    ASSERT_EQ(image->w, 4);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(getpixel(image.get(), x, 0), x);
}

TEST(PbmStream, WriterRefusesSizesOutsideTheCanvas) {
    BitmapPtr b(create_bitmap(200, 200));
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {129, 5}, {5, 129}}) {
        memory_stream::Stream out;
        EXPECT_FALSE(write_pbm(out.get(), b.get(), w, h, true)) << w << " x " << h;
        EXPECT_TRUE(out.bytes().empty());
    }
}

// Bytes of a whole file give what the stream gives, with the reason of a refusal.
TEST(PbmBytes, WholeFilesInMemory) {
    struct Case {
        const char* what;
        pbm_testing::Bytes bytes;
        PbmRead result;
        int w, h;
    } const cases[] = {
        {"tc", pbm_file(2, 3, true, 4 * 2 * 3), PbmRead::ok, 8, 3},
        {"djgpp", pbm_file(2, 3, false, 4 * 2 * 3), PbmRead::ok, 8, 3},
        {"empty", {}, PbmRead::bad_file, 0, 0},
        {"cut", pbm_file(2, 3, true, 4 * 2 * 3 - 1), PbmRead::bad_file, 0, 0},
        {"b of 33", pbm_file(33, 10, true, 4 * 33 * 10), PbmRead::too_big, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapPtr image;
        EXPECT_EQ(read_pbm(c.bytes.data(), c.bytes.size(), image), c.result);
        EXPECT_STRNE(pbm_read_text(c.result), "");
        if (c.result != PbmRead::ok) {
            EXPECT_FALSE(image);
            continue;
        }
        ASSERT_TRUE(image);
        EXPECT_EQ(image->w, c.w);
        EXPECT_EQ(image->h, c.h);
    }
}

}  // namespace
