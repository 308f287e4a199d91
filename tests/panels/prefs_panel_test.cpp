// The Prefs panel driven by clicks: its layout, the check boxes and the
// settings behind them, the grid rows (Custom through colour picking, and a
// cancelled pick), F2's redraw of the grid list, the font rows and what they
// redraw, and "Square pixels" redrawing the canvas.
#include <gtest/gtest.h>

#include <string>

#include "edit/canvas.h"
#include "edit/onion_skin.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "model/sprite.h"
#include "palette/palette_grid.h"
#include "panels/prefs_test_support.h"
#include "support/fake_resources.h"

namespace {

using fake_resources::picture_color;

// A colour nothing in these tests draws: what is still there was not redrawn.
constexpr int UNTOUCHED = 250;
// The sprite's colour, apart from every slot and grid colour used here.
constexpr int SPRITE_COLOR = 50;

constexpr int GRID_LIST_X = 409, GRID_LIST_Y = 329;
constexpr int FONT_LIST_X = 409, FONT_LIST_Y = 429;
constexpr int ROW_HEIGHT = 16;
// The 32 x 32 sprite's image starts at (58, 16) on the canvas.
constexpr int IMAGE_X = 58, IMAGE_Y = 16;

using harness::slot;
int pixel(int x, int y) { return getpixel(screen, x, y); }

std::string click_at(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\npress 1\nwait 5\nrelease\nwait 5\n";
}
std::string click_object(int index) {
    const DIALOG& d = prefs_panel_dialog[index];
    return click_at(d.x + 8, d.y + 8);
}
std::string click_grid_row(int row) { return click_at(GRID_LIST_X + 8, GRID_LIST_Y + ROW_HEIGHT * row + 8); }
std::string click_font_row(int row) { return click_at(FONT_LIST_X + 8, FONT_LIST_Y + ROW_HEIGHT * row + 8); }
std::string click_palette_cell(int entry) {
    return click_at(GRID_X + GRID_CELL * (entry / 16) + 4, GRID_Y + GRID_CELL * (entry % 16) + 4);
}
// Clicking "Custom", then giving the list its retrace before the picking
// begins, so that what follows reaches the picking.
std::string click_custom() { return click_grid_row(GRID_ROW_CUSTOM) + "wait 50\n"; }
std::string hold_esc() { return "hold " + std::to_string(KEY_ESC) + "\nwait 50\n"; }

// The radio picture drawn at a row of a list.
int row_picture(int list_x, int list_y, int row) { return pixel(list_x, list_y + ROW_HEIGHT * row); }

class PrefsPanelTest : public prefs_testing::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        clear_to_color(edited_sprite().work_bitmap(), SPRITE_COLOR);
        show_panel();
    }
    void show_panel() {
        gui::dialog_broadcast(prefs_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(prefs_panel_dialog, MSG_DRAW, 0);
    }
    // Runs the panel's dialog until the spent script ends it with Esc.
    void run_panel(const std::string& script) {
        harness::play(script);
        gui::gui_running = true;
        gui::run_dialog(prefs_panel_dialog, -1, false);
        gui::gui_running = true;
    }
    void expect_grid_list_on(int row) {
        for (int r = 0; r < GRID_ROW_COUNT; ++r)
            EXPECT_EQ(row_picture(GRID_LIST_X, GRID_LIST_Y, r), picture_color(r == row ? RES_RADIO_ON : RES_RADIO_OFF))
                << "row " << r;
    }
    // Whether a 4 x 6 block bar of `chars` characters is drawn in white from (x, y).
    static bool block_text_at(int x, int y, int chars) {
        for (int py = y; py < y + bank_testing::BLOCK_H; ++py)
            for (int px = x; px < x + chars * bank_testing::BLOCK_W; ++px)
                if (pixel(px, py) != slot(gui::SLOT_WHITE)) return false;
        return pixel(x + chars * bank_testing::BLOCK_W, y) != slot(gui::SLOT_WHITE);
    }
};

// ---- layout ---------------------------------------------------------------------------------

