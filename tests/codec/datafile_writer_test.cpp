// The datafile writer: both layouts byte for byte, packing, the header of
// object indexes, and saves that must not damage anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "codec/datafile_header.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"

namespace {

using namespace datafile_test;
using memory_stream::Stream;

const Bytes PLAIN_SIGNATURE = {0x73, 0x6C, 0x68, 0x2E};
const Bytes PACKED_SIGNATURE = {0x73, 0x6C, 0x68, 0x21};

class DatafileWriter : public ::testing::Test {
protected:
    DatafileWriter() { test_palette(palette); }

    DatafileWriteResult save(const std::string& name, DatafileLayout layout, bool packed,
                             std::vector<std::string>* progress = nullptr) {
        DatafileOptions options;
        options.layout = layout;
        options.packed = packed;
        return encode_datafile_file(dir.file(name).c_str(), bank.bank, palette, options,
                                   [&](const char* n) { if (progress) progress->push_back(n); });
    }
    Bytes body(DatafileLayout layout) {
        Stream out;
        EXPECT_TRUE(encode_datafile_body(out.get(), bank.bank, palette, layout, nullptr));
        return out.bytes();
    }
    static Bytes unpacked(const std::string& path) { return datafile_test::unpacked_file(path); }

    TestBank bank;
    PALETTE palette;
    ScratchDir dir;
};

Bytes palette_bytes_v22(const RGB* p) {
    Bytes b;
    for (int i = 0; i < PAL_SIZE; ++i) b.insert(b.end(), {p[i].r, p[i].g, p[i].b, p[i].filler});
    return b;
}

TEST_F(DatafileWriter, NamedLayoutWorkedExampleByteForByte) {
    BITMAP* b = create_bitmap(2, 1);
    b->line[0][0] = 5;
    b->line[0][1] = 7;
    bank.add_bitmap("A", b);
    ASSERT_EQ(save("one.dat", DatafileLayout::v22, false), DatafileWriteResult::ok);

    Bytes expected = {0x73, 0x6C, 0x68, 0x2E, 0x41, 0x4C, 0x4C, 0x2E, 0x00, 0x00, 0x00, 0x02,
                      0x70, 0x72, 0x6F, 0x70, 0x4E, 0x41, 0x4D, 0x45, 0x00, 0x00, 0x00, 0x03,
                      0x50, 0x41, 0x4C, 0x50, 0x41, 0x4C, 0x20, 0x00, 0x00, 0x04, 0x00, 0x00,
                      0x00, 0x04, 0x00};
    const Bytes pal = palette_bytes_v22(palette);
    expected.insert(expected.end(), pal.begin(), pal.end());
    expected.insert(expected.end(),
                    {0x70, 0x72, 0x6F, 0x70, 0x4E, 0x41, 0x4D, 0x45, 0x00, 0x00, 0x00, 0x01, 0x41,
                     0x42, 0x4D, 0x50, 0x20, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x00,
                     0x08, 0x00, 0x02, 0x00, 0x01, 0x05, 0x07});
    EXPECT_EQ(read_file(dir.file("one.dat")), expected);
    EXPECT_FALSE(file_exists(dir.file("one.h"))) << "only the numbered layout has a header";
}

TEST_F(DatafileWriter, NumberedLayoutExampleWithItsHeader) {
    bank.add("BALL", 3, 2, 10);
    bank.add_empty();
    bank.add("HERO", 2, 2, 50);
    std::vector<std::string> progress;
    ASSERT_EQ(save("game.dat", DatafileLayout::v21, false, &progress), DatafileWriteResult::ok);
    EXPECT_EQ(progress, (std::vector<std::string>{"BALL", "", "HERO"}));

    Bytes expected = PLAIN_SIGNATURE;
    put_text(expected, "all.");
    put16(expected, 3);
    put16(expected, 11);
    for (int i = 0; i < PAL_SIZE; ++i)
        expected.insert(expected.end(), {static_cast<unsigned char>(palette[i].r * 4),
                                         static_cast<unsigned char>(palette[i].g * 4),
                                         static_cast<unsigned char>(palette[i].b * 4)});
    put16(expected, 10);
    put16(expected, 3);
    put16(expected, 2);
    expected.insert(expected.end(), {10, 11, 12, 17, 18, 19});
    put16(expected, 10);
    put16(expected, 2);
    put16(expected, 2);
    expected.insert(expected.end(), {50, 51, 57, 58});
    const Bytes written = read_file(dir.file("game.dat"));
    EXPECT_EQ(written.size(), 4u + 4 + 2 + (2 + 768) + (2 + 4 + 6) + (2 + 4 + 4));
    EXPECT_EQ(written, expected);

    const Bytes header = read_file(dir.file("game.h"));
    EXPECT_EQ(std::string(header.begin(), header.end()),
              "// Allegro data file object indexes \r\n"
              "// Do not hand edit! \r\n"
              "\r\n"
              "#define PALETTE_0     0 \r\n"
              "#define BALL   1 \r\n"
              "#define HERO   2 \r\n");
}

TEST_F(DatafileWriter, StreamFormIsTheFileWithoutItsSignature) {
    bank.add("BALL", 5, 3);
    for (DatafileLayout layout : {DatafileLayout::v21, DatafileLayout::v22}) {
        ASSERT_EQ(save("s.dat", layout, false), DatafileWriteResult::ok);
        Bytes file = read_file(dir.file("s.dat"));
        ASSERT_GE(file.size(), 4u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), PLAIN_SIGNATURE);
        EXPECT_EQ(Bytes(file.begin() + 4, file.end()), body(layout));
    }
}

