// The main screen as a whole: layout against the object table, panel switching,
// the shortcuts' reach, F12 and the status line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/main_dialog.h"
#include "app/panels.h"
#include "edit/history_actions.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "model/bank.h"
#include "model/history.h"
#include "model/sprite.h"
#include "panels/diskop_panel.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

using harness::slot;

class MainScreen : public ::testing::Test {
protected:
    void SetUp() override {
        fake_resources::install();
        harness::reset_screen(1);  // start-up clears to SLOT_BLACK's colour
        ASSERT_TRUE(create_editing_bitmaps());
        edited_sprite().set_size(32, 32);
        main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
        link_main_screen();
        status_clear();
    }
    void TearDown() override {
        bank_clear();
        destroy_editing_bitmaps();
        fake_resources::uninstall();
    }
    // Runs the main screen drawn first; the spent script ends it with Esc.
    void run_main(const std::string& script = "", bool draw_first = true) {
        harness::play(script);
        gui::gui_running = true;
        gui::run_dialog(main_dialog, -1, draw_first);
        gui::gui_running = true;
    }
};

TEST_F(MainScreen, PanelsAndWellsSitWhereTheTableSaysWithTheirBevels) {
    run_main("move 600 10");
    struct Case { const char* what; int x, y, slot; } cases[] = {
        {"editing area light edge", 0, 0, gui::SLOT_LIGHT_BLUE},
        {"editing area dark bottom edge", 100, 319, gui::SLOT_DARK_BLUE},
        {"editing area dark right edge", 483, 100, gui::SLOT_DARK_BLUE},
        {"editing area face", 49, 200, gui::SLOT_BLUE},
        {"bank button strip light edge", 485, 0, gui::SLOT_LIGHT_BLUE},
        {"bank button strip dark edge", 639, 20, gui::SLOT_DARK_BLUE},
        {"panel list face", 50, 475, gui::SLOT_BLUE},
        {"palette panel light edge", 507, 330, gui::SLOT_LIGHT_BLUE},
        {"scroll bar well inside", 620, 320 - 10, gui::SLOT_BLACK},
        {"panel area face (Tools background)", 300, 470, gui::SLOT_BLUE},
        {"panel area dark bottom edge", 300, 479, gui::SLOT_DARK_BLUE},
    };
    for (const Case& c : cases) EXPECT_EQ(getpixel(screen, c.x, c.y), slot(c.slot)) << c.what;
}

TEST_F(MainScreen, CanvasOfA32By32SpriteCoversItsImageAreaWithTheGrid) {
    clear_to_color(edited_sprite().work_bitmap(), 42);
    run_main("move 600 10");
    // The grid (palette index 3) surrounds 7 x 7 cells of colour from (58, 16) to (314, 272).
    EXPECT_EQ(getpixel(screen, 58, 16), 3);
    EXPECT_EQ(getpixel(screen, 314, 272), 3);
    EXPECT_EQ(getpixel(screen, 66, 20), 3);   // vertical grid line of the second column
    EXPECT_EQ(getpixel(screen, 59, 17), 42);  // first cell
    EXPECT_EQ(getpixel(screen, 313, 271), 42);
    EXPECT_EQ(getpixel(screen, 57, 100), slot(gui::SLOT_BLACK));  // margin
}

TEST_F(MainScreen, ChoosingAPanelRedrawsTheAreaWithThatPanel) {
    run_main("move 600 10");
    BITMAP* tools = harness::copy_screen();
    // "About" is the seventh item, rows 16 pixels apart from y 329.
    run_main("move 30 429\npress 1\nwait 20\nrelease\nwait 50\nmove 600 10\nwait 20");
    EXPECT_EQ(current_panel(), PANEL_ABOUT);
    EXPECT_GT(harness::count_differences(tools, screen), 0);
    // The About panel's picture (resource 73) sits at (124, 337).
    EXPECT_EQ(getpixel(screen, 124, 337), fake_resources::picture_color(73));
    destroy_bitmap(tools);
}

TEST_F(MainScreen, F12RedrawsEverythingUnchanged) {
    run_main("move 600 10");
    BITMAP* before = harness::copy_screen();
    run_main("move 600 10\nkey 0x3a00\nwait 20");
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

TEST_F(MainScreen, FunctionKeysOfTheMainScreenOnlyActOutsideThePanelArea) {
    run_main("move 600 10");
    rectfill(screen, 0, 0, 20, 20, 250);  // a mark that only a full redraw removes
    run_main("move 300 400\nwait 20\nkey 0x3a00\nwait 20", false);
    EXPECT_EQ(getpixel(screen, 5, 5), 250) << "F12 acted while the pointer was over a panel";
    run_main("move 300 200\nwait 20\nkey 0x3a00\nwait 20", false);
    EXPECT_NE(getpixel(screen, 5, 5), 250) << "F12 did not act over the editing area";
}

TEST_F(MainScreen, PanelKeysStillActWhileThePointerIsOverAPanel) {
    run_main("move 600 10");
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    spare_sprite().set_size(20, 32);
    run_main("move 300 400\nwait 20\nkey 0x3200\nwait 20");  // F4 over the panel area
    EXPECT_EQ(edited_sprite().sprite_w(), 20);
    run_main("move 300 400\nwait 20\nkey 0x3200\nwait 20");
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
}

// Ctrl+Z and Ctrl+Y act over the editing area and over every panel, so every
// panel's dialog (and each of the Disk Op panel's option dialogs) carries the
// history keys.
TEST_F(MainScreen, TheHistoryKeysActOnTheMainScreenAndOverEveryPanel) {
    auto has_history_keys = [](const DIALOG* d) {
        for (; d->proc; ++d)
            if (d->proc == history_keys_proc) return true;
        return false;
    };
    EXPECT_TRUE(has_history_keys(main_dialog));
    for (int kind = 0; kind < ITEM_KIND_COUNT; ++kind)
        EXPECT_TRUE(has_history_keys(diskop_options_table[kind])) << "Disk Op options " << kind;
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        SCOPED_TRACE("panel " + std::to_string(panel));
        EXPECT_TRUE(has_history_keys(panel_table[panel].dialog));
        main_dialog[MAIN_PANEL_LIST].d1 = panel;
        record_change([panel] { putpixel(edited_sprite().work_bitmap(), panel, 0, 99); });
        for (const char* place : {"move 300 400", "move 200 150"}) {
            run_main(std::string(place) + "\nwait 20\nkey 0x1a1a\nwait 20", false);
            EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), panel, 0), 0) << place << ": Ctrl+Z";
            run_main(std::string(place) + "\nwait 20\nkey 0x1919\nwait 20", false);
            EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), panel, 0), 99) << place << ": Ctrl+Y";
        }
    }
    main_dialog[MAIN_PANEL_LIST].d1 = PANEL_TOOLS;
}

