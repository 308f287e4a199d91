// Objects of named datafiles that the editor does not edit: read, kept and
// written back in their places, and the files that try to break that.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec/datafile_chunk.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"
#include "model/kept_objects.h"

namespace {

using namespace datafile_test;
using memory_stream::bytes_of;
using memory_stream::Stream;

// One object of a plain named body as the bytes have it.
struct RawObject {
    std::string type;
    std::vector<std::string> properties;  // "TYPE=text", in order
    Bytes data;
    bool operator==(const RawObject& o) const {
        return type == o.type && properties == o.properties && data == o.data;
    }
};

uint32_t get32(const Bytes& b, size_t& at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | b.at(at++);
    return v;
}
std::string get_text(const Bytes& b, size_t& at, size_t n) {
    std::string s(b.begin() + at, b.begin() + at + n);
    at += n;
    return s;
}

// The objects of a plain v2.2 body ("ALL." first), in order.
std::vector<RawObject> raw_objects(const Bytes& body) {
    size_t at = 4;
    const uint32_t count = get32(body, at);
    std::vector<RawObject> objects;
    while (objects.size() < count) {
        RawObject o;
        for (o.type = get_text(body, at, 4); o.type == "prop"; o.type = get_text(body, at, 4)) {
            const std::string type = get_text(body, at, 4);
            o.properties.push_back(type + "=" + get_text(body, at, get32(body, at)));
        }
        get32(body, at);
        const uint32_t size = get32(body, at);
        o.data.assign(body.begin() + at, body.begin() + at + size);
        at += size;
        objects.push_back(o);
    }
    EXPECT_EQ(at, body.size()) << "nothing after the last object";
    return objects;
}

std::vector<std::string> names_of(const std::vector<RawObject>& objects) {
    std::vector<std::string> names;
    for (const RawObject& o : objects) {
        std::string name = o.type + ":";
        for (const std::string& p : o.properties)
            if (p.compare(0, 5, "NAME=") == 0) name += p.substr(5);
        names.push_back(name);
    }
    return names;
}

class KeptObjects : public ::testing::Test {
protected:
    KeptObjects() { test_palette(palette); }

    // Reads the body into bank and kept; the palette read is `palette`.
    void read(const Bytes& body) {
        Stream in(body);
        DatafileContents contents;
        test_palette(contents.palette);
        ASSERT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
        std::memcpy(palette, contents.palette, sizeof(PALETTE));
        kept = load_into(bank, contents);
    }
    Bytes write() {
        Stream out;
        EXPECT_TRUE(encode_datafile_body(out.get(), bank.bank, palette, DatafileLayout::v22, nullptr, &kept));
        return out.bytes();
    }
    SPRITE_ENTRY* entry(int position) {
        SPRITE_ENTRY* e = bank.bank.first;
        for (int i = 0; i < position; ++i) e = e->next;
        return e;
    }

