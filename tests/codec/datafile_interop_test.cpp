// The editor's datafiles against Allegro's own tools: what we write loads with
// load_datafile, and what the dat tool builds loads with our reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <string>

#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"
#include "model/kept_objects.h"

namespace {

using namespace datafile_test;

struct DatafileUnloader {
    void operator()(DATAFILE* d) const { unload_datafile(d); }
};
using DatafilePtr = std::unique_ptr<DATAFILE, DatafileUnloader>;

bool same_colors(const RGB* a, const RGB* b) {
    for (int i = 0; i < PAL_SIZE; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

TEST(DatafileInterop, LibraryLoadsWhatWeWrite) {
    TestBank bank;
    bank.add("BALL", 13, 7, 10);
    bank.add_empty();
    bank.add("HERO", 64, 64, 200);
    PALETTE palette;
    test_palette(palette);
    ScratchDir dir;
    for (DatafileLayout layout : {DatafileLayout::v21, DatafileLayout::v22}) {
        for (bool packed : {false, true}) {
            SCOPED_TRACE(std::string(layout == DatafileLayout::v21 ? "v2.1" : "v2.2") +
                         (packed ? " packed" : " plain"));
            const std::string path = dir.file("ours.dat");
            DatafileOptions options{layout, packed};
            ASSERT_EQ(encode_datafile_file(path.c_str(), bank.bank, palette, options, nullptr),
                      DatafileWriteResult::ok);
            DatafilePtr data(load_datafile(path.c_str()));
            ASSERT_NE(data, nullptr);
            ASSERT_EQ(data.get()[0].type, DAT_PALETTE);
            EXPECT_TRUE(same_colors(static_cast<RGB*>(data.get()[0].dat), palette));
            ASSERT_EQ(data.get()[1].type, DAT_BITMAP);
            ASSERT_EQ(data.get()[2].type, DAT_BITMAP);
            EXPECT_EQ(data.get()[3].type, DAT_END);
            EXPECT_TRUE(same_pixels(static_cast<BITMAP*>(data.get()[1].dat), bank.bank.first->bitmap));
            EXPECT_TRUE(same_pixels(static_cast<BITMAP*>(data.get()[2].dat),
                                    bank.bank.first->next->next->bitmap));
            if (layout == DatafileLayout::v22) {
                EXPECT_STREQ(get_datafile_property(&data.get()[0], DAT_NAME), "PAL");
                EXPECT_STREQ(get_datafile_property(&data.get()[1], DAT_NAME), "BALL");
                EXPECT_STREQ(get_datafile_property(&data.get()[2], DAT_NAME), "HERO");
            }
        }
    }
}

// Datafiles made by Allegro's dat tool from a PCX picture, a palette and a
// text file, plain, packed object by object, and packed whole.
class DatToolFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (access("/usr/bin/dat", X_OK) != 0 && std::system("command -v dat >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "Allegro's dat tool is not installed";
        }
        for (int i = 0; i < PAL_SIZE; ++i) {
            picture_palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 4),
                                     static_cast<unsigned char>((i * 3) % 64), 0};
            other_palette[i] = RGB{static_cast<unsigned char>(63 - i / 4), static_cast<unsigned char>(i % 32),
                                   static_cast<unsigned char>(i % 64), 0};
        }
        picture = create_bitmap(21, 13);
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x) picture->line[y][x] = static_cast<unsigned char>(x * 11 + y);
        BITMAP* tiny = create_bitmap(2, 2);
        clear_to_color(tiny, 0);
        ASSERT_EQ(save_pcx(dir.file("ship.pcx").c_str(), picture, picture_palette), 0);
        ASSERT_EQ(save_pcx(dir.file("colours.pcx").c_str(), tiny, other_palette), 0);
        destroy_bitmap(tiny);
        write_file(dir.file("notes.txt"), memory_stream::bytes_of("not a picture\n"));
    }
    void TearDown() override {
        if (picture) destroy_bitmap(picture);
    }

    // Builds out.dat with the given compression option; false when dat failed.
    bool build(const std::string& compression) {
        const std::string cd = "cd '" + dir.path() + "' && ";
        const std::string dat = "dat -n0 " + compression + " ";
        return std::system((cd + dat + "-bpp 8 out.dat -a ship.pcx -t BMP >/dev/null 2>&1 && " + dat +
                            "out.dat -a notes.txt -t DATA >/dev/null 2>&1 && " + dat +
                            "out.dat -a colours.pcx -t PAL >/dev/null 2>&1")
                               .c_str()) == 0;
    }

    ScratchDir dir;
    BITMAP* picture = nullptr;
    PALETTE picture_palette, other_palette;
};