TEST_F(MainScreen, ACapitalTypedWithLeftShiftOverTheCanvasGoesToTheNameAndSelectsNothing) {
    std::strcpy(edited_sprite().edit_name(), "ship");
    edited_sprite().set_selection(Selection{3, 3, 6, 6});
    // The field takes the focus when the pointer passes over it, and keeps it.
    run_main("move 150 150\nwait 50\nmove 150 297\nwait 50\nmove 150 150\nwait 50\nhold 115\nwait 30\nkey 0x1e41\nwait 60\nunhold 115\nwait 60");
    EXPECT_STREQ(edited_sprite().edit_name(), "shipa");
    EXPECT_EQ(edited_sprite().selection().x1, 3);
    EXPECT_EQ(edited_sprite().selection().y1, 3);
    EXPECT_EQ(edited_sprite().selection().x2, 6);
    EXPECT_EQ(edited_sprite().selection().y2, 6);
    std::strcpy(edited_sprite().edit_name(), "sprite_000");
}

TEST_F(MainScreen, ClearingTheStatusLineBringsTheNameFieldBack) {
    run_main("move 600 10");
    BITMAP* before = harness::copy_screen();
    status_show("x :   3  y :   5        ");
    EXPECT_STREQ(status_text(), "x :   3  y :   5        ");
    EXPECT_GT(harness::count_differences(before, screen), 0);
    status_clear();
    EXPECT_STREQ(status_text(), "");
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

// The main screen starts with no focus object: letters typed with the pointer
// over the canvas, before it ever passed over the name field, still name the
// sprite.
TEST_F(MainScreen, LettersTypedBeforeThePointerVisitedTheNameFieldNameTheSprite) {
    std::strcpy(edited_sprite().edit_name(), "ab");
    run_main("move 150 150\nwait 20\nkey 0x1071\nwait 20\nkey 0x1e61\nwait 20");
    EXPECT_STREQ(edited_sprite().edit_name(), "abqa");
}

// The status line at (60, 290)-(260, 306): a text clears what it does not
// cover of the line (a longer text before it, the name field's label and
// name under it) and draws nothing outside it, however long.
TEST_F(MainScreen, AStatusTextClearsTheRestOfTheLineAndStaysInsideIt) {
    run_main("move 600 10");
    BITMAP* drawn = harness::copy_screen();
    const std::string long_text = "Saving:" + std::string(60, 'X');
    status_show(long_text.c_str());
    const auto outside_line = [&] {
        int n = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if ((x < 60 || x > 260 || y < 290 || y > 306) && getpixel(screen, x, y) != getpixel(drawn, x, y)) ++n;
        return n;
    };
    EXPECT_EQ(outside_line(), 0) << "a long text stays inside the line";

    for (const char* text : {"Kept 1: 1 SAMP", "x"}) {
        SCOPED_TRACE(text);
        status_show(long_text.c_str());
        status_clear();  // the name field drawn again under the line
        status_show(text);
        const int end = 60 + text_length(font, text), below = 290 + text_height(font);
        int left_over = 0;
        for (int y = 290; y <= 306; ++y)
            for (int x = 60; x <= 260; ++x)
                if ((x >= end || y >= below) && getpixel(screen, x, y) != slot(gui::SLOT_BLUE)) ++left_over;
        EXPECT_EQ(left_over, 0) << "pixels of the line the text does not cover that are not the line's blue";
        EXPECT_EQ(outside_line(), 0);
    }
    destroy_bitmap(drawn);
}

// A datafile loaded at start-up says on the status line what it kept aside,
// before the main screen is first drawn: the drawing keeps that text.
TEST_F(MainScreen, AStatusShownBeforeTheFirstDrawingStaysAfterIt) {
    status_show("Kept 2: 2 SAMP");
    run_main("move 600 10");
    EXPECT_STREQ(status_text(), "Kept 2: 2 SAMP");
    BITMAP* drawn = harness::copy_screen();
    status_show("Kept 2: 2 SAMP");
    EXPECT_EQ(harness::count_differences(drawn, screen), 0) << "the text was already shown";
    status_clear();
    EXPECT_GT(harness::count_differences(drawn, screen), 0);
    destroy_bitmap(drawn);
}

TEST_F(MainScreen, EscOverAPanelEndsBothRunners) {
    harness::play("move 300 400\nwait 30\nkey 0x3b1b\nwait 30\nmove 600 10\nwait 1000");
    gui::gui_running = true;
    int ret = gui::run_dialog(main_dialog, -1, true);
    EXPECT_FALSE(gui::gui_running);
    EXPECT_EQ(ret, -1);
    gui::gui_running = true;
}

}  // namespace
