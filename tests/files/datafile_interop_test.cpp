// The editor's datafiles against Allegro's own tools: what we write loads with
// load_datafile, and what the dat tool builds loads with our reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "datafile_test_support.h"
#include "files/datafile_reader.h"
#include "files/datafile_writer.h"

namespace {

using namespace datafile_test;

// Two round trips with a different party at each end, so a mistake that our writer and reader
// share cannot hide itself. The first writes a small bank in each layout, plain and packed, and
// compares the objects Allegro returns with the bank in memory. The second has the fixture make
// source files in a scratch directory, runs the dat tool on them through the shell once per
// compression, and compares what our reader returns with the picture and palette kept in the
// fixture. The deleter here frees the whole loaded array, objects included, at the end of each
// pass.
struct DatafileUnloader {
    void operator()(DATAFILE* d) const { unload_datafile(d); }
};
using DatafilePtr = std::unique_ptr<DATAFILE, DatafileUnloader>;

// Leaves the filler byte out of the comparison, since it carries no colour.
bool same_colours(const RGB* a, const RGB* b) {
    for (int i = 0; i < PAL_SIZE; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

TEST(DatafileInterop, LibraryLoadsWhatWeWrite) {
    TestBank bank;
    bank.add("BALL", 13, 7, 10);
    // The empty entry gets no object in the file: the palette is object 0, BALL 1, HERO 2 and the
    // end marker 3, while HERO is still the third entry of the bank.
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
            DATAFILE_OPTIONS options{layout, packed};
            ASSERT_EQ(write_datafile_file(path.c_str(), bank.bank, palette, options, nullptr),
                      DatafileWriteResult::ok);
            DatafilePtr data(load_datafile(path.c_str()));
            ASSERT_NE(data, nullptr);
            ASSERT_EQ(data.get()[0].type, DAT_PALETTE);
            EXPECT_TRUE(same_colours(static_cast<RGB*>(data.get()[0].dat), palette));
            ASSERT_EQ(data.get()[1].type, DAT_BITMAP);
            ASSERT_EQ(data.get()[2].type, DAT_BITMAP);
            EXPECT_EQ(data.get()[3].type, DAT_END);
            EXPECT_TRUE(same_pixels(static_cast<BITMAP*>(data.get()[1].dat), bank.bank.first->bitmap));
            EXPECT_TRUE(same_pixels(static_cast<BITMAP*>(data.get()[2].dat),
                                    bank.bank.first->next->next->bitmap));
            // Only v2.2 stores names as object properties; v2.1 leaves them to a header beside the
            // datafile.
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
        // A dat outside /usr/bin is looked for on the shell's path before the test is skipped.
        if (access("/usr/bin/dat", X_OK) != 0 && std::system("command -v dat >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "Allegro's dat tool is not installed";
        }
        for (int i = 0; i < PAL_SIZE; ++i) {
            // Components must stay within Allegro's 0 to 63. The two palettes differ, so a mix-up
            // shows: colour 100 is 36, 25, 44 here and 38, 4, 36 in the other.
            picture_palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 4),
                                     static_cast<unsigned char>((i * 3) % 64), 0};
            other_palette[i] = RGB{static_cast<unsigned char>(63 - i / 4), static_cast<unsigned char>(i % 32),
                                   static_cast<unsigned char>(i % 64), 0};
        }
        // The largest pixel is 20 * 11 + 12 = 232, so no value wraps in its byte.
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
        // TearDown also runs after a skipped SetUp, when no picture was made.
        if (picture) destroy_bitmap(picture);
    }

    // Builds out.dat with the given compression option; false when dat failed.
    bool build(const std::string& compression) {
        const std::string cd = "cd '" + dir.path() + "' && ";
        const std::string dat = "dat -n0 " + compression + " ";
        // Each dat call adds one object to the same out.dat, and the chain stops at the first that
        // fails. The palette goes in after the picture, so the reader cannot count on meeting it
        // first.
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
        // The fourth byte of the signature tells a file packed whole from one that is not.
        EXPECT_EQ(file[3], std::string(compression) == "-c2" ? '!' : '.');

        DatafileContents contents;
        ASSERT_EQ(read_datafile_file(dir.file("out.dat").c_str(), contents), DatafileError::none);
        EXPECT_EQ(contents.layout, DatafileLayout::v22);
        ASSERT_EQ(contents.entries.size(), 1u) << "the text and the grabber's own object are skipped";
        EXPECT_EQ(contents.entries[0].name, "SHIP_PCX");
        EXPECT_TRUE(same_pixels(contents.entries[0].bitmap.get(), picture));
        // The colours must come from the palette object, not from those saved with ship.pcx.
        EXPECT_TRUE(same_colours(contents.palette, other_palette));
        // Without this the next compression would add to the old file instead of starting a new
        // one.
        std::remove(dir.file("out.dat").c_str());
    }
}

}  // namespace