TEST_F(PrefsPanelTest, DrawnAsTheLayoutSaysWithTheStartingStates) {
    const struct { int x, y, picture; } pictures[] = {
        {124, 332, RES_CHECK_OFF}, {124, 372, RES_CHECK_OFF}, {124, 412, RES_CHECK_ON},
        {124, 452, RES_CHECK_ON},  {362, 394, RES_CHECK_ON},
        {FONT_LIST_X, FONT_LIST_Y, RES_RADIO_ON}, {FONT_LIST_X, FONT_LIST_Y + 16, RES_RADIO_OFF},
        {FONT_LIST_X, FONT_LIST_Y + 32, RES_RADIO_OFF},
    };
    for (const auto& p : pictures)
        EXPECT_EQ(pixel(p.x, p.y), picture_color(p.picture)) << p.x << ", " << p.y;
    expect_grid_list_on(GRID_ROW_GRAY);
    const struct { const char* what; int x, y; bool black; } shadows[] = {
        {"TC pbm panel, right", 348, 330, true},  {"TC pbm panel, below", 200, 360, true},
        {"save panel, right", 348, 450, true},    {"grid panel, below", 400, 420, true},
        {"grid panel, no right", 506, 330, false}, {"font panel, no right", 506, 450, false},
    };
    for (const auto& s : shadows) EXPECT_EQ(pixel(s.x, s.y) == slot(gui::SLOT_BLACK), s.black) << s.what;
    EXPECT_EQ(pixel(300, 345), slot(gui::SLOT_BLUE));
}

// ---- check boxes ----------------------------------------------------------------------------

struct BoxCase {
    int object;
    bool EditorSettings::*setting;
};
const BoxCase BOXES[] = {
    {PREFS_TC_PBM_BOX, &EditorSettings::tc_pbm},
    {PREFS_PLAY_ANIM_BOX, &EditorSettings::play_anim_in_grid},
    {PREFS_MASKED_BOX, &EditorSettings::masked_boxes},
    {PREFS_SAVE_PREFS_BOX, &EditorSettings::save_prefs},
    {PREFS_SQUARE_PIXELS_BOX, &EditorSettings::square_pixels},
};

TEST_F(PrefsPanelTest, EachCheckBoxTurnsItsSettingOverAndBack) {
    for (const BoxCase& b : BOXES) {
        const DIALOG& d = prefs_panel_dialog[b.object];
        const bool before = settings.*b.setting;
        for (bool expected : {!before, before}) {
            run_panel(click_object(b.object));
            EXPECT_EQ(settings.*b.setting, expected) << b.object;
            EXPECT_EQ(pixel(d.x, d.y), picture_color(expected ? RES_CHECK_ON : RES_CHECK_OFF)) << b.object;
        }
    }
}

TEST_F(PrefsPanelTest, CheckBoxesShowSettingsChangedElsewhere) {
    for (const BoxCase& b : BOXES) settings.*b.setting = !(settings.*b.setting);
    gui::dialog_broadcast(prefs_panel_dialog, MSG_DRAW, 0);
    for (const BoxCase& b : BOXES) {
        const DIALOG& d = prefs_panel_dialog[b.object];
        EXPECT_EQ(pixel(d.x, d.y), picture_color(settings.*b.setting ? RES_CHECK_ON : RES_CHECK_OFF)) << b.object;
    }
}

TEST_F(PrefsPanelTest, TcPbmNamesTheSpriteFormatRow) {
    EXPECT_STREQ(pbm_format_caption(), "Xlib pbm (djgpp)");
    run_panel(click_object(PREFS_TC_PBM_BOX));
    EXPECT_STREQ(pbm_format_caption(), "Xlib pbm (tc)");
    run_panel(click_object(PREFS_TC_PBM_BOX));
    EXPECT_STREQ(pbm_format_caption(), "Xlib pbm (djgpp)");
}

// ---- grid ---------------------------------------------------------------------------------

