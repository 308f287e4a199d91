// Xlib PBM files: the planar layout byte for byte, both header variants, the
// sizes that are accepted and refused, and undo of a load.
#include <string>
#include <vector>

#include "codec/pbm_testing.h"
#include "edit/tools.h"
#include "files/sprite_files_testing.h"

namespace {

using namespace sprite_files_testing;
using pbm_testing::pbm_file;

Bytes header_of(const Bytes& file, size_t n) { return Bytes(file.begin(), file.begin() + std::min(n, file.size())); }

class PbmFiles : public SpriteFileTest {
protected:
    std::string save(bool tc, const char* name = "s.pbm") {
        settings.tc_pbm = tc;
        const std::string path = dir.file(name);
        save_pbm_sprite(path.c_str());
        EXPECT_FALSE(harness::esc_was_read()) << "no message";
        return path;
    }
    std::string put(const Bytes& bytes, const char* name = "in.pbm") {
        const std::string path = dir.file(name);
        datafile_test::write_file(path, bytes);
        return path;
    }
};

TEST_F(PbmFiles, PlanesHoldEveryFourthColumn) {
    // 6 x 2, pixel (x, y) = 1 + x + 10 y: b = 2, columns 6 and 7 written as 0.
    make_sprite(6, 2, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) putpixel(edited_sprite().work_bitmap(), x, y, 1 + x + 10 * y);
    const Bytes expected = {2, 0, 2, 0,                    // b, h
                            1, 5, 11, 15,                   // plane 0: columns 0, 4
                            2, 6, 12, 16,                   // plane 1: columns 1, 5
                            3, 0, 13, 0,                    // plane 2: columns 2, (6)
                            4, 0, 14, 0};                   // plane 3: columns 3, (7)
    EXPECT_EQ(datafile_test::read_file(save(false)), expected);
}

TEST_F(PbmFiles, BothVariantsHaveTheirSizeAndHeader) {
    struct Case {
        bool tc;
        size_t size;
        Bytes header;
    } const cases[] = {{true, 642, {0x08, 0x14}}, {false, 644, {0x08, 0x00, 0x14, 0x00}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tc ? "tc" : "djgpp");
        make_sprite(32, 20, 6);
        const Bytes file = datafile_test::read_file(save(c.tc));
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(header_of(file, c.header.size()), c.header);
        EXPECT_EQ(entries_in(dir), 1) << "no temporary file left";
    }
}

TEST_F(PbmFiles, EitherVariantLoadsBackWhateverTheBoxSays) {
    for (bool saved_tc : {true, false}) {
        for (bool load_tc : {true, false}) {
            SCOPED_TRACE(std::string(saved_tc ? "tc" : "djgpp") + (load_tc ? ", box ticked" : ", box clear"));
            make_sprite(32, 20, 6);
            BitmapPtr original = sprite_copy();
            const std::string path = save(saved_tc);
            make_sprite(50, 40, 77);
            settings.tc_pbm = load_tc;
            load_pbm_sprite(path.c_str());
            EXPECT_FALSE(harness::esc_was_read()) << "no message";
            EXPECT_EQ(edited_sprite().sprite_w(), 32);
            EXPECT_EQ(edited_sprite().sprite_h(), 20);
            EXPECT_TRUE(datafile_test::same_pixels(sprite_copy().get(), original.get()));
        }
    }
}

TEST_F(PbmFiles, WidthComesBackAsAMultipleOfFour) {
    make_sprite(30, 10, 2);
    BitmapPtr original = sprite_copy();
    const std::string path = save(false);
    make_sprite(64, 64, 3);
    load_pbm_sprite(path.c_str());
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 10);
    EXPECT_TRUE(bank_testing::same_pixels(edited_sprite().work_bitmap(), 0, 0, original.get(), 0, 0, 30, 10));
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 30, y), 0);
        EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 31, y), 0);
    }
}

TEST_F(PbmFiles, TheLargestSpriteLoadsInBothVariants) {
    for (bool tc : {true, false}) {
        SCOPED_TRACE(tc ? "tc" : "djgpp");
        make_sprite(128, 128, 9);
        BitmapPtr original = sprite_copy();
        const std::string path = save(tc);
        make_sprite(8, 8, 1);
        load_pbm_sprite(path.c_str());
        EXPECT_FALSE(harness::esc_was_read()) << "no message";
        EXPECT_EQ(edited_sprite().sprite_w(), 128);
        EXPECT_EQ(edited_sprite().sprite_h(), 128);
        EXPECT_TRUE(datafile_test::same_pixels(sprite_copy().get(), original.get()));
    }
}

