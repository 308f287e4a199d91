// The datafile reader: round trips with the writer, the header's naming rules,
// and files that are truncated, corrupt or hostile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec/datafile_header.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"

namespace {

using namespace datafile_test;
using memory_stream::bytes_of;
using memory_stream::Stream;

class DatafileReader : public ::testing::Test {
protected:
    DatafileReader() {
        test_palette(palette);
        for (RGB& c : contents.palette) c = RGB{1, 2, 3, 4};
    }
    void TearDown() override { fail_allocation(0); }

    DatafileError read_bytes(const Bytes& body) {
        Stream in(body);
        return decode_datafile_stream(in.get(), contents);
    }
    DatafileError read_path(const std::string& path) { return decode_datafile_file(path.c_str(), contents); }
    void save(const std::string& name, DatafileLayout layout, bool packed) {
        DatafileOptions options{layout, packed};
        ASSERT_EQ(encode_datafile_file(dir.file(name).c_str(), bank.bank, palette, options, nullptr),
                  DatafileWriteResult::ok);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const DatafileEntry& e : contents.entries) n.push_back(e.name);
        return n;
    }
    // Every entry read matches the bank entry with an image at its place.
    void expect_images_of_bank() {
        size_t i = 0;
        for (const SPRITE_ENTRY* e = bank.bank.first; e; e = e->next) {
            if (!e->bitmap) continue;
            ASSERT_LT(i, contents.entries.size());
            EXPECT_TRUE(same_pixels(contents.entries[i++].bitmap.get(), e->bitmap)) << e->name;
        }
        EXPECT_EQ(i, contents.entries.size());
    }

    TestBank bank;
    PALETTE palette;
    DatafileContents contents;
    ScratchDir dir;
};

TEST_F(DatafileReader, NumberedLayoutRoundTripsWithItsHeader) {
    bank.add("BALL", 3, 2, 10);
    bank.add_empty();
    bank.add("HERO_2", 130, 7, 50);
    for (bool packed : {false, true}) {
        contents = DatafileContents();
        for (RGB& c : contents.palette) c = RGB{1, 2, 3, 4};
        save("game.dat", DatafileLayout::v21, packed);
        ASSERT_EQ(read_path(dir.file("game.dat")), DatafileError::none);
        EXPECT_EQ(contents.layout, DatafileLayout::v21);
        EXPECT_EQ(names(), (std::vector<std::string>{"BALL", "HERO_2"}));
        expect_images_of_bank();
        EXPECT_EQ(contents.palette_index, 0);
        for (int i = 0; i < PAL_SIZE; ++i) {
            EXPECT_EQ(contents.palette[i].r, palette[i].r);
            EXPECT_EQ(contents.palette[i].g, palette[i].g);
            EXPECT_EQ(contents.palette[i].b, palette[i].b);
            EXPECT_EQ(contents.palette[i].filler, 4) << "the numbered layout has no filler bytes";
        }
    }
}

TEST_F(DatafileReader, NamedLayoutRoundTripsFillerBytesToo) {
    bank.add("BALL", 3, 2, 10);
    bank.add(nullptr, 1, 1, 9);
    bank.add("LONG_NAME_OF_16C", 64, 64, 77);
    for (bool packed : {false, true}) {
        contents = DatafileContents();
        save("game.dat", DatafileLayout::v22, packed);
        ASSERT_EQ(read_path(dir.file("game.dat")), DatafileError::none);
        EXPECT_EQ(contents.layout, DatafileLayout::v22);
        EXPECT_EQ(names(), (std::vector<std::string>{"BALL", "", "LONG_NAME_OF_16C"}));
        expect_images_of_bank();
        EXPECT_EQ(std::memcmp(contents.palette, palette, sizeof(PALETTE)), 0);
    }
}

