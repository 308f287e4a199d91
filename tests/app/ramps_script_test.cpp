// The ramps as a user reaches them on the main screen, driven by scripted
// input through the real dialogs: Ctrl+R's pop-up making a ramp from the two
// drawing colours and deleting the chosen one, and Spread making one with
// its colours, each taken back by Ctrl+Z and brought again by Ctrl+Y.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "model/bank.h"
#include "model/document_history.h"
#include "model/history.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "model/ramps.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "panels/ramp_popup.h"
#include "palette/palette_grid.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

constexpr int CTRL_R = KEY_R << 8 | 18, CTRL_Y = KEY_Y << 8 | 25, CTRL_Z = KEY_Z << 8 | 26;
constexpr int SPREAD_X = 464, SPREAD_Y = 356;  // the Palette panel's Spread button

std::string click(int x, int y, int button = 1) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 40\npress " + std::to_string(button) +
           "\nwait 60\nrelease\nwait 60\n";
}
std::string key(int code) {
    char text[32];
    std::snprintf(text, sizeof text, "wait 20\nkey 0x%04x\nwait 40\n", code);
    return text;
}
const std::string AWAY = "move 400 300\nwait 40\n";

// The centre of a pop-up object, where the pop-up stands on the screen.
std::string click_popup(int object) {
    const DIALOG& d = ramp_popup_dialog[object];
    return click(d.x + d.w / 2, d.y + d.h / 2);
}
std::string click_popup_row(int row) {
    const DIALOG& d = ramp_popup_dialog[RAMP_POPUP_LIST];
    return click(d.x + d.w / 2, d.y + RAMP_POPUP_LIST_INSET + row * RAMP_POPUP_ROW_HEIGHT + 4);
}
std::string grid_cell(int index) {
    return click(GRID_X + GRID_CELL * (index / 16) + 4, GRID_Y + GRID_CELL * (index % 16) + 4);
}

std::vector<std::vector<int>> ramp_lists() {
    std::vector<std::vector<int>> out;
    for (const Ramp& r : ramps.list) out.emplace_back(r.entries.begin(), r.entries.end());
    return out;
}

class RampsScript : public ::testing::Test {
protected:
    void SetUp() override {
        fake_resources::install();
        harness::reset_screen(1);
        model_testing::reset_model();
        ramps = RampSet();
        ramp_chosen = -1;
        for (int i = 0; i < PAL_SIZE; ++i)
            edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 4), 7, 0};
        display::set_palette(edit_palette);
        current_color = 100;
        second_color = 96;
        main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
        link_main_screen();
        status_clear();
        gui::centre_dialog_on_screen(ramp_popup_dialog);
        run_main(AWAY);
        reset_unsaved_changes();
    }
    void TearDown() override {
        main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
        ramps = RampSet();
        bank_clear();
        history_clear();
        destroy_editing_bitmaps();
        fake_resources::uninstall();
    }
    static void run_main(const std::string& script) {
        harness::play(script + AWAY);
        gui::gui_running = true;
        gui::run_dialog(main_dialog, -1, true);
        gui::gui_running = true;
    }
};

using Lists = std::vector<std::vector<int>>;

TEST_F(RampsScript, ThePopUpMakesARampFromTheTwoColoursAndCtrlZTakesItBack) {
    run_main(key(CTRL_R) + click_popup(RAMP_POPUP_NEW) + click_popup(RAMP_POPUP_CLOSE));
    EXPECT_EQ(ramp_lists(), (Lists{{100, 99, 98, 97, 96}})) << "from the left colour to the right one";
    EXPECT_TRUE(unsaved_changes.bank) << "the bank's datafile keeps the ramps";
    run_main(key(CTRL_Z));
    EXPECT_TRUE(ramps.list.empty());
    run_main(key(CTRL_Y));
    EXPECT_EQ(ramp_lists(), (Lists{{100, 99, 98, 97, 96}}));
    // Undo inside the pop-up too, and the same ramp again is refused there
    // with a box, which Esc answers.
    run_main(key(CTRL_R) + key(CTRL_Z) + click_popup(RAMP_POPUP_CLOSE));
    EXPECT_TRUE(ramps.list.empty());
    run_main(key(CTRL_R) + click_popup(RAMP_POPUP_NEW) + click_popup(RAMP_POPUP_NEW) + key(KEY_ESC << 8 | 27) +
             click_popup(RAMP_POPUP_CLOSE));
    EXPECT_EQ(ramp_lists(), (Lists{{100, 99, 98, 97, 96}})) << "no twin";
    EXPECT_EQ(document_steps_back(), 1);
}

TEST_F(RampsScript, ThePopUpDeletesTheChosenRampAndCtrlZBringsItBackInItsPlace) {
    ramps.list = {Ramp{{1, 2, 3}}, Ramp{{10, 11}}, Ramp{{20, 21, 22}}};
    run_main(key(CTRL_R) + click_popup_row(1) + click_popup(RAMP_POPUP_DELETE) + click_popup(RAMP_POPUP_CLOSE));
    EXPECT_EQ(ramp_lists(), (Lists{{1, 2, 3}, {20, 21, 22}}));
    EXPECT_TRUE(unsaved_changes.bank);
    run_main(key(CTRL_Z));
    EXPECT_EQ(ramp_lists(), (Lists{{1, 2, 3}, {10, 11}, {20, 21, 22}}));
    run_main(key(CTRL_Y));
    EXPECT_EQ(ramp_lists(), (Lists{{1, 2, 3}, {20, 21, 22}}));
}

// Spread from the current colour to a picked one: the colours and the ramp
// from the lower index to the higher are one step.
TEST_F(RampsScript, SpreadMakesARampInTheStepOfItsColours) {
    main_dialog[MAIN_PANEL_LIST].d1 = PANEL_PALETTE;
    run_main("");
    std::vector<RGB> before(edit_palette, edit_palette + PAL_SIZE);
    edit_palette[104] = RGB{63, 63, 63, 0};
    display::set_palette(edit_palette);
    before[104] = edit_palette[104];
    run_main(click(SPREAD_X, SPREAD_Y) + grid_cell(104));
    EXPECT_EQ(ramp_lists(), (Lists{{100, 101, 102, 103, 104}}));
    const RGB spread = edit_palette[102];
    EXPECT_FALSE(spread.r == before[102].r && spread.g == before[102].g) << "the colours were spread";
    run_main(click(SPREAD_X, SPREAD_Y) + grid_cell(104));
    EXPECT_EQ(ramps.list.size(), 1u) << "the same range again replaces its ramp";
    EXPECT_EQ(document_steps_back(), 1) << "and, its colours spread already, changed nothing";

    run_main(key(CTRL_Z));
    EXPECT_TRUE(ramps.list.empty());
    for (int i = 0; i < PAL_SIZE; ++i)
        ASSERT_TRUE(edit_palette[i].r == before[i].r && edit_palette[i].g == before[i].g &&
                    edit_palette[i].b == before[i].b)
            << "entry " << i;
    run_main(key(CTRL_Y));
    EXPECT_EQ(ramp_lists(), (Lists{{100, 101, 102, 103, 104}}));
    EXPECT_EQ(edit_palette[102].r, spread.r);
}

}  // namespace
