// The Palette panel: sliders and value boxes writing the current colour, the
// arrows, the colour display and the panel's own keyboard objects.
#include <gtest/gtest.h>

#include <cstring>

#include "gui/dialog.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"
#include "palette/palette_grid.h"
#include "palette/palette_fixture.h"
#include "panels/palette_panel.h"

using namespace palette_testing;

namespace {

DIALOG* panel(int i) { return &palette_panel_dialog[i]; }
DIALOG* red() { return panel(PAL_RED_SLIDER); }
DIALOG* green() { return panel(PAL_GREEN_SLIDER); }
DIALOG* blue() { return panel(PAL_BLUE_SLIDER); }

class PalettePanelTest : public PaletteTest {
protected:
    static constexpr int ENTRY = 40;
    void SetUp() override {
        PaletteTest::SetUp();
        show_panel(PANEL_PALETTE);
        edit_palette[ENTRY] = rgb(10, 20, 30);
        display::set_palette(edit_palette);
        select_color(ENTRY);
        // The pointer enters the panel: its objects start, then it is drawn.
        gui::dialog_broadcast(palette_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    }
    void redraw(DIALOG* slider) { gui::send_message(slider, MSG_DRAW, 0); }
    const RGB& shown(int i) { return display::shown_palette()[i]; }
};

TEST_F(PalettePanelTest, SlidersHoldTheCurrentEntry) {
    EXPECT_EQ(red()->d1, 10);
    EXPECT_EQ(green()->d1, 20);
    EXPECT_EQ(blue()->d1, 30);
}

TEST_F(PalettePanelTest, ASliderStepWritesAllThreeComponents) {
    // Something changed the entry behind the sliders' back: one step of the
    // red slider writes the three held values at once.
    edit_palette[ENTRY].g = 55;
    edit_palette[ENTRY].b = 56;
    reset_unsaved_changes();
    red()->d1 = 11;
    redraw(red());
    EXPECT_TRUE(same_rgb(edit_palette[ENTRY], rgb(11, 20, 30)));
    EXPECT_TRUE(unsaved_changes.palette) << "a change with no way back, for the quit question";
    EXPECT_TRUE(same_rgb(shown(ENTRY), rgb(11, 20, 30)));
    blue()->d1 = 63;
    redraw(blue());
    EXPECT_TRUE(same_rgb(edit_palette[ENTRY], rgb(11, 20, 63)));
    EXPECT_TRUE(same_rgb(shown(ENTRY), rgb(11, 20, 63)));
}

TEST_F(PalettePanelTest, RedrawingAnUnchangedSliderWritesNothing) {
    edit_palette[ENTRY].g = 55;
    reset_unsaved_changes();
    for (DIALOG* s : {red(), green(), blue()}) redraw(s);
    gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    EXPECT_EQ(edit_palette[ENTRY].g, 55);
    EXPECT_FALSE(unsaved_changes.palette);
    EXPECT_TRUE(same_rgb(shown(ENTRY), rgb(10, 20, 30)));
}

TEST_F(PalettePanelTest, DraggingTheSliderChangesTheColorLive) {
    // Thumb centre to the pointer: v = (mx - 159 - 16) * 79 / 167.
    harness::play(at(250, 393) + "press 1\nwait 5\n" + at(239, 393) + "wait 5\n" + at(239, 393) +
                  "wait 5\nrelease\n");
    gui::send_message(red(), MSG_CLICK, 0);
    EXPECT_EQ(red()->d1, 30);
    EXPECT_TRUE(same_rgb(edit_palette[ENTRY], rgb(30, 20, 30)));
    EXPECT_TRUE(same_rgb(shown(ENTRY), rgb(30, 20, 30)));
}

TEST_F(PalettePanelTest, ArrowsStepTheValueAndStopAtTheEnds) {
    harness::play(at(330, 422) + "press 1\nwait 5\nrelease\nwait 20\n");
    gui::send_message(panel(17), MSG_CLICK, 0);  // green +1
    EXPECT_EQ(edit_palette[ENTRY].g, 21);
    harness::play(at(145, 454) + "press 1\nwait 5\nrelease\nwait 20\n");
    gui::send_message(panel(20), MSG_CLICK, 0);  // blue -1
    EXPECT_TRUE(same_rgb(edit_palette[ENTRY], rgb(10, 21, 29)));

    edit_palette[ENTRY] = rgb(63, 0, 5);
    select_color(ENTRY - 1);
    select_color(ENTRY);
    harness::play(at(330, 390) + "press 1\nwait 2000\nrelease\nwait 20\n");
    gui::send_message(panel(15), MSG_CLICK, 0);  // red +1, held, at 63 already
    harness::play(at(145, 422) + "press 1\nwait 2000\nrelease\nwait 20\n");
    gui::send_message(panel(18), MSG_CLICK, 0);  // green -1, held, at 0 already
    EXPECT_TRUE(same_rgb(edit_palette[ENTRY], rgb(63, 0, 5)));
}

TEST_F(PalettePanelTest, SelectingAnotherColorMovesTheSlidersWithoutWriting) {
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof before);
    reset_unsaved_changes();
    select_color(77);
    EXPECT_EQ(red()->d1, edit_palette[77].r);
    EXPECT_EQ(green()->d1, edit_palette[77].g);
    EXPECT_EQ(blue()->d1, edit_palette[77].b);
    gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof before), 0);
    EXPECT_EQ(std::memcmp(before, display::shown_palette(), sizeof before), 0);
    EXPECT_FALSE(unsaved_changes.palette);
    // The next slider step edits entry 77, not the previous one.
    red()->d1 = 2;
    redraw(red());
    EXPECT_EQ(edit_palette[77].r, 2);
    EXPECT_TRUE(same_rgb(edit_palette[ENTRY], rgb(10, 20, 30)));
}