TEST_F(DatafileReader, NumberedLayoutWithoutHeaderKeepsDefaultNames) {
    bank.add("BALL", 2, 2);
    bank.add("HERO", 2, 2);
    save("game.dat", DatafileLayout::v21, false);
    ASSERT_EQ(std::remove(dir.file("game.h").c_str()), 0);
    ASSERT_EQ(read_path(dir.file("game.dat")), DatafileError::none);
    EXPECT_EQ(names(), (std::vector<std::string>{"SPRITE_000", "SPRITE_001"}));
}

TEST_F(DatafileReader, UpperCaseHeaderOfAnUpperCaseDatafileIsFound) {
    bank.add("BALL", 2, 2);
    save("GAME.DAT", DatafileLayout::v21, false);
    ASSERT_EQ(std::rename(dir.file("GAME.h").c_str(), dir.file("GAME.H").c_str()), 0);
    ASSERT_EQ(read_path(dir.file("GAME.DAT")), DatafileError::none);
    EXPECT_EQ(names(), std::vector<std::string>{"BALL"});
}

TEST_F(DatafileReader, PaletteElsewhereSkipsTheHeaderLineWithItsNumber) {
    write_file(dir.file("odd.dat"),
               with_signature(v21_body(3, {v21_image(1, 1), v21_palette(252), v21_image(2, 1)})));
    const std::string header = "#define FIRST 0\r\n#define PALETTE_0     1 \r\n#define SECOND 2\r\n";
    write_file(dir.file("odd.h"), bytes_of(header));
    ASSERT_EQ(read_path(dir.file("odd.dat")), DatafileError::none);
    EXPECT_EQ(contents.palette_index, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_EQ(contents.palette[200].r, 63);
}

// The header's rules, on a stream.
std::vector<std::string> rename(const std::string& header, int palette_index, size_t sprites) {
    std::vector<std::string> names;
    for (size_t i = 0; i < sprites; ++i) names.push_back(default_sprite_name(static_cast<int>(i)));
    Stream in(bytes_of(header));
    read_index_header_stream(in.get(), palette_index, names);
    return names;
}

TEST(DatafileHeaderReader, NamesFollowTheAcceptedLinesInOrder) {
    using V = std::vector<std::string>;
    EXPECT_EQ(rename("#define PALETTE_0     0 \r\n#define ball   1 \r\n#define Hero 2\n", 0, 2),
              (V{"BALL", "HERO"}));
    // The numbers do not choose the entry.
    EXPECT_EQ(rename("#define B 7\n#define A 3\n", 0, 2), (V{"B", "A"}));
    // More lines than sprites: the last sprite takes the last line.
    EXPECT_EQ(rename("#define A 1\n#define B 2\n#define C 3\n#define D 4\n", 0, 2), (V{"A", "D"}));
    // Fewer: the rest keep their names.
    EXPECT_EQ(rename("#define A 1\n", 0, 3), (V{"A", "SPRITE_001", "SPRITE_002"}));
    // No sprites, no names.
    EXPECT_EQ(rename("#define A 1\n", 0, 0), V{});
    // Lines that are not "#define " lines are ignored.
    EXPECT_EQ(rename("// #define X 1\n #define Y 1\n#DEFINE Z 1\n#define\n#defineW 1\n#define A 1", 0, 1),
              V{"A"});
    // A define without a name leaves the sprite's name alone.
    EXPECT_EQ(rename("#define  1\n#define \n", -1, 1), V{"SPRITE_000"});
    // Without a palette the PALETTE_0 line names a sprite like any other.
    EXPECT_EQ(rename("#define PALETTE_0 0\n#define A 1\n", -1, 2), (V{"PALETTE_0", "A"}));
}

TEST(DatafileHeaderReader, LongNamesReadBackWholeAndLongLinesAreCut) {
    using V = std::vector<std::string>;
    const std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The whole name, and the number after it: 5 is not the palette's 0.
    EXPECT_EQ(rename("#define " + long_name + "   5 \n", 0, 1), V{long_name});
    EXPECT_EQ(rename("#define " + long_name + "   0 \n#define B 1\n", 0, 1), V{"B"})
        << "a long name's line with the palette's number is the palette's";
    // A line beyond the length looked at: its tail is no line of its own.
    const std::string tail = std::string(2000, ' ') + "#define TAIL 1";
    EXPECT_EQ(rename("// comment" + tail + "\n#define A 1\n", 0, 2), (V{"A", "SPRITE_001"}));
    // Names are kept to the reader's length, the rest passed over.
    EXPECT_EQ(rename("#define " + std::string(600, 'X') + " 3\n", -1, 1), V{std::string(MAX_READ_NAME_LENGTH, 'X')});
    // Huge numbers neither overflow nor match.
    EXPECT_EQ(rename("#define A 99999999999999999999999999\n", 0, 1), V{"A"});
    // Tabs separate like spaces, carriage returns anywhere are dropped.
    EXPECT_EQ(rename("#define A\t0\r\n#define B\r 1\r\n", 0, 1), V{"B"});
}

// What the v2.1 header writer writes, the reader reads back, whatever the
// length of the names.
TEST_F(DatafileReader, NumberedLayoutNamesOfEveryLengthRoundTrip) {
    const std::vector<size_t> lengths = {1, 16, 19, 20, 40, 200};
    std::vector<std::string> expected;
    for (size_t i = 0; i < lengths.size(); ++i) {
        expected.push_back(std::string(lengths[i], static_cast<char>('A' + i)));
        bank.add(expected.back().c_str(), 2, 2, static_cast<int>(i));
    }
    save("names.dat", DatafileLayout::v21, false);
    ASSERT_EQ(read_path(dir.file("names.dat")), DatafileError::none);
    EXPECT_EQ(names(), expected);
}

TEST_F(DatafileReader, ZeroObjectsLeaveThePaletteAsItWas) {
    for (const Bytes& body : {v22_body(0, {}), v21_body(0, {})}) {
        contents = DatafileContents();
        for (RGB& c : contents.palette) c = RGB{1, 2, 3, 4};
        EXPECT_EQ(read_bytes(body), DatafileError::none);
        EXPECT_NE(contents.layout, DatafileLayout::none);
        EXPECT_TRUE(contents.entries.empty());
        EXPECT_EQ(contents.palette[255].g, 2);
    }
}

TEST_F(DatafileReader, OtherObjectsAndPropertiesAreKept) {
    const Bytes font = {0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7};
    const Bytes sub_datafile = nested_body(1, {object("DATA", {9, 8, 7}, "INNER")});
    const Bytes body = v22_body(
        4, {object("FONT", font, "BIG"), property("ORIG", "pic.pcx"),
            object("BMP ", bmp_data(2, 2, 40), "SHIP"), object("FILE", sub_datafile, "NESTED"),
            property("NAME", "IGNORED"), property("XPOS", "12"), property("NAME", "last"),
            object("BMP ", bmp_data(1, 3, 90))});
    ASSERT_EQ(read_bytes(body), DatafileError::none);
    EXPECT_EQ(names(), (std::vector<std::string>{"SHIP", "LAST"}));
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[0].bitmap->line[1][1], 43);
    EXPECT_EQ(contents.entries[1].bitmap->h, 3);
    EXPECT_EQ(contents.entries[1].bitmap->line[2][0], 92);
    // Each sprite keeps every record it had, in order.
    ASSERT_EQ(contents.entries[0].properties.size(), 2u);
    EXPECT_EQ(contents.entries[0].properties[0].type, static_cast<uint32_t>(DAT_ID('O', 'R', 'I', 'G')));
    EXPECT_EQ(contents.entries[0].properties[0].text, "pic.pcx");
    EXPECT_EQ(contents.entries[0].properties[1].text, "SHIP");
    ASSERT_EQ(contents.entries[1].properties.size(), 3u);
    EXPECT_EQ(contents.entries[1].properties[2].text, "last") << "as the file spelt it";
    // The font comes before every sprite, the nested datafile after the first.
    ASSERT_EQ(contents.kept.size(), 2u);
    EXPECT_EQ(contents.kept[0].type, static_cast<uint32_t>(DAT_FONT));
    EXPECT_EQ(contents.kept[0].data, font);
    EXPECT_EQ(contents.kept[0].after, 0);
    EXPECT_EQ(contents.kept[1].type, static_cast<uint32_t>(DAT_FILE));
    EXPECT_EQ(contents.kept[1].data, sub_datafile);
    EXPECT_EQ(contents.kept[1].after, 1);
    EXPECT_EQ(contents.kept[1].properties.size(), 1u);
}

