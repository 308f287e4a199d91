// PNG through the Disk Op panel as a user meets it: the files ImageMagick
// writes (palette, greyscale, grey and alpha, RGB, RGBA, 16 bits) picked in
// the list and imported in each palette handling, and a sprite saved with the
// "Png" row read back by ImageMagick.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codec/color_reference.h"
#include "codec/png_magick_testing.h"
#include "codec/png_testing.h"
#include "model/history.h"
#include "model/palette.h"
#include "panels/diskop_test_support.h"

namespace {

using namespace diskop_testing;
using namespace png_magick_testing;
using datafile_test::Bytes;

constexpr int LIST_Y = 323;

class DiskopPngTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
        // Every 6-bit colour level somewhere, black at 0 and again at 77.
        for (int i = 0; i < PAL_SIZE; ++i)
            edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>((i * 7) % 64),
                                  static_cast<unsigned char>((i / 4) % 64), static_cast<unsigned char>(i % 3)};
        edit_palette[0] = edit_palette[77] = RGB{0, 0, 0, 5};
        set_edit_palette(edit_palette);
    }
    void TearDown() override {
        pcx_palette_mode = PCX_LOAD_ONLY;
        DiskopTest::TearDown();
    }
    // A press and release on the list's row of `name`, as the user clicks it.
    void click_entry(const std::string& name) {
        const int row = index_of(ITEM_SPRITE, name) - object(DISKOP_SCROLLBAR)->d1;
        ASSERT_GE(row, 0);
        ASSERT_LT(row, DISKOP_VISIBLE_ROWS);
        harness::play(at(400, LIST_Y + 1 + 17 * row + 8) + "press 1\nwait 5\nrelease\nwait 5\n");
        gui::send_message(object(DISKOP_FILE_LIST), MSG_CLICK, 0);
    }
};

// The index a pixel that ImageMagick reads as `rgba` (8 bits a sample) must
// have after the import, for a file whose own index there is `file_index`
// (-1 for a file without a palette).
int expected_index(int mode, const unsigned char* rgba, int file_index) {
    const bool indexed = file_index >= 0;
    switch (mode) {
    case PCX_LOAD_ONLY:
    case PCX_REPLACE_PALETTE:
        // Index for index; true colour matched to the whole palette.
        return indexed ? file_index : color_reference::index_of(rgba, edit_palette, 0);
    case PCX_REMAP_ALL: return color_reference::index_of(rgba, edit_palette, 0);
    default:  // "Remap colors (not 0)": 0 stays 0
        return indexed && file_index == 0 ? 0 : color_reference::index_of(rgba, edit_palette, 1);
    }
}

TEST_F(DiskopPngTest, EachKindImageMagickWritesImportsByAClickInEachPaletteMode) {
    SKIP_WITHOUT_IMAGEMAGICK();
    for (const MagickKind& k : MAGICK_KINDS) {
        const std::string path = write_magick_png(root, k, "start/kind.png");
        // What ImageMagick itself sees, 8 bits a sample (16-bit ones rounded as
        // the import rounds them), and the file's own indices.
        const bool wide = k.bit_depth == 16;
        const magick::Bytes seen = magick::rgba_of(path, wide ? 16 : 8);
        ASSERT_EQ(seen.size(), size_t(MAGICK_W) * MAGICK_H * 4 * (wide ? 2 : 1));
        std::vector<unsigned char> rgba(size_t(MAGICK_W) * MAGICK_H * 4);
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<unsigned char>(wide ? png_testing::nearest_8bit(seen[2 * i] << 8 | seen[2 * i + 1])
                                                      : seen[i]);
        PngImage file;
        ASSERT_EQ(png_testing::read(datafile_test::read_file(path), file), PngRead::ok);
        for (int mode : {PCX_LOAD_ONLY, PCX_REMAP_ALL, PCX_REMAP_NOT_ZERO, PCX_REPLACE_PALETTE}) {
            SCOPED_TRACE(std::string(k.what) + ", mode " + std::to_string(mode));
            init();
            show_kind(ITEM_SPRITE);
            diskop_settings.pcx_mode = mode;
            PALETTE before;
            std::memcpy(before, edit_palette, sizeof(PALETTE));
            // A sprite unlike any import, so that each import is a step.
            set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
            clear_to_color(edited_sprite().work_bitmap(), 251);
            set_sprite_size(32, 32);
            const int steps = history_steps_back();
            click_entry("kind.png");
            EXPECT_FALSE(harness::esc_was_read()) << "no message";
            ASSERT_EQ(edited_sprite().sprite_w(), MAGICK_W);
            ASSERT_EQ(edited_sprite().sprite_h(), MAGICK_H);
            EXPECT_EQ(history_steps_back(), steps + 1) << "one step of the history";
            EXPECT_STREQ(edited_sprite().edit_name(), "kind_png");
            EXPECT_STREQ(file_name_text, "kind");
            int transparent = 0;
            for (int y = 0; y < MAGICK_H; ++y)
                for (int x = 0; x < MAGICK_W; ++x) {
                    const unsigned char* px = &rgba[(size_t(y) * MAGICK_W + x) * 4];
                    const int file_index = file.indexed ? file.indexed->line[y][x] : -1;
                    ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y), expected_index(mode, px, file_index))
                        << x << "," << y;
                    transparent += px[3] == 0;
                }
            if (k.color_type == PNG_COLOR_TYPE_PALETTE || (k.color_type & PNG_COLOR_MASK_ALPHA)) {
                EXPECT_GT(transparent, 0) << "the picture has transparent pixels";
            }
            if (mode == PCX_REPLACE_PALETTE && file.indexed) {
                for (int i = 0; i < PAL_SIZE; ++i) {
                    EXPECT_EQ(edit_palette[i].r, file.palette[i].r) << i;
                    EXPECT_EQ(edit_palette[i].b, file.palette[i].b) << i;
                    EXPECT_EQ(edit_palette[i].filler, before[i].filler) << i;
                }
                set_edit_palette(before);
            } else {
                EXPECT_EQ(std::memcmp(edit_palette, before, sizeof(PALETTE)), 0) << "the palette is unchanged";
            }
            diskop_exit();
        }
    }
}