TEST_F(PrefsPanelTest, GridRowsSetTheGridAndRedrawTheCanvas) {
    settings.grid_value = 200;
    settings.grid_row = GRID_ROW_CUSTOM;
    prefs_follow_grid_row();
    const int black = slot(gui::SLOT_BLACK), grey = slot(gui::SLOT_GREY);
    const struct { int row, value; } steps[] = {
        {GRID_ROW_BLACK, black}, {GRID_ROW_GRAY, grey}, {GRID_ROW_NO_GRID, 256 + grey}, {GRID_ROW_BLACK, black},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        putpixel(screen, IMAGE_X, IMAGE_Y, UNTOUCHED);
        putpixel(screen, IMAGE_X - 1, IMAGE_Y - 1, UNTOUCHED);
        run_panel(click_grid_row(s.row));
        EXPECT_EQ(settings.grid_value, s.value);
        EXPECT_EQ(settings.grid_row, s.row);
        EXPECT_EQ(prefs_remembered_grid_row(), s.row);
        expect_grid_list_on(s.row);
        if (s.value < 256) {
            EXPECT_EQ(pixel(IMAGE_X, IMAGE_Y), s.value) << "grid line";
        } else {
            EXPECT_EQ(pixel(IMAGE_X, IMAGE_Y), SPRITE_COLOR) << "no grid line";
            EXPECT_EQ(pixel(IMAGE_X - 1, IMAGE_Y - 1), s.value - 256) << "border in the grid's colour";
        }
    }
}

TEST_F(PrefsPanelTest, CustomTakesThePickedColor) {
    run_panel(click_custom() + click_palette_cell(123));
    EXPECT_EQ(settings.grid_value, 123);
    EXPECT_EQ(settings.grid_row, GRID_ROW_CUSTOM);
    EXPECT_EQ(prefs_remembered_grid_row(), GRID_ROW_CUSTOM);
    EXPECT_EQ(pixel(IMAGE_X, IMAGE_Y), 123);
    expect_grid_list_on(GRID_ROW_CUSTOM);
}

struct Cancel {
    const char* how;
    std::string script;
};

TEST_F(PrefsPanelTest, ACancelledCustomPutsTheListBackAndChangesNothing) {
    const Cancel cancels[] = {
        {"Esc", hold_esc()},
        {"released over nothing", click_at(300, 470)},
    };
    for (const Cancel& c : cancels) {
        SCOPED_TRACE(c.how);
        run_panel(click_grid_row(GRID_ROW_BLACK));
        const int value = settings.grid_value;
        run_panel(click_custom() + c.script);
        EXPECT_EQ(settings.grid_value, value);
        EXPECT_EQ(settings.grid_row, GRID_ROW_BLACK);
        EXPECT_EQ(prefs_remembered_grid_row(), GRID_ROW_BLACK);
        expect_grid_list_on(GRID_ROW_BLACK);
        run_panel(click_grid_row(GRID_ROW_GRAY));
    }
}

TEST_F(PrefsPanelTest, ACancelledCustomAfterF2ComesBackToNoGrid) {
    run_panel(click_grid_row(GRID_ROW_BLACK));
    grid_toggle();
    ASSERT_EQ(settings.grid_row, GRID_ROW_NO_GRID);
    const int value = settings.grid_value;
    run_panel(click_custom() + hold_esc());
    EXPECT_EQ(settings.grid_value, value);
    EXPECT_EQ(settings.grid_row, GRID_ROW_NO_GRID) << "the list must not claim a grid colour while the grid is off";
    expect_grid_list_on(GRID_ROW_NO_GRID);
}

TEST_F(PrefsPanelTest, F2RedrawsTheGridListOnlyWhileThePanelShows) {
    for (int panel : {PANEL_PREFS, PANEL_TOOLS}) {
        SCOPED_TRACE(panel);
        panel_list.d1 = panel;
        settings.grid_value = 5;
        rectfill(screen, GRID_LIST_X, GRID_LIST_Y, GRID_LIST_X + 15, GRID_LIST_Y + 63, UNTOUCHED);
        grid_toggle();
        EXPECT_EQ(settings.grid_row, GRID_ROW_NO_GRID);
        EXPECT_EQ(prefs_remembered_grid_row(), GRID_ROW_NO_GRID);
        const int shown = row_picture(GRID_LIST_X, GRID_LIST_Y, GRID_ROW_NO_GRID);
        EXPECT_EQ(shown, panel == PANEL_PREFS ? picture_color(RES_RADIO_ON) : UNTOUCHED);
    }
}