TEST_F(DatToolFiles, LoadThroughOurReaderSkippingOtherObjects) {
    for (const char* compression : {"-c0", "-c1", "-c2"}) {
        SCOPED_TRACE(compression);
        ASSERT_TRUE(build(compression));
        const Bytes file = read_file(dir.file("out.dat"));
        ASSERT_GE(file.size(), 4u);
        EXPECT_EQ(file[3], std::string(compression) == "-c2" ? '!' : '.');

        DatafileContents contents;
        ASSERT_EQ(decode_datafile_file(dir.file("out.dat").c_str(), contents), DatafileError::none);
        EXPECT_EQ(contents.layout, DatafileLayout::v22);
        ASSERT_EQ(contents.entries.size(), 1u) << "the text and the grabber's own object are skipped";
        EXPECT_EQ(contents.entries[0].name, "SHIP_PCX");
        EXPECT_TRUE(same_pixels(contents.entries[0].bitmap.get(), picture));
        EXPECT_TRUE(same_colors(contents.palette, other_palette));
        std::remove(dir.file("out.dat").c_str());
    }
}

// ---- mixed datafiles: what the editor does not edit comes back unchanged ---------

// A little-endian number into a byte string, for the WAV header.
void put_le(Bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes wav_file(int samples, int seed) {
    Bytes data;
    for (int i = 0; i < samples; ++i) data.push_back(static_cast<unsigned char>(seed + i * 7));
    Bytes b = memory_stream::bytes_of("RIFF");
    put_le(b, 36 + samples, 4);
    put_text(b, "WAVEfmt ");
    put_le(b, 16, 4);
    put_le(b, 1, 2);      // PCM
    put_le(b, 1, 2);      // mono
    put_le(b, 11025, 4);  // rate
    put_le(b, 11025, 4);  // bytes a second
    put_le(b, 1, 2);      // block
    put_le(b, 8, 2);      // bits
    put_text(b, "data");
    put_le(b, samples, 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// One object as Allegro's own chunk reading gives it: type, properties and
// unpacked data, read with pack_fopen "rp" and pack_fopen_chunk.
struct LibraryObject {
    uint32_t type;
    std::vector<std::pair<uint32_t, std::string>> properties;
    Bytes data;
    bool operator==(const LibraryObject& o) const {
        return type == o.type && properties == o.properties && data == o.data;
    }
};

std::vector<LibraryObject> library_objects(const std::string& path) {
    std::vector<LibraryObject> objects;
    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    if (!f) return objects;
    if (pack_mgetl(f) == DAT_MAGIC) {
        const long count = pack_mgetl(f);
        LibraryObject o{0, {}, {}};
        while (static_cast<long>(objects.size()) < count) {
            const uint32_t tag = static_cast<uint32_t>(pack_mgetl(f));
            if (pack_feof(f)) break;
            if (tag == static_cast<uint32_t>(DAT_PROPERTY)) {
                const uint32_t type = static_cast<uint32_t>(pack_mgetl(f));
                std::string text(static_cast<size_t>(pack_mgetl(f)), '\0');
                pack_fread(&text[0], static_cast<long>(text.size()), f);
                o.properties.emplace_back(type, text);
                continue;
            }
            o.type = tag;
            f = pack_fopen_chunk(f, FALSE);
            // Exactly the unpacked size: a packed chunk read on to its end
            // gives bytes past it.
            o.data.resize(static_cast<size_t>(f->normal.todo));
            if (pack_fread(o.data.data(), static_cast<long>(o.data.size()), f) != static_cast<long>(o.data.size()))
                break;
            f = pack_fclose_chunk(f);
            objects.push_back(o);
            o = LibraryObject{0, {}, {}};
        }
    }
    pack_fclose(f);
    return objects;
}

// What "dat -v -l" lists, without its line naming the file.
std::string dat_listing(const std::string& path) {
    const std::string out = path + ".listing";
    std::system(("dat -v -l '" + path + "' 2>&1 | grep -v '^Reading' > '" + out + "'").c_str());
    const Bytes b = read_file(out);
    return std::string(b.begin(), b.end());
}

bool same_sample(const SAMPLE* a, const SAMPLE* b) {
    if (a->bits != b->bits || a->stereo != b->stereo || a->freq != b->freq || a->len != b->len) return false;
    const size_t bytes = a->len * (a->bits / 8) * (a->stereo ? 2 : 1);
    return std::memcmp(a->data, b->data, bytes) == 0;
}

bool same_bitmap(BITMAP* a, BITMAP* b) {
    if (bitmap_color_depth(a) != bitmap_color_depth(b) || a->w != b->w || a->h != b->h) return false;
    const int row = a->w * ((bitmap_color_depth(a) + 7) / 8);
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], row) != 0) return false;
    return true;
}

