// A format of the test build alone (support/made_up_format.h), registered as
// one row of the image formats' table: the Disk Op panel lists, imports and
// saves it, and the command line imports and exports it, with no other line
// of the editor knowing it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "panels/diskop_test_support.h"
#include "support/made_up_format.h"

namespace {

using namespace diskop_testing;
using Bytes = std::vector<unsigned char>;

int stripes(int x, int y) { return (x * 7 + y * 3) % 256; }
int checks(int x, int y) { return (x + y) % 2 ? 200 : 17; }

void write_bytes(const std::string& path, const Bytes& bytes) {
    touch(path, std::string(bytes.begin(), bytes.end()));
}

class MadeUpFormatTest : public DiskopTest {
protected:
    void SetUp() override {
        made_up_format::register_format();
        DiskopTest::SetUp();
    }
    // The sprite is the picture `pixel` draws at w x h, with the format's colours.
    void expect_sprite(int w, int h, int (*pixel)(int x, int y)) {
        ASSERT_EQ(edited_sprite().sprite_w(), w);
        ASSERT_EQ(edited_sprite().sprite_h(), h);
        BITMAP* const picture = edited_sprite().work_bitmap();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(getpixel(picture, x, y), pixel(x, y)) << x << "," << y;
        for (int c = 0; c < PAL_SIZE; ++c) {
            const RGB want = made_up_format::color(c);
            ASSERT_EQ(edit_palette[c].r, want.r) << c;
            ASSERT_EQ(edit_palette[c].g, want.g) << c;
            ASSERT_EQ(edit_palette[c].b, want.b) << c;
        }
    }
};

TEST_F(MadeUpFormatTest, IsARowOfTheTableAndAChoiceOfTheSpriteFormat) {
    ASSERT_EQ(image_format_count(), 4);
    EXPECT_EQ(find_image_format(3)->word, std::string("tst"));
    diskop_settings.sprite_format = static_cast<int>(made_up_format::ID);
    apply_diskop_settings();
    EXPECT_EQ(diskop_settings.sprite_format, 3) << "within the configuration's range";
    // The list right of "Pcx" holds "Png" and every later format.
    using Items = const char* (*)(int, int*, DIALOG**);
    const DIALOG* later_list = &diskop_options_table[ITEM_SPRITE][3];
    const Items items = reinterpret_cast<Items>(later_list->dp);
    int count = 0;
    DIALOG* linked = nullptr;
    items(-1, &count, &linked);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(items(0, nullptr, nullptr), "Png");
    EXPECT_STREQ(items(1, nullptr, nullptr), "Tst");
}

TEST_F(MadeUpFormatTest, TheDiskOpListShowsItAndImportsItByItsBytes) {
    write_bytes(start + "hero.tst", made_up_format::file(12, 9, stripes));
    write_bytes(start + "named.png", made_up_format::file(5, 6, checks));  // its bytes tell what it is
    touch(start + "ball.pcx");
    touch(start + "notes.txt");
    diskop_settings.pcx_mode = PCX_REPLACE_PALETTE;
    init();
    show_kind(ITEM_SPRITE);
    EXPECT_EQ(listing(ITEM_SPRITE), (std::vector<std::string>{"../", "ball.pcx", "named.png", "hero.tst"}));

    open(ITEM_SPRITE, "hero.tst");
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    expect_sprite(12, 9, stripes);
    EXPECT_STREQ(edited_sprite().edit_name(), "hero_tst");

    open(ITEM_SPRITE, "named.png");
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    expect_sprite(5, 6, checks);
    EXPECT_STREQ(edited_sprite().edit_name(), "named_png");
}

TEST_F(MadeUpFormatTest, TheDiskOpSavesItWhenItIsTheSpriteFormat) {
    PALETTE colors;
    for (int c = 0; c < PAL_SIZE; ++c) colors[c] = made_up_format::color(c);
    set_edit_palette(colors);
    set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    clear_to_color(edited_sprite().work_bitmap(), 99);
    set_sprite_size(21, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x) putpixel(edited_sprite().work_bitmap(), x, y, stripes(x, y));
    init();
    show_kind(ITEM_SPRITE);
    diskop_settings.sprite_format = static_cast<int>(made_up_format::ID);
    type_file_name("walk");
    diskop_save();
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(datafile_test::read_file(start + "walk.tst"), made_up_format::file(21, 13, stripes));
    EXPECT_GE(index_of(ITEM_SPRITE, "walk.tst"), 0) << "listed after the save";
}

int run_cli(std::vector<std::string> words) {
    words.insert(words.begin(), "pelkin");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return run_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST_F(MadeUpFormatTest, TheCommandLineImportsAndExportsIt) {
    const std::string dir = root.path() + "/cli/";
    make_dir(dir);
    const Bytes hero = made_up_format::file(12, 9, stripes), named = made_up_format::file(5, 6, checks);
    write_bytes(dir + "hero.tst", hero);
    write_bytes(dir + "named.png", named);  // told by its bytes, whatever its name
    ASSERT_EQ(run_cli({"import", dir + "game.dat", dir + "hero.tst", dir + "named.png"}), 0);
    ASSERT_EQ(run_cli({"export", dir + "game.dat", dir + "out", "--format", "tst"}), 0);
    // The datafile took the first image's palette, which both files share:
    // each sprite comes back as the very bytes it was imported from.
    EXPECT_EQ(datafile_test::read_file(dir + "out/HERO.tst"), hero);
    EXPECT_EQ(datafile_test::read_file(dir + "out/NAMED.tst"), named);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_cli({"export", dir + "game.dat", dir + "gif", "--format", "gif"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--format takes tst, png, pcx or pbm, not \"gif\""),
              std::string::npos);
    touch(dir + "notes.gif", "plain text");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_cli({"import", dir + "game.dat", dir + "notes.gif"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("notes.gif: not a TST, PNG, PCX or PBM image"),
              std::string::npos);
}

}  // namespace