TEST_F(PalettePanelTest, SlidersFollowTheColorWhileThePanelIsHidden) {
    show_panel(PANEL_TOOLS);
    BITMAP* before = harness::copy_screen();
    select_color(77);
    EXPECT_EQ(red()->d1, edit_palette[77].r);
    // Nothing of the hidden panel was drawn: only grid marker pixels changed.
    for (int y = 321; y < 480; ++y)
        for (int x = 108; x < 505; ++x)
            ASSERT_EQ(getpixel(screen, x, y), getpixel(before, x, y)) << x << "," << y;
    destroy_bitmap(before);
    // Shown again: the boxes start afresh and a redraw writes nothing.
    show_panel(PANEL_PALETTE);
    const RGB kept = edit_palette[77];
    gui::dialog_broadcast(palette_panel_dialog, MSG_START, 0);
    gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    EXPECT_TRUE(same_rgb(edit_palette[77], kept));
}

TEST_F(PalettePanelTest, ColorDisplayShowsTheCurrentColorAndItsNumber) {
    EXPECT_EQ(getpixel(screen, 215, 333), ENTRY);
    EXPECT_EQ(getpixel(screen, 393, 357), ENTRY);
    EXPECT_EQ(getpixel(screen, 214, 333), gui::slot_color(gui::SLOT_BLACK));
    EXPECT_EQ(getpixel(screen, 394, 357), gui::slot_color(gui::SLOT_BLACK));
    BITMAP* label = create_bitmap(text_length(font, "Color  40"), text_height(font));
    clear_to_color(label, gui::slot_color(gui::SLOT_BLUE));
    textout_ex(label, font, "Color  40", 0, 0, gui::slot_color(gui::SLOT_WHITE), -1);
    for (int y = 0; y < label->h; ++y)
        for (int x = 0; x < label->w; ++x)
            ASSERT_EQ(getpixel(screen, 124 + x, 338 + y), getpixel(label, x, y)) << x << "," << y;
    destroy_bitmap(label);
    next_color_key();  // the display follows a new current colour at once
    EXPECT_EQ(getpixel(screen, 300, 345), ENTRY + 1);
}

TEST_F(PalettePanelTest, ValueBoxesShowTheSliderValues) {
    // "%2d" of 10 at (358 + 24 - 8, 384 + 3) in white on black.
    BITMAP* text = create_bitmap(text_length(font, "10"), text_height(font));
    clear_to_color(text, gui::slot_color(gui::SLOT_BLACK));
    textout_ex(text, font, "10", 0, 0, gui::slot_color(gui::SLOT_WHITE), -1);
    for (int y = 0; y < text->h; ++y)
        for (int x = 0; x < text->w; ++x)
            ASSERT_EQ(getpixel(screen, 374 + x, 387 + y), getpixel(text, x, y)) << x << "," << y;
    destroy_bitmap(text);
}

TEST_F(PalettePanelTest, PanelKeysStepTheColor) {
    const int plus = (KEY_PLUS_PAD << 8) | '+';
    const int minus = (KEY_MINUS_PAD << 8) | '-';
    EXPECT_TRUE(gui::dialog_broadcast(palette_panel_dialog, MSG_XCHAR, plus) & D_USED_CHAR);
    EXPECT_EQ(current_color, ENTRY + 1);
    gui::dialog_broadcast(palette_panel_dialog, MSG_XCHAR, minus);
    gui::dialog_broadcast(palette_panel_dialog, MSG_XCHAR, minus);
    EXPECT_EQ(current_color, ENTRY - 1);
    EXPECT_EQ(red()->d1, edit_palette[ENTRY - 1].r);
}

}  // namespace