// Every character of both fonts drawn: the same pictures.
bool same_font(FONT* a, FONT* b) {
    std::string text;
    for (int c = 32; c < 256; ++c) text += static_cast<char>(c);
    BitmapPtr pa(create_bitmap(8 * 16 * 300, 40)), pb(create_bitmap(8 * 16 * 300, 40));
    clear_to_color(pa.get(), 0);
    clear_to_color(pb.get(), 0);
    textout_ex(pa.get(), a, text.c_str(), 0, 0, 255, 0);
    textout_ex(pb.get(), b, text.c_str(), 0, 0, 255, 0);
    return text_length(a, text.c_str()) == text_length(b, text.c_str()) && same_pixels(pa.get(), pb.get());
}

std::vector<std::string> property_texts(const DATAFILE& d) {
    std::vector<std::string> texts;
    for (DATAFILE_PROPERTY* p = d.prop; p && p->type != DAT_END; ++p)
        texts.push_back(std::to_string(p->type) + "=" + p->dat);
    return texts;
}

// The two datafiles as load_datafile gives them hold the same objects, with
// the same properties and contents, but for the object named `changed`.
void expect_same_objects(const DATAFILE* a, const DATAFILE* b, const char* changed) {
    size_t i = 0;
    for (; a[i].type != DAT_END && b[i].type != DAT_END; ++i) {
        const char* name = get_datafile_property(&a[i], DAT_NAME);
        SCOPED_TRACE(name);
        ASSERT_EQ(a[i].type, b[i].type);
        EXPECT_EQ(property_texts(a[i]), property_texts(b[i]));
        const bool same_contents = [&] {
            switch (a[i].type) {
                case DAT_BITMAP: return same_bitmap(static_cast<BITMAP*>(a[i].dat), static_cast<BITMAP*>(b[i].dat));
                case DAT_SAMPLE: return same_sample(static_cast<SAMPLE*>(a[i].dat), static_cast<SAMPLE*>(b[i].dat));
                case DAT_FONT: return same_font(static_cast<FONT*>(a[i].dat), static_cast<FONT*>(b[i].dat));
                case DAT_FILE:
                    expect_same_objects(static_cast<DATAFILE*>(a[i].dat), static_cast<DATAFILE*>(b[i].dat), "");
                    return true;
                default:
                    return a[i].size == b[i].size && std::memcmp(a[i].dat, b[i].dat, a[i].size) == 0;
            }
        }();
        EXPECT_EQ(same_contents, std::strcmp(name, changed) != 0);
    }
    EXPECT_EQ(a[i].type, DAT_END);
    EXPECT_EQ(b[i].type, DAT_END);
}

