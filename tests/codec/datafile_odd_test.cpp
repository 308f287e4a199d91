// Datafiles as other tools leave them: palette objects of another size than
// their layout's, refused with that size, and bytes after the last object,
// read as they are and written back after the objects by every save, in
// either layout, packed or plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"
#include "codec/memory_packfile.h"

namespace {

using namespace datafile_test;
using memory_stream::bytes_of;
using memory_stream::Stream;

// A v2.1 palette object of `size` bytes (768 is the layout's own), its
// components multiples of 4 as the layout stores 6-bit ones.
Bytes v21_palette_of(size_t size) {
    Bytes b;
    put16(b, V21_TYPE_PALETTE);
    for (size_t i = 0; i < size; ++i) b.push_back(static_cast<unsigned char>((i * 4) % 256));
    return b;
}

Bytes counting(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return b;
}

// The body the editor's writer makes of what was read, in `layout`.
Bytes written_again(DatafileContents& contents, DatafileLayout layout) {
    TestBank bank;
    const KeptObjectSet kept = load_into(bank, contents);
    Stream out;
    EXPECT_TRUE(encode_datafile_body(out.get(), bank.bank, contents.palette, layout, nullptr, &kept));
    return out.bytes();
}

// ---- palette objects of another size -------------------------------------------------------

TEST(OddDatafiles, PaletteObjectsOfAnotherSizeAreRefusedWithTheirSize) {
    const Bytes sprite = object("BMP ", bmp_data(2, 2), "A");
    const Bytes whole = object("PAL ", palette_data(3), "PAL");
    const struct {
        const char* what;
        Bytes body;
        DatafileError error;
        const char* reason;  // for palette_size
    } cases[] = {
        {"1016 bytes", v22_body(2, {object("PAL ", Bytes(1016, 5), "PAL"), sprite}), DatafileError::palette_size,
         "damaged datafile: palette object of 1016 bytes, 1024 expected"},
        {"1023 bytes", v22_body(2, {sprite, object("PAL ", Bytes(1023, 5), "PAL")}), DatafileError::palette_size,
         "damaged datafile: palette object of 1023 bytes, 1024 expected"},
        {"1025 bytes", v22_body(1, {object("PAL ", Bytes(1025, 5))}), DatafileError::palette_size,
         "damaged datafile: palette object of 1025 bytes, 1024 expected"},
        {"768 bytes, as v2.1 holds it", v22_body(1, {object("PAL ", Bytes(768, 5))}), DatafileError::palette_size,
         "damaged datafile: palette object of 768 bytes, 1024 expected"},
        {"no bytes", v22_body(1, {object("PAL ", {})}), DatafileError::palette_size,
         "damaged datafile: palette object of 0 bytes, 1024 expected"},
        {"a second palette, kept aside", v22_body(2, {whole, object("PAL ", Bytes(2000, 1), "OTHER")}),
         DatafileError::palette_size, "damaged datafile: palette object of 2000 bytes, 1024 expected"},
        {"a nested datafile's", v22_body(1, {object("FILE", nested_body(1, {object("PAL ", Bytes(1000, 2))}))}),
         DatafileError::palette_size, "damaged datafile: palette object of 1000 bytes, 1024 expected"},
        {"v2.1: 1024 bytes before an image", v21_body(2, {v21_palette_of(1024), v21_image(2, 2)}),
         DatafileError::palette_size, "damaged datafile: palette object of 1024 bytes, 768 expected"},
        {"v2.1: no object where a 1024-byte palette would end",
         v21_body(3, {v21_palette_of(1024), Bytes{0, 9}, v21_image(2, 2)}), DatafileError::not_datafile, ""},
        {"1024 bytes", v22_body(2, {whole, sprite}), DatafileError::none, ""},
        {"v2.1: 768 bytes", v21_body(2, {v21_palette_of(768), v21_image(2, 2)}), DatafileError::none, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DatafileContents contents;
        Stream in(c.body);
        ASSERT_EQ(decode_datafile_stream(in.get(), contents), c.error);
        if (c.error == DatafileError::palette_size) {
            EXPECT_EQ(palette_size_reason(contents), c.reason);
        } else if (c.error == DatafileError::none) {
            // What is taken is given back as it was.
            EXPECT_EQ(written_again(contents, contents.layout), c.body);
        }
    }
}

// A palette packed in its chunk, as the grabber packs objects one by one, is
// measured as it unpacks.
TEST(OddDatafiles, APackedPaletteChunkIsMeasuredUnpacked) {
    ScratchDir dir;
    for (int size : {1016, 1024}) {
        SCOPED_TRACE(size);
        const std::string path = dir.file("packed_chunk.dat");
        PACKFILE* f = pack_fopen(path.c_str(), "w!");
        ASSERT_NE(f, nullptr);
        pack_mputl(DAT_MAGIC, f);
        pack_mputl(1, f);
        pack_mputl(DAT_PALETTE, f);
        f = pack_fopen_chunk(f, TRUE);
        const Bytes data(static_cast<size_t>(size), 7);
        pack_fwrite(data.data(), static_cast<long>(data.size()), f);
        f = pack_fclose_chunk(f);
        pack_fclose(f);
        DatafileContents contents;
        const DatafileError e = decode_datafile_file(path.c_str(), contents);
        if (size == PAL_OBJECT_BYTES) {
            EXPECT_EQ(e, DatafileError::none);
            EXPECT_EQ(contents.palette[255].r, 7);
        } else {
            ASSERT_EQ(e, DatafileError::palette_size);
            EXPECT_EQ(palette_size_reason(contents), "damaged datafile: palette object of 1016 bytes, 1024 expected");
        }
    }
}

// ---- bytes after the last object -----------------------------------------------------------

// Files of either layout, plain or packed, with bytes after their last
// object: read as they are, kept with the objects, and written after the
// objects by a save in the same layout (the file comes back byte for byte)
// or in the other one (the bytes follow that layout's objects).
TEST(OddDatafiles, BytesAfterTheLastObjectAreKeptAndWrittenBackInEitherLayout) {
    RGB palette[PAL_SIZE];
    test_palette(palette);
    TestBank two;
    two.add("BALL", 3, 2, 10);
    two.add("HERO", 5, 4, 50);
    auto body_of = [&](DatafileLayout layout) {
        Stream out;
        EXPECT_TRUE(encode_datafile_body(out.get(), two.bank, palette, layout, nullptr));
        return out.bytes();
    };
    const struct {
        const char* what;
        Bytes objects;  // the body up to the end of its last object
        size_t after;   // bytes after it
        // Written back byte for byte in its layout: the editor's writer made
        // its objects (a v2.1 file of no palette gets one).
        bool same_bytes;
    } files[] = {
        {"v2.2, nothing after", body_of(DatafileLayout::v22), 0, true},
        {"v2.2, one byte", body_of(DatafileLayout::v22), 1, true},
        {"v2.2, 3 KB", body_of(DatafileLayout::v22), 3072, true},
        {"v2.2, 3 KB after 0 objects", v22_body(0, {}), 3072, true},
        {"v2.1, nothing after", body_of(DatafileLayout::v21), 0, true},
        {"v2.1, one byte", body_of(DatafileLayout::v21), 1, true},
        {"v2.1, 3 KB", body_of(DatafileLayout::v21), 3072, true},
        {"v2.1, 3 KB after 0 objects", v21_body(0, {}), 3072, false},
        {"v2.1, a 1024-byte palette as the last object", v21_body(1, {v21_palette_of(768)}), 256, true},
    };
    ScratchDir dir;
    for (const auto& file : files) {
        for (bool packed : {false, true}) {
            SCOPED_TRACE(std::string(file.what) + (packed ? ", packed" : ", plain"));
            const Bytes after = counting(file.after);
            Bytes body = file.objects;
            body.insert(body.end(), after.begin(), after.end());
            const std::string path = dir.file("odd.dat");
            {
                PackfilePtr f(pack_fopen(path.c_str(), packed ? "wp" : "w!"));
                ASSERT_NE(f, nullptr);
                pack_fwrite(body.data(), static_cast<long>(body.size()), f.get());
            }
            DatafileContents contents;
            ASSERT_EQ(decode_datafile_file(path.c_str(), contents), DatafileError::none);
            EXPECT_EQ(contents.after_objects, after);
            const DatafileLayout layout = contents.layout;
            const DatafileLayout other = layout == DatafileLayout::v22 ? DatafileLayout::v21 : DatafileLayout::v22;
            DatafileContents copy;
            {
                Stream again(body);
                ASSERT_EQ(decode_datafile_stream(again.get(), copy), DatafileError::none);
            }

            const Bytes same = written_again(contents, layout);
            if (file.same_bytes) {
                EXPECT_EQ(same, body);
            } else {
                EXPECT_TRUE(std::equal(after.rbegin(), after.rend(), same.rbegin())) << "the bytes come last";
            }
            // Saved again through the file writer, packed as it was.
            TestBank bank;
            const KeptObjectSet kept = load_into(bank, copy);
            DatafileOptions options{other, packed};
            ASSERT_EQ(encode_datafile_file(dir.file("other.dat").c_str(), bank.bank, copy.palette, options, nullptr,
                                          &kept),
                      DatafileWriteResult::ok);
            DatafileContents converted;
            ASSERT_EQ(decode_datafile_file(dir.file("other.dat").c_str(), converted), DatafileError::none);
            EXPECT_EQ(converted.layout, other);
            EXPECT_EQ(converted.after_objects, after) << "a change of layout keeps them too";
            EXPECT_EQ(converted.entries.size(), copy.entries.size());
        }
    }
}

// Packed data that decodes to nonsense after the last object ends the read as
// corrupt, as it does anywhere else: the bytes after the objects would be
// cut short otherwise.
TEST(OddDatafiles, CorruptPackedDataAfterTheObjectsIsRefused) {
    ScratchDir dir;
    const std::string path = dir.file("corrupt.dat");
    // "ALL." and a count of 0 as eight literal bytes, then a copy from the
    // window's last bytes, which nothing has written yet.
    Bytes file = bytes_of("slh!");
    file.push_back(0xFF);
    put_text(file, "ALL.");
    put32(file, 0);
    file.push_back(0x00);
    file.insert(file.end(), {0xFF, 0xF0});
    write_file(path, file);
    DatafileContents contents;
    EXPECT_EQ(decode_datafile_file(path.c_str(), contents), DatafileError::not_datafile);
}

}  // namespace
