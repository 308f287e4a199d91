// Palette files through the Disk Op panel as a user meets them: the six
// written formats chosen by a click in the palette options' two columns,
// each saved, listed, picked in the list and read back exact; the raw "Pal"
// file as it always was beside "Jasc" on the same extension; GIMP and RIFF
// files named .pal and short files loaded, the status line saying how many
// colours they gave; malformed files listed and refused with their reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/palette_codec.h"
#include "codec/palette_formats.h"
#include "files/sprite_files_testing.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"
#include "panels/diskop_test_support.h"
#include "shell/status_line.h"
#include "support/fake_resources.h"

namespace {

using namespace diskop_testing;
using datafile_test::Bytes;

// Where each row's radio button stands: the left column's three rows, then
// the right column's.
struct RowPlace {
    const char* caption;
    int x, y;
};
const RowPlace ROWS[] = {{"Pal", 155, 431}, {"Jasc", 155, 447}, {"Gpl", 155, 463},
                         {"Hex", 227, 431}, {"Act", 227, 447}, {"Png", 227, 463}};

class DiskopPaletteTest : public DiskopTest {
protected:
    void SetUp() override {
        DiskopTest::SetUp();
        gui::gui_running = true;
        options = diskop_options_table[ITEM_PALETTE];
    }
    void show_options() {
        show_kind(ITEM_PALETTE);
        gui::dialog_broadcast(options, MSG_START, 0);
        gui::dialog_broadcast(options, MSG_DRAW, 0);
    }
    void click_row(int row) {
        harness::play(click_at(ROWS[row].x + 8, ROWS[row].y + 8));
        const int under = gui::object_under_mouse(options);
        ASSERT_GE(under, 0);
        gui::send_message(&options[under], MSG_CLICK, 0);
    }
    // Which rows show their radio button on.
    std::vector<bool> rows_on() const {
        std::vector<bool> on;
        for (const RowPlace& r : ROWS)
            on.push_back(getpixel(screen, r.x, r.y) == fake_resources::picture_color(RES_RADIO_ON));
        return on;
    }
    // Picks a file of the Palette list, over no unsaved palette.
    void load_listed(const std::string& name) {
        rescan_dir_list(ITEM_PALETTE);
        unsaved_changes.palette = false;
        open(ITEM_PALETTE, name);
    }
    DIALOG* options = nullptr;
};

// Every 6-bit value in every component, no two entries alike.
void set_varied_palette() {
    PALETTE p;
    for (int i = 0; i < PAL_SIZE; ++i)
        p[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>((i * 7 + i / 64) % 64),
                   static_cast<unsigned char>(63 - (i * 5) % 64), 0};
    set_edit_palette(p);
}

void set_flat_palette(unsigned char v) {
    PALETTE p;
    for (RGB& c : p) c = RGB{v, v, v, 0};
    set_edit_palette(p);
}

TEST_F(DiskopPaletteTest, TheSixFormatsStandInTwoColumnsAndOneRowIsChosen) {
    init();
    show_options();
    const std::vector<bool> pal_only = {true, false, false, false, false, false};
    EXPECT_EQ(rows_on(), pal_only) << "Pal at first";
    const DIALOG* lists[] = {&options[2], &options[3]};
    std::vector<std::string> captions;
    for (const DIALOG* list : lists) {
        const auto items = reinterpret_cast<gui::RadioItems>(list->dp);
        for (int i = 0; i < list->d2; ++i) {
            int count = 0;
            DIALOG* linked = nullptr;
            captions.push_back(items(i, &count, &linked));
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Pal", "Jasc", "Gpl", "Hex", "Act", "Png"}));
    for (int row : {4, 1, 5, 2, 3, 0}) {
        SCOPED_TRACE(ROWS[row].caption);
        click_row(row);
        EXPECT_STREQ(chosen_palette_format().caption, ROWS[row].caption);
        std::vector<bool> expected(6, false);
        expected[row] = true;
        EXPECT_EQ(rows_on(), expected) << "one row chosen in both columns";
    }
    for (const RowPlace& r : ROWS)
        EXPECT_LE(r.x + 64, DISKOP_OPTIONS_X + DISKOP_OPTIONS_W) << r.caption << " within the options";
}

TEST_F(DiskopPaletteTest, EachFormatSavedByItsRowIsListedAndReadsBackExact) {
    init();
    show_options();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(ROWS[row].caption);
        click_row(row);
        set_varied_palette();
        PALETTE saved;
        std::copy(edit_palette, edit_palette + PAL_SIZE, saved);
        const std::string base = std::string("warm_") + ROWS[row].caption;
        type_file_name(base.c_str());
        diskop_save();
        const std::string name = base + "." + chosen_palette_format().extensions.front();
        ASSERT_GE(index_of(ITEM_PALETTE, name), 0) << "listed after the save";
        set_flat_palette(20);
        load_listed(name);
        for (int i = 0; i < PAL_SIZE; ++i)
            ASSERT_TRUE(edit_palette[i].r == saved[i].r && edit_palette[i].g == saved[i].g &&
                        edit_palette[i].b == saved[i].b)
                << "entry " << i;
        EXPECT_STREQ(status_text(), "256 of 256 colours read");
        EXPECT_TRUE(status_fits(status_text()));
    }
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
    // "Pal" and "Jasc" share .pal: the raw file is today's 768 bytes.
    set_varied_palette();
    Bytes raw(PALETTE_FILE_SIZE);
    encode_palette(edit_palette, raw.data());
    EXPECT_EQ(datafile_test::read_file(start + "warm_Pal.pal"), raw);
    const Bytes jasc = datafile_test::read_file(start + "warm_Jasc.pal");
    EXPECT_EQ(std::string(jasc.begin(), jasc.begin() + 8), "JASC-PAL");
}

TEST_F(DiskopPaletteTest, GimpAndRiffFilesNamedPalAndShortFilesKeepTheOtherEntries) {
    std::string gimp = "GIMP Palette\nName: warm\n#\n";
    std::string hex;
    for (int i = 0; i < 16; ++i) {
        gimp += std::to_string(i * 16) + " 0 255\tc\n";
        char line[8];
        std::snprintf(line, sizeof line, "%02x00ff\n", i * 16);
        hex += line;
    }
    Bytes riff = {'R', 'I', 'F', 'F', 28, 0, 0, 0, 'P', 'A', 'L', ' ', 'd', 'a', 't', 'a', 20, 0, 0, 0, 0, 3, 4, 0};
    for (int i = 0; i < 4; ++i) riff.insert(riff.end(), {static_cast<unsigned char>(i * 16), 0, 255, 0});
    touch(start + "gimp.pal", gimp);
    touch(start + "riff.pal", std::string(riff.begin(), riff.end()));
    touch(start + "list.hex", hex);
    init();
    const struct {
        const char* name;
        int count;
        const char* status;
    } cases[] = {{"gimp.pal", 16, "16 of 256 colours read"},
                 {"riff.pal", 4, "4 of 256 colours read"},
                 {"list.hex", 16, "16 of 256 colours read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show_kind(ITEM_PALETTE);
        set_flat_palette(33);
        load_listed(c.name);
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(edit_palette[i].r == i * 4 && edit_palette[i].g == 0 && edit_palette[i].b == 63) << i;
        for (int i = c.count; i < PAL_SIZE; ++i)
            ASSERT_TRUE(edit_palette[i].r == 33 && edit_palette[i].g == 33 && edit_palette[i].b == 33) << i;
        EXPECT_STREQ(status_text(), c.status);
    }
    EXPECT_FALSE(harness::esc_was_read()) << "no message";
}

TEST_F(DiskopPaletteTest, AMalformedFileIsRefusedWithItsReasonAndThePaletteKept) {
    touch(start + "cut.pal", "JASC-PAL\r\n0100\r\n16\r\n1 2 3\r\n");
    touch(start + "wave.pal", std::string("RIFF\4\0\0\0WAVE", 12));
    init();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"cut.pal", "it ends after 1 of its 16 colours"},
                 {"wave.pal", "a RIFF file of kind \"WAVE\", not a palette (\"PAL \")"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_flat_palette(33);
        rescan_dir_list(ITEM_PALETTE);
        EXPECT_GE(index_of(ITEM_PALETTE, c.name), 0) << "listed, to be picked";
        const std::string path = start + c.name;
        EXPECT_EQ(sprite_files_testing::message_shown([&] { load_palette_file(path.c_str()); }, c.reason),
                  gui::MESSAGE_BAD_PALETTE_FILE);
        for (const RGB& e : edit_palette) ASSERT_TRUE(e.r == 33 && e.g == 33 && e.b == 33);
    }
}

}  // namespace