TEST_F(DatafileReader, NamesArePendingForOneObjectOnly) {
    const Bytes body = v22_body(3, {object("DATA", {1, 2}, "DATA_NAME"), object("BMP ", bmp_data(1, 1)),
                                    object("BMP ", bmp_data(1, 1), "b")});
    ASSERT_EQ(read_bytes(body), DatafileError::none);
    EXPECT_EQ(names(), (std::vector<std::string>{"", "B"}));
}

TEST_F(DatafileReader, LongAndOddNamesStayInTheirBuffer) {
    const std::string long_name(300, 'q');
    const Bytes body = v22_body(2, {object("BMP ", bmp_data(1, 1), long_name),
                                    object("BMP ", bmp_data(1, 1), std::string("AB\0CD", 5))});
    ASSERT_EQ(read_bytes(body), DatafileError::none);
    EXPECT_EQ(names(), (std::vector<std::string>{std::string(MAX_READ_NAME_LENGTH, 'Q'), "AB"}));
}

TEST_F(DatafileReader, TheFirstPaletteIsShownTheOthersAreKept) {
    Bytes second(1024);
    for (int i = 0; i < 1024; ++i) second[i] = static_cast<unsigned char>(i / 4);
    const Bytes body = v22_body(4, {object("PAL ", Bytes(1024, 60), "FIRST"), object("PAL ", second, "SECOND"),
                                    object("BMP ", bmp_data(1, 1, 5), "AFTER"), object("PAL ", Bytes(1024, 1))});
    ASSERT_EQ(read_bytes(body), DatafileError::none);
    for (int i : {0, 200, 255}) {
        EXPECT_EQ(contents.palette[i].r, 60) << "the other palettes are not shown";
        EXPECT_EQ(contents.palette[i].filler, 60);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"AFTER"});
    ASSERT_EQ(contents.kept.size(), 3u);
    EXPECT_TRUE(contents.kept[0].edited_palette);
    EXPECT_TRUE(contents.kept[0].data.empty());
    EXPECT_FALSE(contents.kept[1].edited_palette);
    EXPECT_EQ(contents.kept[1].data, second) << "kept whole";
    EXPECT_EQ(contents.kept[2].after, 1);
}

