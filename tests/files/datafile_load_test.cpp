// The editor's datafile commands: saving the bank, loading a file into the
// bank and the palette, and what the user sees when something goes wrong.
#include <string>

#include "app/main_screen.h"
#include "datafile_test_support.h"
#include "edit/bank_testing.h"
#include "files/datafile_load.h"
#include "gui/display.h"
#include "palette/palette.h"
#include "palette/palette_panel.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;

class DatafileCommands : public bank_testing::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        gui::gui_running = true;
        datafile_test::test_palette(saved_palette);
        std::memcpy(edit_palette, saved_palette, sizeof(PALETTE));
        current_color = 9;
    }

    // A bank of BALL, an empty entry and HERO, saved in the layout.
    std::string save_three(DatafileLayout layout, bool packed = false) {
        append(3, 2, 5, "BALL");
        append(0, 0, -1);
        append(70, 4, 6, "HERO");
        const std::string path = dir.file("game.dat");
        EXPECT_TRUE(write_datafile(path.c_str(), layout, packed));
        EXPECT_TRUE(gui::gui_running) << "no message";
        EXPECT_STREQ(status_text(), "");
        return path;
    }
    // Something else in the bank and the palette, to be replaced.
    void change_everything() {
        bank_clear();
        append(1, 1, 1, "OTHER");
        for (RGB& c : edit_palette) c = RGB{7, 7, 7, 7};
    }
    std::vector<std::string> bank_names() const {
        std::vector<std::string> n;
        for (SPRITE_ENTRY* e : entries()) n.push_back(e->name ? e->name : "(none)");
        return n;
    }
    bool palette_is_saved_one(bool with_filler) const {
        for (int i = 0; i < PAL_SIZE; ++i) {
            const RGB &a = edit_palette[i], &b = saved_palette[i];
            if (a.r != b.r || a.g != b.g || a.b != b.b || (with_filler && a.filler != b.filler)) return false;
        }
        return true;
    }

    PALETTE saved_palette;
    ScratchDir dir;
};

TEST_F(DatafileCommands, NumberedLayoutLoadsBackOnItsFirstSprite) {
    const std::string path = save_three(DatafileLayout::v21);
    change_everything();
    read_datafile(path.c_str());
    EXPECT_TRUE(gui::gui_running) << "no message";
    expect_consistent();
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"BALL", "HERO"}));
    EXPECT_EQ(sprite_bank.current_sprite, sprite_bank.first);
    EXPECT_EQ(sprite_bank.first->next->bitmap->w, 70);
    EXPECT_EQ(getpixel(sprite_bank.first->next->bitmap, 69, 3), 6);
    EXPECT_TRUE(palette_is_saved_one(false));
    EXPECT_EQ(std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)), 0);
    EXPECT_EQ(palette_panel_dialog[PAL_RED_SLIDER].d1, edit_palette[9].r);
    EXPECT_EQ(palette_panel_dialog[PAL_BLUE_SLIDER].d1, edit_palette[9].b);
    EXPECT_EQ(bar.d2, 1) << "scroll range of two entries";
}

TEST_F(DatafileCommands, NamedLayoutLoadsBackOnItsLastSprite) {
    const std::string path = save_three(DatafileLayout::v22, true);
    change_everything();
    read_datafile(path.c_str());
    EXPECT_TRUE(gui::gui_running);
    expect_consistent();
    EXPECT_EQ(bank_names(), (std::vector<std::string>{"BALL", "HERO"}));
    EXPECT_EQ(sprite_bank.current_sprite, sprite_bank.first->next);
    EXPECT_TRUE(palette_is_saved_one(true));
    EXPECT_EQ(palette_panel_dialog[PAL_GREEN_SLIDER].d1, edit_palette[9].g);
}

TEST_F(DatafileCommands, RefusedFilesChangeNothing) {
    change_everything();
    PALETTE copy;
    std::memcpy(copy, edit_palette, sizeof(PALETTE));
    const std::string cases[] = {dir.file("missing.dat"), dir.file("garbage.dat"), dir.file("nomagic.dat")};
    datafile_test::write_file(cases[1], memory_stream::bytes_of("ALL.\0\0\0\0"));
    datafile_test::write_file(cases[2], memory_stream::bytes_of("slh.JUNKJUNK"));
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        gui::gui_running = true;
        read_datafile(path.c_str());
        EXPECT_FALSE(gui::gui_running) << "a message was shown";
        EXPECT_EQ(bank_names(), std::vector<std::string>{"OTHER"});
        EXPECT_EQ(std::memcmp(copy, edit_palette, sizeof(PALETTE)), 0);
    }
}

TEST_F(DatafileCommands, ALoadThatStopsEarlyKeepsWhatWasRead) {
    const std::string path = save_three(DatafileLayout::v22);
    Bytes file = datafile_test::read_file(path);
    file.resize(file.size() - 10);  // HERO loses its last pixels
    datafile_test::write_file(path, file);
    change_everything();
    read_datafile(path.c_str());
    EXPECT_FALSE(gui::gui_running) << "the error was shown";
    expect_consistent();
    EXPECT_EQ(bank_names(), std::vector<std::string>{"BALL"});
    EXPECT_TRUE(palette_is_saved_one(true)) << "the palette read before the break";
    EXPECT_EQ(std::memcmp(display::shown_palette(), edit_palette, sizeof(PALETTE)), 0);
}

TEST_F(DatafileCommands, MemoryRunningOutWhileFillingTheBank) {
    const std::string path = save_three(DatafileLayout::v22);
    change_everything();
    // Allocations: the two images, then per entry its record and its name.
    fail_allocation(6);
    read_datafile(path.c_str());
    fail_allocation(0);
    EXPECT_FALSE(gui::gui_running);
    expect_consistent();
    ASSERT_EQ(sprite_bank.count, 2);
    EXPECT_STREQ(sprite_bank.first->name, "BALL");
    EXPECT_EQ(sprite_bank.first->next->name, nullptr);
    EXPECT_EQ(sprite_bank.first->next->bitmap, nullptr) << "an entry without a name stays empty";
}

TEST_F(DatafileCommands, AFailedSaveSaysSo) {
    append(2, 2, 3, "BALL");
    EXPECT_FALSE(write_datafile(dir.file("no/dir/x.dat").c_str(), DatafileLayout::v22, false));
    EXPECT_FALSE(gui::gui_running);
    EXPECT_STREQ(status_text(), "");
}

}  // namespace
