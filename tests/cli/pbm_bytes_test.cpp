// The command line's PBM code makes and reads the same bytes as the
// editor's (files/pbm_file.cpp), both variants, every size that matters.
#include <gtest/gtest.h>

#include <vector>

#include "cli/pbm_bytes.h"
#include "files/memory_packfile.h"
#include "files/sprite_files.h"
#include "files/memory_stream.h"

namespace {

using memory_stream::Bytes;

// What `write` put into a packfile; empty when it answered false.
template <class Write>
Bytes written(Write write) {
    memory_stream::Stream s;
    if (!write(s.get())) return {};
    return s.bytes();
}

BitmapPtr picture(int w, int h) {
    BitmapPtr b(create_bitmap(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->line[y][x] = static_cast<unsigned char>(3 + x * 5 + y * 11);
    return b;
}

TEST(CliPbmBytes, WritesAndReadsWhatTheEditorDoes) {
    for (const bool tc : {false, true}) {
        for (const auto& size : {std::pair<int, int>{32, 20}, {30, 10}, {1, 1}, {128, 128}, {127, 3}}) {
            const BitmapPtr source = picture(size.first, size.second);
            const Bytes ours = written([&](PACKFILE* f) {
                return cli_pbm::write_pbm(f, source.get(), size.first, size.second, tc);
            });
            const Bytes editors = written([&](PACKFILE* f) {
                return write_pbm(f, source.get(), size.first, size.second, tc);
            });
            ASSERT_FALSE(ours.empty());
            EXPECT_EQ(ours, editors) << size.first << "x" << size.second << (tc ? " tc" : " djgpp");

            MemoryPackfile in(ours.data(), ours.size());
            BitmapPtr back;
            ASSERT_EQ(cli_pbm::read_pbm(in.get(), ours.size(), back), PbmRead::ok);
            EXPECT_EQ(back->w, (size.first + 3) / 4 * 4);
            EXPECT_EQ(back->h, size.second);
            for (int y = 0; y < back->h; ++y)
                for (int x = 0; x < back->w; ++x)
                    ASSERT_EQ(back->line[y][x], x < size.first ? source->line[y][x] : 0) << x << "," << y;
        }
    }
}

TEST(CliPbmBytes, RefusesWhatTheEditorRefuses) {
    // b = 33 declares 132 columns: too big; a length that fits neither header; an empty image.
    std::vector<Bytes> files = {Bytes{33, 0, 1, 0}, Bytes{8, 20, 1, 2, 3}, Bytes{0, 0}};
    files[0].resize(4 + 4 * 33, 0);
    const PbmRead expected[] = {PbmRead::too_big, PbmRead::bad_file, PbmRead::bad_file};
    for (size_t i = 0; i < files.size(); ++i) {
        MemoryPackfile ours(files[i].data(), files[i].size()), editors(files[i].data(), files[i].size());
        BitmapPtr a, b;
        EXPECT_EQ(cli_pbm::read_pbm(ours.get(), files[i].size(), a), expected[i]) << i;
        EXPECT_EQ(read_pbm(editors.get(), files[i].size(), b), expected[i]) << i;
        EXPECT_FALSE(a);
    }
    const BitmapPtr big = picture(129, 1);
    EXPECT_TRUE(written([&](PACKFILE* f) { return cli_pbm::write_pbm(f, big.get(), 129, 1, false); })
                    .empty());
}

}  // namespace