TEST_F(DatafileReader, PaletteComponentsAbove63AreHeldAt63) {
    Bytes raw;
    for (int i = 0; i < PAL_SIZE; ++i) raw.insert(raw.end(), {static_cast<unsigned char>(i), 63, 64, 200});
    ASSERT_EQ(read_bytes(v22_body(1, {object("PAL ", raw)})), DatafileError::none);
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(contents.palette[i].r, std::min(i, 63));
        EXPECT_EQ(contents.palette[i].g, 63);
        EXPECT_EQ(contents.palette[i].b, 63);
        EXPECT_EQ(contents.palette[i].filler, 200) << "the filler is no colour";
    }
}

TEST_F(DatafileReader, BitmapsThatAreNoSpritesAreKeptAside) {
    Bytes deep;
    put16(deep, 24);
    put16(deep, 2);
    put16(deep, 1);
    deep.insert(deep.end(), {1, 2, 3, 4, 5, 6});
    Bytes rgba = deep;
    rgba[1] = static_cast<unsigned char>(-32);
    rgba[0] = 0xff;
    const Bytes body = v22_body(5, {object("BMP ", bmp_data(0, 5), "ZERO_WIDE"), object("BMP ", deep, "DEEP"),
                                    object("BMP ", bmp_data(4, 0), "ZERO_HIGH"), object("BMP ", rgba),
                                    object("BMP ", bmp_data(2, 2, 7), "SPRITE")});
    ASSERT_EQ(read_bytes(body), DatafileError::none) << "the read goes on after an empty bitmap";
    EXPECT_EQ(names(), std::vector<std::string>{"SPRITE"});
    ASSERT_EQ(contents.kept.size(), 4u);
    EXPECT_EQ(contents.kept[0].data, bmp_data(0, 5));
    EXPECT_EQ(contents.kept[1].data, deep);
    EXPECT_EQ(contents.kept[2].data, bmp_data(4, 0));
    EXPECT_EQ(contents.kept[3].data, rgba);
}