// A picture larger than the canvas picked in the list: the size question,
// then the sprite stretched.
TEST_F(DiskopPngTest, ALargePictureIsStretchedAfterTheSizeQuestion) {
    SKIP_WITHOUT_IMAGEMAGICK();
    write_magick_png(root, MAGICK_KINDS[4], "start/wide.png", "300x100");
    init();
    show_kind(ITEM_SPRITE);
    const int steps = history_steps_back();
    harness::play(at(400, LIST_Y + 1 + 17 * index_of(ITEM_SPRITE, "wide.png") + 8) +
                  "press 1\nwait 5\nrelease\nwait 60\nkey 0x430d\nwait 20\n");  // " Stretch "
    gui::send_message(object(DISKOP_FILE_LIST), MSG_CLICK, 0);
    EXPECT_FALSE(harness::esc_was_read()) << "answered with Enter";
    EXPECT_EQ(edited_sprite().sprite_w(), 128);
    EXPECT_EQ(edited_sprite().sprite_h(), 42);
    EXPECT_EQ(history_steps_back(), steps + 1);
    EXPECT_STREQ(edited_sprite().edit_name(), "wide_png");
}

// Saved with the "Png" row chosen by a click: ImageMagick reads an 8-bit
// palette image of the sprite's size, whose colours are the sprite's through
// the palette with index 0 transparent, and the file is listed.
TEST_F(DiskopPngTest, ASpriteSavedWithThePngRowIsWhatImageMagickReads) {
    SKIP_WITHOUT_IMAGEMAGICK();
    set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    clear_to_color(edited_sprite().work_bitmap(), 250);
    set_sprite_size(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) putpixel(edited_sprite().work_bitmap(), x, y, (x * 11 + y * 3) % 256);
    init();
    show_kind(ITEM_SPRITE);
    DIALOG* const sprite_options = diskop_options_table[ITEM_SPRITE];
    gui::dialog_broadcast(sprite_options, MSG_START, 0);
    harness::play(at(227 + 8, 447 + 8) + "wait 5\npress 1\nwait 5\nrelease\nwait 5\n");
    gui::send_message(&sprite_options[gui::object_under_mouse(sprite_options)], MSG_CLICK, 0);
    ASSERT_EQ(diskop_settings.sprite_format, SPRITE_FORMAT_PNG);
    type_file_name("walk");
    diskop_save();
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    const std::string path = start + "walk.png";
    EXPECT_GE(index_of(ITEM_SPRITE, "walk.png"), 0) << "listed after the save";
    EXPECT_TRUE(magick_sees_sprite(path, edited_sprite().work_bitmap(), 23, 17, edit_palette));
}

}  // namespace