// ---- font ---------------------------------------------------------------------------------

TEST_F(PrefsPanelTest, FontRowsChooseTheFontAndRedrawInIt) {
    gui::send_message(&main_dialog[MAIN_PANEL_LIST], MSG_START, 0);
    const struct { int row; FONT* font; int index; } steps[] = {
        {FONT_ROW_OLD, bank_testing::block_font(), RES_FONT_OLD},
        {FONT_ROW_FUNNY, prefs_testing::funny_font(), RES_FONT_FUNNY},
        {FONT_ROW_DEFAULT, default_font, RES_FONT_DEFAULT},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        run_panel(click_font_row(s.row));
        EXPECT_EQ(font, s.font);
        EXPECT_EQ(font_index, s.index);
        EXPECT_EQ(prefs_font_row(), s.row);
        const DIALOG& save_box = prefs_panel_dialog[PREFS_SAVE_PREFS_BOX];
        EXPECT_EQ(save_box.w, text_length(s.font, "Save prefs when exiting") + 20) << "a click must find the box";
    }
    // Once more in the block font: every text the action redraws shows in it.
    clear_to_color(screen, 0);
    run_panel(click_font_row(FONT_ROW_OLD));
    EXPECT_TRUE(block_text_at(144, 413, 12)) << "the panel's \"Masked boxes\"";
    EXPECT_TRUE(block_text_at(60, 290, 7)) << "the name field's \"Sprite:\"";
    EXPECT_TRUE(block_text_at(26, 329, 5)) << "the panel list's \"Tools\"";
}

// ---- square pixels --------------------------------------------------------------------------