TEST_F(DatafileReader, NumberedImageWithoutPixelsIsAnEmptyEntry) {
    Bytes empty;
    put16(empty, V21_TYPE_BITMAP);
    put16(empty, 0);
    put16(empty, 7);
    ASSERT_EQ(read_bytes(v21_body(3, {v21_image(1, 1), empty, v21_image(2, 1, 5)})), DatafileError::none);
    ASSERT_EQ(contents.entries.size(), 3u);
    EXPECT_EQ(contents.entries[1].bitmap, nullptr);
    ASSERT_NE(contents.entries[2].bitmap, nullptr);
    EXPECT_EQ(contents.entries[2].bitmap->line[0][1], 6);
}

TEST_F(DatafileReader, CompressedChunksAreUnpacked) {
    // A datafile whose objects were packed one by one, as the grabber can do.
    const std::string path = dir.file("chunks.dat");
    PACKFILE* f = pack_fopen(path.c_str(), "w!");
    ASSERT_NE(f, nullptr);
    pack_mputl(DAT_MAGIC, f);
    pack_mputl(1, f);
    const Bytes name = property("NAME", "PACKED");
    pack_fwrite(name.data(), static_cast<long>(name.size()), f);
    pack_mputl(DAT_BITMAP, f);
    f = pack_fopen_chunk(f, TRUE);
    const Bytes data = bmp_data(100, 50, 0);
    pack_fwrite(data.data(), static_cast<long>(data.size()), f);
    f = pack_fclose_chunk(f);
    pack_fclose(f);
    const Bytes file = read_file(path);
    ASSERT_EQ(file[4 + 8 + name.size() + 4 + 4] & 0x80, 0x80) << "negative unpacked size";

    ASSERT_EQ(read_path(path), DatafileError::none);
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].name, "PACKED");
    BITMAP* b = contents.entries[0].bitmap.get();
    ASSERT_EQ(b->w, 100);
    EXPECT_EQ(b->line[49][99], static_cast<unsigned char>(4999));

    // The same chunk with its compressed data cut short inside the file.
    Bytes cut(file.begin() + 4, file.end());
    const size_t stored = 4 + 8 + name.size() + 4;
    cut[stored + 3] = static_cast<unsigned char>(cut[stored + 3] - 20);
    cut.resize(cut.size() - 20);
    put_text(cut, "more bytes after the chunk, not part of it");
    contents = DatafileContents();
    EXPECT_EQ(read_bytes(cut), DatafileError::not_datafile);
}

TEST_F(DatafileReader, LargeImagesAreReadThroughTheGrowingBuffer) {
    bank.add("WIDE", 2048, 1024, 3);  // two megabytes
    bank.add("SMALL", 4, 4, 1);
    save("large.dat", DatafileLayout::v22, true);
    ASSERT_EQ(read_path(dir.file("large.dat")), DatafileError::none);
    expect_images_of_bank();
}

