// Raw palette files: 768 bytes of 6-bit components, saved and loaded back,
// files of other sizes refused, 8-bit files scaled, and failed saves.
#include <string>
#include <vector>

#include "codec/palette_codec.h"
#include "files/sprite_files_testing.h"
#include "gui/colors.h"
#include "palette/readable_slots.h"

namespace {

using namespace sprite_files_testing;

class PaletteFiles : public SpriteFileTest {
protected:
    std::string put(const Bytes& bytes, const char* name = "in.pal") {
        const std::string path = dir.file(name);
        datafile_test::write_file(path, bytes);
        return path;
    }
    // Components of the palette test_palette gives, in file order.
    static Bytes test_palette_bytes() {
        PALETTE p;
        datafile_test::test_palette(p);
        Bytes b;
        for (const RGB& c : p) b.insert(b.end(), {c.r, c.g, c.b});
        return b;
    }
    static void fill(unsigned char value, unsigned char filler) {
        for (RGB& c : edit_palette) c = RGB{value, value, value, filler};
    }
};

TEST_F(PaletteFiles, SavedFileHoldsTheComponentsInIndexOrder) {
    const std::string path = dir.file("p.pal");
    save_palette_file(path.c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    EXPECT_EQ(datafile_test::read_file(path), test_palette_bytes());
    EXPECT_EQ(entries_in(dir), 1) << "no temporary file left";
}

TEST_F(PaletteFiles, LoadingBringsBackTheColorsAndLeavesTheRestAlone) {
    const std::string path = dir.file("p.pal");
    save_palette_file(path.c_str());
    PALETTE saved;
    std::memcpy(saved, edit_palette, sizeof(PALETTE));
    fill(5, 33);
    gui::gui_colors[gui::SLOT_WHITE] = 200;  // slots chosen for some other palette
    make_sprite(16, 16, 3);
    BitmapPtr sprite = sprite_copy();

    load_palette_file(path.c_str());
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(edit_palette[i].r, saved[i].r) << i;
        EXPECT_EQ(edit_palette[i].g, saved[i].g) << i;
        EXPECT_EQ(edit_palette[i].b, saved[i].b) << i;
        EXPECT_EQ(edit_palette[i].filler, 33) << "filler of " << i << " untouched";
    }
    EXPECT_EQ(std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)), 0) << "applied at once";
    EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, edit_palette[current_color].r);
    EXPECT_EQ(palette_panel_dialog[PAL_GREEN_SLIDER].d1, edit_palette[current_color].g);
    EXPECT_EQ(palette_panel_dialog[PAL_BLUE_SLIDER].d1, edit_palette[current_color].b);
    const SlotChoice matched = choose_readable_slots(edit_palette);
    EXPECT_EQ(std::vector<int>(gui::gui_colors, gui::gui_colors + gui::SLOT_COUNT),
              std::vector<int>(matched.slots, matched.slots + gui::SLOT_COUNT))
        << "the interface colours are matched to the palette loaded";
    EXPECT_TRUE(datafile_test::same_pixels(sprite_copy().get(), sprite.get())) << "pixels keep their values";
}

TEST_F(PaletteFiles, FilesOfAnyOtherSizeAreRefused) {
    const Bytes good = test_palette_bytes();
    Bytes longer = good;
    longer.push_back(0);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    } const cases[] = {
        {"767 bytes", Bytes(good.begin(), good.end() - 1), "a palette file has 768 bytes, not 767"},
        {"769 bytes", longer, "a palette file has 768 bytes, not 769"},
        {"empty", {}, "a palette file has 768 bytes, not 0"},
    };
    fill(9, 1);
    display::set_palette(edit_palette);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = put(c.bytes);
        const EditorSnapshot before;
        EXPECT_EQ(message_shown([&] { load_palette_file(path.c_str()); }, c.reason), gui::MESSAGE_BAD_PALETTE_FILE);
        before.expect_unchanged();
    }
    const EditorSnapshot before;
    EXPECT_EQ(message_shown([&] { load_palette_file(dir.file("missing.pal").c_str()); }, "no such file"),
              gui::MESSAGE_BAD_PALETTE_FILE);
    EXPECT_EQ(message_shown([&] { load_palette_file(dir.path().c_str()); }, "is a folder"),
              gui::MESSAGE_BAD_PALETTE_FILE);
    before.expect_unchanged();
}

// Other programs write the same 768 bytes with 8-bit components: a component
// above 63 tells such a file, and every component is scaled to 6 bits.
TEST_F(PaletteFiles, EightBitComponentsAreScaledDown) {
    Bytes eight(PALETTE_FILE_SIZE);
    for (int i = 0; i < PALETTE_FILE_SIZE; ++i) eight[i] = static_cast<unsigned char>((i * 7) % 256);
    eight[5] = 255;
    load_palette_file(put(eight).c_str());
    EXPECT_FALSE(harness::esc_was_read());
    for (int i = 0; i < PAL_SIZE; ++i) {
        EXPECT_EQ(edit_palette[i].r, eight[3 * i] / 4) << i;
        EXPECT_EQ(edit_palette[i].g, eight[3 * i + 1] / 4) << i;
        EXPECT_EQ(edit_palette[i].b, eight[3 * i + 2] / 4) << i;
    }
    // 63 is still a 6-bit file: taken as it is.
    Bytes six(PALETTE_FILE_SIZE, 63);
    six[0] = 1;
    load_palette_file(put(six).c_str());
    EXPECT_EQ(edit_palette[0].r, 1);
    EXPECT_EQ(edit_palette[255].b, 63);
}

TEST_F(PaletteFiles, FailedSaveKeepsTheOldFileAndSaysSo) {
    expect_directory_target_refused(dir, save_palette_file);
    expect_read_only_directory_keeps_old_file(dir, save_palette_file);
    expect_write_error_keeps_old_file(dir, save_palette_file);
}

}  // namespace