TEST_F(PrefsPanelTest, SquarePixelsRedrawsTheCanvasOnlyWhenTheSidesDiffer) {
    const struct { int w, h; bool redrawn; } cases[] = {{100, 50, true}, {32, 32, false}, {50, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        edited_sprite().set_size(c.w, c.h);
        for (int twice = 0; twice < 2; ++twice) {
            const bool before = settings.square_pixels;
            putpixel(screen, 150, 140, UNTOUCHED);
            run_panel(click_object(PREFS_SQUARE_PIXELS_BOX));
            EXPECT_NE(settings.square_pixels, before);
            EXPECT_EQ(pixel(150, 140) != UNTOUCHED, c.redrawn);
        }
    }
}

// ---- onion skin -----------------------------------------------------------------------------

bool overlap(const DIALOG& a, const DIALOG& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The skin's objects come after every earlier one, each inside a row of
// check boxes and clear of every other object, in each of the three fonts.
TEST_F(PrefsPanelTest, TheOnionSkinsObjectsFitBesideTheRowsCaptions) {
    const struct { int object, row_panel; } onion[] = {
        {PREFS_ONION_BOX, 0}, {PREFS_ONION_COLOR, 0}, {PREFS_ONION_REACH, 1}, {PREFS_ONION_PLACE, 2}};
    for (int row : {FONT_ROW_DEFAULT, FONT_ROW_OLD, FONT_ROW_FUNNY}) {
        run_panel(click_font_row(row));
        for (const auto& o : onion) {
            const DIALOG& d = prefs_panel_dialog[o.object];
            const DIALOG& panel = prefs_panel_dialog[o.row_panel];
            EXPECT_TRUE(d.x >= panel.x && d.y >= panel.y && d.x + d.w < panel.x + panel.w && d.y + d.h < panel.y + panel.h)
                << o.object << " in font row " << row;
            for (int i = PREFS_TC_PBM_BOX; i < PREFS_OBJECT_COUNT; ++i) {
                const DIALOG& other = prefs_panel_dialog[i];
                if (i == o.object || other.w == 0) continue;
                EXPECT_FALSE(overlap(d, other)) << o.object << " meets " << i << " in font row " << row;
            }
        }
    }
    EXPECT_EQ(PREFS_ONION_BOX, PREFS_KEYBOARD_FIRST + 8) << "after the keyboard objects";
}

// Every control of the skin changes its setting and redraws the canvas with
// the skin as it now is.
TEST_F(PrefsPanelTest, TheOnionSkinsControlsSetItAndRedrawTheCanvas) {
    BitmapPtr before_frame(new_bitmap(32, 32));
    clear_to_color(before_frame.get(), 7);
    ASSERT_TRUE(sprite_bank.add("A", before_frame));
    BitmapPtr current(new_bitmap(32, 32));
    ASSERT_TRUE(sprite_bank.add("B", current));
    sprite_bank.select(sprite_bank.first->next);
    onion_skin_stale();
    putpixel(edited_sprite().work_bitmap(), 0, 0, 0);
    gui::send_message(&main_dialog[MAIN_CANVAS], MSG_DRAW, 0);
    const int cell = pixel(IMAGE_X + 3, IMAGE_Y + 3);
    ASSERT_EQ(cell, 0) << "no skin yet";

    run_panel(click_object(PREFS_ONION_BOX));
    EXPECT_TRUE(settings.onion.on);
    EXPECT_EQ(pixel(prefs_panel_dialog[PREFS_ONION_BOX].x, prefs_panel_dialog[PREFS_ONION_BOX].y),
              picture_color(RES_CHECK_ON));
    EXPECT_EQ(pixel(IMAGE_X + 3, IMAGE_Y + 3), DEFAULT_ONION_COLOR) << "the skin behind colour 0";

    run_panel(click_object(PREFS_ONION_COLOR) + "wait 50\n" + click_palette_cell(123));
    EXPECT_EQ(settings.onion.color, 123);
    EXPECT_EQ(pixel(IMAGE_X + 3, IMAGE_Y + 3), 123);
    EXPECT_EQ(pixel(prefs_panel_dialog[PREFS_ONION_COLOR].x + 5, prefs_panel_dialog[PREFS_ONION_COLOR].y + 5), 123);

    for (int reach : {2, 3, 1}) {
        run_panel(click_object(PREFS_ONION_REACH));
        EXPECT_EQ(settings.onion.reach, reach);
    }
    run_panel(click_object(PREFS_ONION_PLACE));
    EXPECT_EQ(settings.onion.place, OnionPlace::in_front);
    EXPECT_EQ(pixel(IMAGE_X + 3, IMAGE_Y + 2), 0) << "in front: colour 0 on every other pixel";
    EXPECT_EQ(pixel(IMAGE_X + 3, IMAGE_Y + 3), 123);
    EXPECT_EQ(pixel(IMAGE_X + 8 + 2, IMAGE_Y + 2), 123) << "and the skin's colour on the others";
    run_panel(click_object(PREFS_ONION_PLACE));
    EXPECT_EQ(settings.onion.place, OnionPlace::behind);

    run_panel(click_object(PREFS_ONION_BOX));
    EXPECT_FALSE(settings.onion.on);
    EXPECT_EQ(pixel(IMAGE_X + 3, IMAGE_Y + 3), 0) << "the skin gone";
    settings.onion = OnionSettings{};
}

// F3 over the panel ticks and unticks its box.
TEST_F(PrefsPanelTest, F3ShowsInTheOnionSkinBox) {
    const DIALOG& box = prefs_panel_dialog[PREFS_ONION_BOX];
    for (bool on : {true, false}) {
        gui::dialog_broadcast(prefs_panel_dialog, MSG_XCHAR, KEY_F3 << 8);
        EXPECT_EQ(settings.onion.on, on);
        EXPECT_EQ(pixel(box.x, box.y), picture_color(on ? RES_CHECK_ON : RES_CHECK_OFF));
    }
}

}  // namespace