TEST_F(DatafileReader, RefusedFilesLeaveTheLayoutNone) {
    struct Case {
        const char* what;
        Bytes file;
        DatafileError error;
    } cases[] = {
        {"no signature", bytes_of("ALL.\0\0\0\0"), DatafileError::cannot_open},
        {"another file", bytes_of("GIF89a........"), DatafileError::cannot_open},
        {"empty", {}, DatafileError::cannot_open},
        {"wrong magic", with_signature(bytes_of("ALL,\0\0\0\0")), DatafileError::not_datafile},
        {"no magic", with_signature({}), DatafileError::not_datafile},
        {"short magic", with_signature(bytes_of("AL")), DatafileError::not_datafile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contents = DatafileContents();
        write_file(dir.file("bad.dat"), c.file);
        EXPECT_EQ(read_path(dir.file("bad.dat")), c.error);
        EXPECT_EQ(contents.layout, DatafileLayout::none);
    }
    EXPECT_EQ(read_path(dir.file("missing.dat")), DatafileError::cannot_open);
    EXPECT_EQ(read_path(dir.path()), DatafileError::cannot_open) << "a directory";
}

TEST_F(DatafileReader, EveryTruncationEndsWithAnErrorAndSoundImages) {
    bank.add("BALL", 3, 2, 10);
    bank.add("HERO", 5, 4, 50);
    for (DatafileLayout layout : {DatafileLayout::v21, DatafileLayout::v22}) {
        Stream out;
        ASSERT_TRUE(encode_datafile_body(out.get(), bank.bank, palette, layout, nullptr));
        const Bytes whole = out.bytes();
        for (size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(n);
            contents = DatafileContents();
            const DatafileError e = read_bytes(Bytes(whole.begin(), whole.begin() + n));
            ASSERT_NE(e, DatafileError::none);
            EXPECT_EQ(e, n < 4 ? DatafileError::not_datafile : DatafileError::read_error);
            ASSERT_LT(contents.entries.size(), 2u);
            for (size_t i = 0; i < contents.entries.size(); ++i)
                EXPECT_TRUE(same_pixels(contents.entries[i].bitmap.get(), bank.bank.first->bitmap));
        }
    }
}

TEST_F(DatafileReader, PackedTruncationsToo) {
    bank.add("BALL", 30, 20, 10);
    save("whole.dat", DatafileLayout::v22, true);
    const Bytes whole = read_file(dir.file("whole.dat"));
    for (size_t n = 4; n < whole.size(); n += 7) {
        SCOPED_TRACE(n);
        write_file(dir.file("cut.dat"), Bytes(whole.begin(), whole.begin() + n));
        contents = DatafileContents();
        EXPECT_NE(read_path(dir.file("cut.dat")), DatafileError::none);
        EXPECT_TRUE(contents.entries.empty());
    }
}

TEST_F(DatafileReader, LyingSizesNeverCostAnAllocation) {
    auto bmp_chunk = [](uint32_t stored, uint32_t unpacked, const Bytes& data) {
        Bytes b = bytes_of("BMP ");
        put32(b, stored);
        put32(b, unpacked);
        b.insert(b.end(), data.begin(), data.end());
        return b;
    };
    auto bmp_start = [](int w, int h) {
        Bytes b;
        put16(b, 8);
        put16(b, w);
        put16(b, h);
        b.resize(b.size() + 100, 1);
        return b;
    };
    auto v21_start = [](int w, int h) {
        Bytes b;
        put16(b, V21_TYPE_BITMAP);
        put16(b, w);
        put16(b, h);
        b.resize(b.size() + 100, 1);
        return b;
    };
    Bytes name_past_end = property("NAME", "X");
    name_past_end[8] = 0xff;  // its length now reaches far past the file
    Bytes skip_past_end = property("ORIG", "X");
    skip_past_end[8] = 0x7f;
    Bytes pal_past_end = bytes_of("PAL ");
    put32(pal_past_end, 1024);
    put32(pal_past_end, 1024);
    pal_past_end.resize(pal_past_end.size() + 500);
    Bytes depth_only;
    put16(depth_only, 8);

    struct Case {
        const char* what;
        Bytes body;
        DatafileError error;
        size_t entries;
    } cases[] = {
        {"count far beyond the objects", v22_body(0xffffffff, {object("BMP ", bmp_data(2, 2))}),
         DatafileError::read_error, 1},
        {"v2.1 count beyond the objects", v21_body(65535, {v21_palette(0), v21_image(2, 2)}),
         DatafileError::read_error, 1},
        {"chunk past the end of the file", v22_body(1, {bmp_chunk(0x7fffffff, 0x7fffffff, bmp_start(2000, 2000))}),
         DatafileError::read_error, 0},
        {"image larger than its chunk", v22_body(1, {bmp_chunk(106, 106, bmp_start(100, 100))}),
         DatafileError::not_datafile, 0},
        {"v2.2 image of 65535 x 65535", v22_body(1, {bmp_chunk(0x7fffffff, 0x7fffffff, bmp_start(65535, 65535))}),
         DatafileError::not_datafile, 0},
        {"chunk with only a depth", v22_body(1, {bmp_chunk(2, 2, depth_only)}), DatafileError::not_datafile, 0},
        {"negative size words", v22_body(1, {bmp_chunk(0xffffffff, 0xffffffff, {})}),
         DatafileError::not_datafile, 0},
        {"most negative size word", v22_body(1, {bmp_chunk(100, 0x80000000, Bytes(100, 0))}),
         DatafileError::not_datafile, 0},
        {"name past the end", v22_body(1, {name_past_end}), DatafileError::read_error, 0},
        {"property past the end", v22_body(1, {skip_past_end}), DatafileError::read_error, 0},
        {"palette past the end", v22_body(1, {pal_past_end}), DatafileError::read_error, 0},
        {"image 0 wide, kept aside", v22_body(1, {object("BMP ", bmp_data(0, 5))}), DatafileError::none, 0},
        {"v2.1 image 0 high, an empty entry", v21_body(1, {v21_start(5, 0)}), DatafileError::none, 1},
        {"v2.1 image of 65535 x 65535", v21_body(1, {v21_start(65535, 65535)}), DatafileError::no_memory, 1},
        {"v2.1 image of 4000 x 4000", v21_body(1, {v21_start(4000, 4000)}), DatafileError::read_error, 0},
        {"v2.1 object 9", v21_body(3, {v21_image(1, 1), Bytes{0, 9}, v21_image(1, 1)}), DatafileError::not_datafile, 1},
        {"v2.1 object 12", v21_body(2, {v21_image(1, 1), Bytes{0, 12, 0, 0}}), DatafileError::not_datafile, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contents = DatafileContents();
        const int before = allocations_made();
        EXPECT_EQ(read_bytes(c.body), c.error);
        EXPECT_EQ(contents.entries.size(), c.entries);
        EXPECT_LE(allocations_made() - before, static_cast<int>(c.entries));
    }
    // The image too big to hold keeps its name, without a picture.
    contents = DatafileContents();
    read_bytes(v21_body(1, {v21_start(65535, 65535)}));
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].name, "SPRITE_000");
    EXPECT_EQ(contents.entries[0].bitmap, nullptr);
}

TEST_F(DatafileReader, RunningOutOfMemoryKeepsWhatWasRead) {
    const Bytes body = v22_body(3, {object("BMP ", bmp_data(2, 2), "ONE"), object("BMP ", bmp_data(2, 2), "TWO"),
                                    object("BMP ", bmp_data(2, 2), "THREE")});
    fail_allocation(2);
    EXPECT_EQ(read_bytes(body), DatafileError::no_memory);
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_NE(contents.entries[0].bitmap, nullptr);
    EXPECT_EQ(contents.entries[1].name, "TWO");
    EXPECT_EQ(contents.entries[1].bitmap, nullptr);
}

}  // namespace