TEST_F(PbmFiles, UndoRightAfterALoadBringsBackTheSpriteEditedBeforeWithItsSize) {
    make_sprite(16, 16, 4);
    const std::string path = save(true);
    make_sprite(40, 24, 12);
    const history_test::SpriteState old = history_test::edited_state();
    load_pbm_sprite(path.c_str());
    ASSERT_EQ(edited_sprite().sprite_w(), 16);
    const history_test::SpriteState loaded = history_test::edited_state();
    EXPECT_EQ(history_steps_back(), 1);
    EXPECT_TRUE(history_test::back_then_forward(old, loaded));
}

TEST_F(PbmFiles, RefusedFilesChangeNothing) {
    const char* const bad = "not a valid PBM file: its length fits neither kind of header";
    const char* const big = "a PBM image larger than 128 x 128 is not taken";
    struct Case {
        const char* what;
        Bytes bytes;
        int message;
        const char* reason;
    } const cases[] = {
        {"empty file", {}, gui::MESSAGE_READ_ERROR, bad},
        {"one byte", {8}, gui::MESSAGE_READ_ERROR, bad},
        {"643 bytes", pbm_file(8, 20, false, 639), gui::MESSAGE_READ_ERROR, bad},
        {"641 bytes", pbm_file(8, 20, true, 639), gui::MESSAGE_READ_ERROR, bad},
        {"one byte too many", pbm_file(8, 20, true, 641), gui::MESSAGE_READ_ERROR, bad},
        {"b of 0, one-byte header", pbm_file(0, 20, true, 0), gui::MESSAGE_READ_ERROR, bad},
        {"h of 0, 16-bit header", pbm_file(8, 0, false, 0), gui::MESSAGE_READ_ERROR, bad},
        {"both 0, 16-bit header", pbm_file(0, 0, false, 0), gui::MESSAGE_READ_ERROR, bad},
        {"b of 33", pbm_file(33, 10, true, 4 * 33 * 10), gui::MESSAGE_SPRITE_TOO_BIG, big},
        {"h of 129", pbm_file(4, 129, false, 4 * 4 * 129), gui::MESSAGE_SPRITE_TOO_BIG, big},
        {"b of 255 and h of 255", pbm_file(255, 255, true, 4 * 255 * 255), gui::MESSAGE_SPRITE_TOO_BIG, big},
    };
    make_sprite(32, 32, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = put(c.bytes);
        const EditorSnapshot before;
        EXPECT_EQ(message_shown([&] { load_pbm_sprite(path.c_str()); }, c.reason), c.message);
        before.expect_unchanged();
    }
    const EditorSnapshot before;
    EXPECT_EQ(message_shown([&] { load_pbm_sprite(dir.file("missing.pbm").c_str()); }, "no such file"),
              gui::MESSAGE_READ_ERROR);
    EXPECT_EQ(message_shown([&] { load_pbm_sprite(dir.path().c_str()); }, "is a folder"), gui::MESSAGE_READ_ERROR)
        << "a directory";
    before.expect_unchanged();
}

TEST_F(PbmFiles, LoadWithoutMemoryForTheImageChangesNothing) {
    make_sprite(16, 16, 4);
    const std::string path = save(false);
    make_sprite(32, 32, 5);
    const EditorSnapshot before;
    fail_allocation(1);
    EXPECT_EQ(message_shown([&] { load_pbm_sprite(path.c_str()); }), gui::MESSAGE_NO_MEMORY);
    fail_allocation(0);
    before.expect_unchanged();
}

TEST_F(PbmFiles, FailedSaveKeepsTheOldFileAndSaysSo) {
    make_sprite(16, 16, 4);
    expect_directory_target_refused(dir, save_pbm_sprite);
    expect_read_only_directory_keeps_old_file(dir, save_pbm_sprite);
    expect_write_error_keeps_old_file(dir, save_pbm_sprite);
}

}  // namespace