TEST_F(DatafileWriter, PackedFileUnpacksToThePlainBody) {
    bank.add("BALL", 40, 30);
    bank.add_empty();
    bank.add("HERO", 16, 16, 3);
    for (DatafileLayout layout : {DatafileLayout::v21, DatafileLayout::v22}) {
        ASSERT_EQ(save("packed.dat", layout, true), DatafileWriteResult::ok);
        ASSERT_EQ(save("plain.dat", layout, false), DatafileWriteResult::ok);
        const Bytes packed = read_file(dir.file("packed.dat"));
        const Bytes plain = read_file(dir.file("plain.dat"));
        ASSERT_GE(packed.size(), 4u);
        EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 4), PACKED_SIGNATURE);
        EXPECT_NE(packed, plain);
        EXPECT_EQ(unpacked(dir.file("packed.dat")), Bytes(plain.begin() + 4, plain.end()));
    }
}

TEST_F(DatafileWriter, PaletteComponentsPerLayout) {
    palette[9].r = 63;
    palette[9].g = 0;
    palette[9].b = 200;  // out of range, as a raw palette from another tool may hold
    const Bytes v22 = body(DatafileLayout::v22);
    const size_t pal22 = 8 + 12 + 3 + 4 + 8;  // magic, count, NAME "PAL", type, chunk words
    EXPECT_EQ(v22[pal22 + 9 * 4], 63);
    EXPECT_EQ(v22[pal22 + 9 * 4 + 2], 200) << "the named layout keeps bytes as held";
    EXPECT_EQ(v22[pal22 + 9 * 4 + 3], palette[9].filler);
    const Bytes v21 = body(DatafileLayout::v21);
    const size_t pal21 = 4 + 2 + 2;
    EXPECT_EQ(v21[pal21 + 9 * 3], 252);
    EXPECT_EQ(v21[pal21 + 9 * 3 + 1], 0);
    EXPECT_EQ(v21[pal21 + 9 * 3 + 2], 252) << "held at 63, not wrapped round";
}