// Datafiles built with Allegro's dat from an 8-bit and a true-colour picture,
// samples, a font, a text, a nested folder and extra properties.
class MixedDatToolFiles : public DatToolFiles {
protected:
    void SetUp() override {
        DatToolFiles::SetUp();
        if (IsSkipped()) return;
        BitmapPtr deep(create_bitmap_ex(24, 19, 7));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 19; ++x) putpixel(deep.get(), x, y, makecol_depth(24, x * 13, y * 30, 200 - x));
        ASSERT_EQ(save_bmp(dir.file("sky.bmp").c_str(), deep.get(), nullptr), 0);
        write_file(dir.file("zap.wav"), wav_file(3000, 5));
        Bytes font(4096);
        for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<unsigned char>(i * 37);
        write_file(dir.file("bios.fnt"), font);
        ASSERT_EQ(std::system(("mkdir -p '" + dir.file("levels") + "'").c_str()), 0);
        write_file(dir.file("levels/boom.wav"), wav_file(500, 90));
        write_file(dir.file("levels/map.bin"), memory_stream::bytes_of("1,2,3\n4,5,6\n"));
    }

    bool build_mixed(const std::string& compression) {
        const std::string cd = "cd '" + dir.path() + "' && ";
        const std::string dat = "dat " + compression + " ";
        const std::string quiet = " >/dev/null 2>&1";
        return std::system((cd + dat + "-bpp 8 mixed.dat -a ship.pcx -t BMP" + quiet + " && " + dat +
                            "-bpp 24 mixed.dat -a sky.bmp -t BMP" + quiet + " && " + dat +
                            "mixed.dat -a zap.wav -t SAMP" + quiet + " && " + dat +
                            "mixed.dat -a bios.fnt -t FONT" + quiet + " && " + dat +
                            "mixed.dat -a notes.txt -t DATA" + quiet + " && " + dat +
                            "-r mixed.dat -a levels" + quiet + " && " + dat +
                            "mixed.dat -a colours.pcx -t PAL" + quiet + " && " + dat +
                            "mixed.dat SHIP_PCX XPOS=12 AUTHOR=me" + quiet + " && " + dat +
                            "mixed.dat ZAP_WAV LOOP=yes" + quiet)
                               .c_str()) == 0;
    }
};

TEST_F(MixedDatToolFiles, LoadChangeOneSpriteSaveAndEverythingElseIsUnchanged) {
    for (const char* compression : {"-c0", "-c1", "-c2"}) {
        SCOPED_TRACE(compression);
        std::remove(dir.file("mixed.dat").c_str());
        ASSERT_TRUE(build_mixed(compression));
        const std::string original = dir.file("mixed.dat"), saved = dir.file("saved.dat");

        // The editor's load: the sprite into the bank, the rest kept.
        DatafileContents contents;
        ASSERT_EQ(decode_datafile_file(original.c_str(), contents), DatafileError::none);
        ASSERT_EQ(contents.entries.size(), 1u);
        EXPECT_EQ(contents.entries[0].name, "SHIP_PCX");
        TestBank bank;
        bank.add_bitmap("SHIP_PCX", contents.entries[0].bitmap.release())->file_serial = 1;
        const KeptObjectSet kept = take_kept_objects(contents);
        // dat sorts by name: the font, the palette shown, the folder, the
        // text, the sprite, the true-colour picture, the sample, its own info.
        EXPECT_EQ(kept_summary(kept, [](const std::string& t) { return t.size() <= 60; }),
                  "Kept 6: 1 FONT 1 FILE 1 DATA 1 BMP 1 SAMP 1 info");

        // One pixel of the sprite changed, saved packed.
        bank.bank.first->bitmap->line[4][5] ^= 0x55;
        ASSERT_EQ(encode_datafile_file(saved.c_str(), bank.bank, contents.palette, DatafileOptions{DatafileLayout::v22, true},
                                      nullptr, &kept),
                  DatafileWriteResult::ok);

        // Allegro's loader sees every other object as it was, and the sprite changed.
        DatafilePtr before(load_datafile(original.c_str())), after(load_datafile(saved.c_str()));
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr);
        expect_same_objects(before.get(), after.get(), "SHIP_PCX");

        // Byte for byte through the library's own chunk reading.
        const std::vector<LibraryObject> raw_before = library_objects(original), raw_after = library_objects(saved);
        ASSERT_EQ(raw_before.size(), raw_after.size());
        ASSERT_GE(raw_before.size(), 8u);
        for (size_t i = 0; i < raw_before.size(); ++i) {
            const bool sprite = raw_before[i].type == static_cast<uint32_t>(DAT_BITMAP) && raw_before[i].data[1] == 8;
            EXPECT_EQ(raw_before[i] == raw_after[i], !sprite) << "object " << i;
        }

        // And dat lists the same objects, types, names and properties.
        EXPECT_EQ(dat_listing(original), dat_listing(saved));
        EXPECT_NE(dat_listing(saved).find("LEVELS/MAP_BIN"), std::string::npos);
        EXPECT_NE(dat_listing(saved).find("AUTH 'me'"), std::string::npos);
    }
}

}  // namespace