    TestBank bank;
    KeptObjectSet kept;
    PALETTE palette;
};

TEST_F(KeptObjects, AFileReadAndWrittenAgainIsTheSameByteForByte) {
    const Bytes body = mixed_body();
    read(body);
    EXPECT_EQ(bank.bank.count, 2);
    EXPECT_EQ(kept_object_count(kept), 6) << "font, sample, true-colour bitmap, datafile, palette, data";
    EXPECT_EQ(write(), body);
}

TEST_F(KeptObjects, AChangedSpriteChangesOnlyItself) {
    const Bytes body = mixed_body();
    read(body);
    SPRITE_ENTRY* hero = entry(0);
    hero->bitmap->line[1][2] = 99;
    std::vector<RawObject> expected = raw_objects(body);
    expected[2].data.back() = 99;
    EXPECT_EQ(raw_objects(write()), expected);

    // Renamed, it carries the new name where the old one was.
    std::free(hero->name);
    hero->name = strdup("HERO_2");
    expected[2].properties[1] = "NAME=HERO_2";
    EXPECT_EQ(raw_objects(write()), expected);
}

TEST_F(KeptObjects, KeptObjectsFollowTheSpritesTheyFollowed) {
    const Bytes body = v22_body(7, {object("FONT", {1}, "F"), object("BMP ", bmp_data(1, 1), "S1"),
                                    object("SAMP", {2}, "SND"), object("BMP ", bmp_data(1, 1), "S2"),
                                    object("DATA", {3}, "TXT"), object("BMP ", bmp_data(1, 1), "S3"),
                                    object("FILE", nested_body(0, {}), "SUB")});
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        void (*change)(TestBank&);
        V order;
    } cases[] = {
        {"unchanged", [](TestBank&) {},
         {"FONT:F", "BMP :S1", "SAMP:SND", "BMP :S2", "DATA:TXT", "BMP :S3", "FILE:SUB"}},
        {"the middle sprite deleted", [](TestBank& b) { b.unlink(1); },
         {"FONT:F", "BMP :S1", "SAMP:SND", "DATA:TXT", "BMP :S3", "FILE:SUB"}},
        {"the first sprite deleted", [](TestBank& b) { b.unlink(0); },
         {"FONT:F", "SAMP:SND", "BMP :S2", "DATA:TXT", "BMP :S3", "FILE:SUB"}},
        {"every sprite deleted", [](TestBank& b) { b.unlink(0); b.unlink(0); b.unlink(0); },
         {"FONT:F", "SAMP:SND", "DATA:TXT", "FILE:SUB"}},
        {"a new sprite after the first", [](TestBank& b) { b.insert_after(0, "NEW"); },
         {"FONT:F", "BMP :S1", "SAMP:SND", "BMP :NEW", "BMP :S2", "DATA:TXT", "BMP :S3", "FILE:SUB"}},
        {"the last sprite emptied", [](TestBank& b) { b.empty(2); },
         {"FONT:F", "BMP :S1", "SAMP:SND", "BMP :S2", "DATA:TXT", "FILE:SUB"}},
        // Both entries are S1's now: what followed S3 follows S2, and
        // nothing is written twice.
        {"a sprite's serial copied to another", [](TestBank& b) { b.entry(2)->file_serial = b.entry(0)->file_serial; },
         {"FONT:F", "BMP :S1", "SAMP:SND", "BMP :S2", "DATA:TXT", "FILE:SUB", "BMP :S3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBank fresh;
        Stream in(body);
        DatafileContents contents;
        std::memcpy(contents.palette, palette, sizeof(PALETTE));
        ASSERT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
        KeptObjectSet k = load_into(fresh, contents);
        c.change(fresh);
        Stream out;
        ASSERT_TRUE(encode_datafile_body(out.get(), fresh.bank, palette, DatafileLayout::v22, nullptr, &k));
        EXPECT_EQ(names_of(raw_objects(out.bytes())), c.order);
    }
}

TEST_F(KeptObjects, AFileWithoutPaletteGetsOneOnlyWhenThePaletteChanged) {
    const Bytes body = v22_body(2, {object("SAMP", {1, 2}, "A"), object("BMP ", bmp_data(2, 1), "B")});
    read(body);
    EXPECT_EQ(write(), body);
    palette[7].g ^= 1;
    const std::vector<std::string> order = names_of(raw_objects(write()));
    EXPECT_EQ(order, (std::vector<std::string>{"SAMP:A", "BMP :B", "PAL :PAL"})) << "added last: no number moves";
}

TEST_F(KeptObjects, ThePaletteShownIsTheFirstAgainAfterASave) {
    read(mixed_body());
    const Bytes shown = palette_data(5);
    for (int i = 0; i < PAL_SIZE; ++i) EXPECT_EQ(palette[i].r, shown[4 * i]);
    palette[3].r = 40;  // the user edits the shown palette
    Stream in(write());
    DatafileContents again;
    ASSERT_EQ(decode_datafile_stream(in.get(), again), DatafileError::none);
    EXPECT_EQ(std::memcmp(again.palette, palette, sizeof(PALETTE)), 0);
    ASSERT_EQ(again.kept[5].type, static_cast<uint32_t>(DAT_PALETTE));
    EXPECT_FALSE(again.kept[5].edited_palette);
    EXPECT_EQ(again.kept[5].data, palette_data(9)) << "the other palette is as it was";
}

TEST_F(KeptObjects, AThousandPropertiesOnOneObject) {
    Bytes records;
    for (int i = 0; i < 1000; ++i) {
        const Bytes p = property("P" + std::to_string(100 + i % 900).substr(0, 3), std::string(i % 50, 'x'));
        records.insert(records.end(), p.begin(), p.end());
    }
    const Bytes body = v22_body(2, {joined({records, object("SAMP", {1}, "MANY")}),
                                    joined({records, object("BMP ", bmp_data(1, 1), "SPRITE")})});
    read(body);
    ASSERT_EQ(kept.objects.size(), 1u);
    EXPECT_EQ(kept.objects[0].properties.size(), 1001u);
    EXPECT_EQ(kept.sprite_properties[0].size(), 1001u);
    EXPECT_EQ(write(), body);
}

// Damaged files: each gives the reader's error, whatever it keeps.
TEST(KeptObjectsDamaged, EachDamageGivesItsError) {
    Bytes cut_sample = object("SAMP", Bytes(100, 5), "S");
    cut_sample.resize(cut_sample.size() - 10);
    Bytes long_property = property("ORIG", "abc");
    long_property[11] = 200;  // its length now reaches past the object's end
    Bytes nested_property = nested_body(1, {joined({long_property, object("DATA", {1}, "D")})});
    Bytes deep = nested_body(0, {});
    for (int i = 0; i < MAX_NESTING + 1; ++i) deep = nested_body(1, {object("FILE", deep)});
    Bytes deep_enough = nested_body(0, {});
    for (int i = 0; i < MAX_NESTING - 1; ++i) deep_enough = nested_body(1, {object("FILE", deep_enough)});
    Bytes huge = bytes_of("SAMP");
    put32(huge, 100 << 20);
    put32(huge, 100 << 20);
    huge.resize(huge.size() + 1000, 1);
    Bytes cut_bitmap = object("BMP ", true_color_data());
    cut_bitmap.resize(cut_bitmap.size() - 4);
    Bytes nested_chunk_too_long = nested_body(1, {object("DATA", {1, 2, 3})});
    nested_chunk_too_long[4 + 4 + 3] = 50;  // stored size
    nested_chunk_too_long[4 + 8 + 3] = 50;  // unpacked size

    struct Case {
        const char* what;
        Bytes body;
        DatafileError error;
    } cases[] = {
        {"a sample cut short by the end of the file", v22_body(1, {cut_sample}), DatafileError::read_error},
        {"a property past the end of the file", v22_body(1, {long_property}), DatafileError::read_error},
        {"a property past the end of its nested object", v22_body(1, {object("FILE", nested_property)}),
         DatafileError::not_datafile},
        {"a nested datafile with fewer objects than its count",
         v22_body(1, {object("FILE", nested_body(3, {object("DATA", {1})}))}), DatafileError::not_datafile},
        {"a nested datafile of no bytes", v22_body(1, {object("FILE", {})}), DatafileError::not_datafile},
        {"a nested chunk longer than its datafile", v22_body(1, {object("FILE", nested_chunk_too_long)}),
         DatafileError::not_datafile},
        {"datafiles nested too deep", v22_body(1, {object("FILE", deep)}), DatafileError::not_datafile},
        {"datafiles nested deep, within the limit", v22_body(1, {object("FILE", deep_enough)}), DatafileError::none},
        {"an object announcing 100 MB in a short file", v22_body(1, {huge}), DatafileError::read_error},
        {"a true-colour bitmap cut short", v22_body(1, {cut_bitmap}), DatafileError::read_error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream in(c.body);
        DatafileContents contents;
        EXPECT_EQ(decode_datafile_stream(in.get(), contents), c.error);
    }
}

// A size read from a file costs memory only as the data really comes.
TEST(KeptObjectsDamaged, AnnouncedSizesAreNotTrusted) {
    Stream in(Bytes(1000, 7));
    std::vector<unsigned char> out;
    EXPECT_FALSE(read_growing(in.get(), 100u << 20, out));
    EXPECT_TRUE(out.empty());
    EXPECT_LE(out.capacity(), GROWING_FIRST_PIECE);

    Stream whole(Bytes(300000, 9));
    EXPECT_TRUE(read_growing(whole.get(), 300000, out));
    EXPECT_EQ(out, Bytes(300000, 9));
    EXPECT_LE(out.capacity(), 2u * 300000);
}

// A plain file that holds what a size announces is read into a buffer of
// exactly that size; one that does not, through the growing buffer.
TEST(KeptObjectsDamaged, SizesAFileCanHoldAreReadInOnePiece) {
    ScratchDir dir;
    write_file(dir.file("plain.bin"), Bytes(300000, 3));
    PACKFILE* f = pack_fopen(dir.file("plain.bin").c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(stream_bytes_left(f), 300000);
    pack_getc(f);
    EXPECT_EQ(stream_bytes_left(f), 299999);
    std::vector<unsigned char> out;
    EXPECT_FALSE(read_growing(f, 300000, out)) << "one byte short";
    EXPECT_TRUE(out.empty());
    pack_fclose(f);

    f = pack_fopen(dir.file("plain.bin").c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> exact;
    EXPECT_TRUE(read_growing(f, 300000, exact));
    EXPECT_EQ(exact.capacity(), 300000u);
    pack_fclose(f);
}

TEST(KeptSummary, KindsByCountFoldedToFit) {
    auto kept_of = [](const std::vector<std::string>& types) {
        KeptObjectSet k;
        for (const std::string& t : types) {
            KeptObject o;
            o.type = static_cast<uint32_t>(DAT_ID(t[0], t[1], t[2], t[3]));
            o.edited_palette = t == "EDIT";
            if (o.edited_palette) o.type = DAT_PALETTE;
            k.objects.push_back(o);
        }
        return k;
    };
    auto fits = [](const std::string& t) { return t.size() <= 25; };
    struct Case {
        std::vector<std::string> types;
        const char* summary;
    } cases[] = {
        {{"EDIT"}, ""},
        {{}, ""},
        {{"SAMP", "FONT", "BMP ", "SAMP", "BMP ", "SAMP", "EDIT"}, "Kept 6: 3 SAMP 2 BMP +1"},
        {{"SAMP", "FONT", "SAMP", "SAMP"}, "Kept 4: 3 SAMP 1 FONT"},
        {{"FONT", "SAMP"}, "Kept 2: 1 FONT 1 SAMP"},
        {{"SAMP", "FONT", "BMP ", "DATA", "FILE", "SAMP"}, "Kept 6: 2 SAMP 1 FONT +3"},
        {{"MIDI"}, "Kept 1: 1 MIDI"},
    };
    for (const Case& c : cases) EXPECT_EQ(kept_summary(kept_of(c.types), fits), c.summary);
    EXPECT_EQ(kept_summary(kept_of({"SAMP", "FONT"}), [](const std::string&) { return false; }), "Kept 2 objects");
    EXPECT_EQ(kept_summary(kept_of({"SAMP"}), [](const std::string&) { return false; }), "Kept 1 object");
}

// Bytes after the last object are told after the objects' account, which
// folds first; their count, when nothing else fits, in K or M.
TEST(KeptSummary, BytesAfterTheLastObjectAreToldLastToGo) {
    auto kept_of = [](size_t after, int samples) {
        KeptObjectSet k;
        k.after_objects.assign(after, 0);
        for (int i = 0; i < samples; ++i) {
            KeptObject o;
            o.type = DAT_SAMPLE;
            k.objects.push_back(o);
        }
        KeptObject palette;
        palette.type = DAT_PALETTE;
        palette.edited_palette = true;
        k.objects.push_back(palette);
        return k;
    };
    auto up_to = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
    struct Case {
        size_t after;
        int samples;
        size_t room;
        const char* summary;
    } cases[] = {
        {3072, 0, 25, "Kept 3072 trailing bytes"},
        {1, 0, 25, "Kept 1 trailing byte"},
        {3072, 0, 10, "Kept 3072 trailing bytes"},
        {100000, 0, 25, "Kept 98K trailing bytes"},
        {100000, 0, 40, "Kept 100000 trailing bytes"},
        {50 * 1024 * 1024, 0, 25, "Kept 50M trailing bytes"},
        {3072, 2, 60, "Kept 2: 2 SAMP, 3072 trailing bytes"},
        {3072, 2, 30, "Kept 2 + 3072 trailing bytes"},
        {100000, 2, 27, "Kept 2 + 98K trailing bytes"},
        {3072, 2, 25, "Kept 3072 trailing bytes"},
        {0, 2, 60, "Kept 2: 2 SAMP"},
        {0, 0, 60, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kept_summary(kept_of(c.after, c.samples), up_to(c.room)), c.summary);
}

}  // namespace