TEST_F(DatafileWriter, ImagesWithoutNameAndEmptyEntries) {
    bank.add_empty();
    bank.add(nullptr, 1, 1, 9);
    bank.add_empty();
    const Bytes v22 = body(DatafileLayout::v22);
    // Palette object, then the image's type straight away, without a NAME.
    const size_t image = 8 + 12 + 3 + 4 + 8 + PAL_OBJECT_BYTES;
    EXPECT_EQ(Bytes(v22.begin() + 4, v22.begin() + 8), (Bytes{0, 0, 0, 2}));
    EXPECT_EQ(Bytes(v22.begin() + image, v22.begin() + image + 4), memory_stream::bytes_of("BMP "));
    EXPECT_EQ(v22.size(), image + 4 + 8 + 6 + 1);
    EXPECT_NE(index_header_text(bank.bank).find("#define SPRITE_000   1 \r\n"), std::string::npos)
        << "the header still numbers every image, under the name it reads back as";
}

TEST_F(DatafileWriter, EmptyBankHoldsThePaletteAlone) {
    std::vector<std::string> progress;
    ASSERT_EQ(save("empty.dat", DatafileLayout::v21, false, &progress), DatafileWriteResult::ok);
    EXPECT_TRUE(progress.empty());
    const Bytes file = read_file(dir.file("empty.dat"));
    EXPECT_EQ(file.size(), 4u + 4 + 2 + 2 + 768);
    EXPECT_EQ(file[9], 1) << "object count";
    const Bytes header = read_file(dir.file("empty.h"));
    EXPECT_EQ(std::string(header.begin(), header.end()),
              "// Allegro data file object indexes \r\n// Do not hand edit! \r\n\r\n"
              "#define PALETTE_0     0 \r\n");
    EXPECT_EQ(body(DatafileLayout::v22).size(), 8u + 12 + 3 + 12 + PAL_OBJECT_BYTES);
}

TEST_F(DatafileWriter, HeaderNamesFollowTheDatafileName) {
    struct Case {
        const char* datafile;
        const char* header;
    } cases[] = {{"ship.dat", "ship.h"}, {"ship", "shiph"}, {"a.b.c", "a.b.h"}, {"ship.", "ship.h"},
                 {"/x.y/ship", "/x.y/shiph"}, {"/x.y/ship.DAT", "/x.y/ship.h"}};
    for (const Case& c : cases) EXPECT_EQ(header_file_name(c.datafile), c.header) << c.datafile;

    bank.add("BALL", 2, 2);
    ASSERT_EQ(save("nodot", DatafileLayout::v21, false), DatafileWriteResult::ok);
    EXPECT_TRUE(file_exists(dir.file("nodoth")));
}

TEST_F(DatafileWriter, HeaderIdentifiersAreValidC) {
    struct Case {
        const char* name;
        const char* id;
    } cases[] = {{"BALL_2", "BALL_2"}, {"3D", "_3D"}, {"A-B C", "A_B_C"}, {"\xE9T\xE9", "_T_"},
                 {"X\r\n#include <stdio.h>", "X___include__stdio_h_"}, {"_", "_"}, {"9", "_9"}};
    for (const Case& c : cases) EXPECT_EQ(header_identifier(c.name), c.id) << c.name;

    bank.add("EVIL\n#include \"x\"\n#define Y", 1, 1);
    bank.add("OK", 1, 1);
    const std::string text = index_header_text(bank.bank);
    EXPECT_EQ(text.find("#include"), std::string::npos);
    EXPECT_NE(text.find("#define EVIL__include__x___define_Y   1 \r\n"), std::string::npos);
    EXPECT_NE(text.find("#define OK   2 \r\n"), std::string::npos);
    // Every line but the empty one ends with a space before CR LF, and there is
    // no bare line feed.
    size_t lines = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ASSERT_GE(at, 1u);
        EXPECT_EQ(text[at - 1], '\r');
        if (lines != 2) {
            EXPECT_EQ(text[at - 2], ' ');
        }
        ++lines;
    }
    EXPECT_EQ(lines, 6u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(DatafileWriter, ChunksMatchTheLibrarysOwn) {
    bank.add("BALL", 7, 5);
    const Bytes ours = body(DatafileLayout::v22);
    // The same body through pack_fopen_chunk / pack_fclose_chunk.
    const std::string path = dir.file("allegro.bin");
    PACKFILE* f = pack_fopen(path.c_str(), "w!");
    ASSERT_NE(f, nullptr);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(2, f);
    auto name = [&](const char* n) {
        pack_mputl(DAT_PROPERTY, f);
        pack_mputl(DAT_NAME, f);
        pack_mputl(static_cast<long>(strlen(n)), f);
        pack_fwrite(n, static_cast<long>(strlen(n)), f);
    };
    name("PAL");
    pack_mputl(DAT_PALETTE, f);
    f = pack_fopen_chunk(f, FALSE);
    for (int i = 0; i < PAL_SIZE; ++i) {
        pack_putc(palette[i].r, f);
        pack_putc(palette[i].g, f);
        pack_putc(palette[i].b, f);
        pack_putc(palette[i].filler, f);
    }
    f = pack_fclose_chunk(f);
    name("BALL");
    pack_mputl(DAT_BITMAP, f);
    f = pack_fopen_chunk(f, FALSE);
    pack_mputw(8, f);
    BITMAP* b = bank.bank.first->bitmap;
    pack_mputw(b->w, f);
    pack_mputw(b->h, f);
    for (int y = 0; y < b->h; ++y) pack_fwrite(b->line[y], b->w, f);
    f = pack_fclose_chunk(f);
    pack_fclose(f);
    const Bytes theirs = read_file(path);
    EXPECT_EQ(Bytes(theirs.begin() + 4, theirs.end()), ours);
}

TEST_F(DatafileWriter, ImagesTheFormatCannotHoldWriteNothing) {
    write_file(dir.file("keep.dat"), {1, 2, 3});
    write_file(dir.file("keep.h"), {4, 5});
    bank.add("GOOD", 2, 2);
    bank.add_bitmap("DEEP", create_bitmap_ex(16, 2, 2));
    Stream out;
    EXPECT_FALSE(encode_datafile_body(out.get(), bank.bank, palette, DatafileLayout::v22, nullptr));
    EXPECT_TRUE(out.bytes().empty());
    EXPECT_EQ(save("keep.dat", DatafileLayout::v21, true), DatafileWriteResult::datafile_failed);
    EXPECT_EQ(read_file(dir.file("keep.dat")), (Bytes{1, 2, 3}));
    EXPECT_EQ(read_file(dir.file("keep.h")), (Bytes{4, 5})) << "no header for a failed datafile";
}

TEST_F(DatafileWriter, FailuresLeaveTheOldFilesAndNoLitter) {
    bank.add("BALL", 2, 2);
    EXPECT_EQ(save("missing/dir/x.dat", DatafileLayout::v22, false), DatafileWriteResult::datafile_failed);

    // A header that cannot replace what is in its place: the datafile, which
    // could be written, is not replaced either, so the two still agree.
    write_file(dir.file("game.dat"), {7, 7});
    ASSERT_EQ(mkdir(dir.file("game.h").c_str(), 0755), 0);
    EXPECT_EQ(save("game.dat", DatafileLayout::v21, false), DatafileWriteResult::header_failed);
    EXPECT_EQ(read_file(dir.file("game.dat")), (Bytes{7, 7}));

    const std::string listing = dir.file("list.txt");
    ASSERT_EQ(std::system(("ls -A '" + dir.path() + "' > '" + listing + "'").c_str()), 0);
    const Bytes names = read_file(listing);
    EXPECT_EQ(std::string(names.begin(), names.end()), "game.dat\ngame.h\nlist.txt\n")
        << "no temporary file is left behind";
}

TEST_F(DatafileWriter, ReplacesAnExistingFile) {
    write_file(dir.file("old.dat"), Bytes(5000, 0xAA));
    bank.add("BALL", 2, 2);
    ASSERT_EQ(save("old.dat", DatafileLayout::v22, false), DatafileWriteResult::ok);
    const Bytes file = read_file(dir.file("old.dat"));
    EXPECT_EQ(Bytes(file.begin() + 4, file.end()), body(DatafileLayout::v22));
}

}  // namespace
