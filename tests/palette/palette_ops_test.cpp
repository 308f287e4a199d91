// Copy, Swap and Spread: the entry arithmetic, the actions on the edited
// palette, and the three buttons with their colour picking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gui/dialog.h"
#include "model/palette.h"
#include "model/ramps.h"
#include "model/unsaved_changes.h"
#include "palette/palette_grid.h"
#include "palette/palette_ops.h"
#include "palette_fixture.h"
#include "panels/palette_panel.h"

using namespace palette_testing;

namespace {

struct SpreadCase {
    int first, second;          // the two indexes, in call order
    int first_red, second_red;  // their red components
    std::vector<int> between;   // reds of the entries strictly between, low to high
};

TEST(SpreadColors, GradientInFixedPointRoundedHalfUp) {
    const SpreadCase cases[] = {
        {10, 14, 0, 63, {16, 32, 47}},
        {10, 14, 63, 0, {47, 32, 16}},
        {14, 10, 0, 63, {47, 32, 16}},  // from the lower index whichever is first
        {20, 23, 0, 10, {3, 7}},
        {30, 33, 10, 0, {7, 3}},
        {0, 255, 0, 63, {}},
        {5, 9, 20, 20, {20, 20, 20}},
        {40, 42, 1, 2, {2}},    // 1.5 rounds up
        {50, 52, 2, 1, {2}},    // 1.5 again, from above
    };
    for (const auto& c : cases) {
        PALETTE pal;
        for (int i = 0; i < PAL_SIZE; ++i) pal[i] = rgb(33, 33, 33);
        pal[c.first].r = static_cast<unsigned char>(c.first_red);
        pal[c.second].r = static_cast<unsigned char>(c.second_red);
        spread_colors(pal, c.first, c.second);
        const int low = std::min(c.first, c.second);
        for (size_t k = 0; k < c.between.size(); ++k)
            EXPECT_EQ(pal[low + 1 + static_cast<int>(k)].r, c.between[k]) << c.first << "-" << c.second << " k " << k;
        EXPECT_EQ(pal[c.first].r, c.first_red);
        EXPECT_EQ(pal[c.second].r, c.second_red);
        const int high = std::max(c.first, c.second);
        if (high < 255) {
            EXPECT_EQ(pal[high + 1].r, 33);
        }
        if (low > 0) {
            EXPECT_EQ(pal[low - 1].r, 33);
        }
    }
}

TEST(SpreadColors, WholePaletteRangeIsSmooth) {
    PALETTE pal;
    pal[0] = rgb(0, 63, 10);
    pal[255] = rgb(63, 0, 10);
    spread_colors(pal, 0, 255);
    for (int i = 1; i < 255; ++i) {
        EXPECT_LE(pal[i - 1].r, pal[i].r);
        EXPECT_GE(pal[i - 1].g, pal[i].g);
        EXPECT_EQ(pal[i].b, 10);
    }
    EXPECT_EQ(pal[254].r, 63);  // 0.2470… × 254 = 62.75, rounded
}

TEST(SpreadColors, EachComponentOnItsOwnAndFillerKept) {
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = rgb(0, 0, 0);
    pal[100] = rgb(0, 63, 10);
    pal[104] = rgb(63, 0, 0);
    pal[102].filler = 99;
    spread_colors(pal, 100, 104);
    EXPECT_TRUE(same_rgb(pal[101], rgb(16, 47, 8)));
    EXPECT_TRUE(same_rgb(pal[102], rgb(32, 32, 5)));
    EXPECT_TRUE(same_rgb(pal[103], rgb(47, 16, 3)));
    EXPECT_EQ(pal[102].filler, 99);
}

TEST(SpreadColors, NeighboursAndTheSameEntryChangeNothing) {
    for (auto [a, b] : {std::pair{10, 11}, {11, 10}, {7, 7}, {0, 1}, {254, 255}}) {
        PALETTE pal, before;
        for (int i = 0; i < PAL_SIZE; ++i) pal[i] = rgb(i % 64, 63 - i % 64, 5);
        std::memcpy(before, pal, sizeof pal);
        spread_colors(pal, a, b);
        EXPECT_EQ(std::memcmp(before, pal, sizeof pal), 0) << a << "-" << b;
    }
}

class PaletteOpsTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        show_panel(PANEL_PALETTE);
        edit_palette[40] = rgb(10, 20, 30);
        edit_palette[90] = rgb(50, 40, 5);
        edit_palette[40].filler = 7;
        display::set_palette(edit_palette);
        select_color(40);
        gui::dialog_broadcast(palette_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    }
    const RGB& shown(int i) { return display::shown_palette()[i]; }
    DIALOG* red() { return &palette_panel_dialog[PAL_RED_SLIDER]; }
};

TEST_F(PaletteOpsTest, CopyPutsTheSourceOntoTheTarget) {
    palette_copy(40, 90);
    EXPECT_TRUE(same_rgb(edit_palette[90], rgb(10, 20, 30)));
    EXPECT_TRUE(same_rgb(shown(90), rgb(10, 20, 30)));
    EXPECT_TRUE(same_rgb(edit_palette[40], rgb(10, 20, 30)));
    palette_copy(40, 40);
    EXPECT_TRUE(same_rgb(edit_palette[40], rgb(10, 20, 30)));
}

TEST_F(PaletteOpsTest, SwapTwiceRestoresBothEntries) {
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof before);
    palette_swap(40, 90);
    EXPECT_TRUE(same_rgb(edit_palette[40], rgb(50, 40, 5)));
    EXPECT_TRUE(same_rgb(edit_palette[90], rgb(10, 20, 30)));
    EXPECT_TRUE(same_rgb(shown(40), rgb(50, 40, 5)));
    EXPECT_TRUE(same_rgb(shown(90), rgb(10, 20, 30)));
    EXPECT_EQ(edit_palette[40].filler, 7);
    palette_swap(40, 90);
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof before), 0);
    palette_swap(40, 40);
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof before), 0);
}

TEST_F(PaletteOpsTest, SwapReloadsTheSlidersSoANudgeKeepsTheSwappedColor) {
    palette_swap(40, 90);
    EXPECT_EQ(red()->d1, 50);
    // The reload itself wrote nothing, and the next step changes red only.
    EXPECT_TRUE(same_rgb(edit_palette[40], rgb(50, 40, 5)));
    red()->d1 = 51;
    gui::send_message(red(), MSG_DRAW, 0);
    EXPECT_TRUE(same_rgb(edit_palette[40], rgb(51, 40, 5)));
    EXPECT_TRUE(same_rgb(edit_palette[90], rgb(10, 20, 30)));
}

TEST_F(PaletteOpsTest, SpreadShowsTheWholePalette) {
    edit_palette[44] = rgb(63, 63, 63);
    edit_palette[40] = rgb(0, 0, 0);
    palette_spread(44, 40);
    EXPECT_TRUE(same_rgb(edit_palette[41], rgb(16, 16, 16)));
    EXPECT_EQ(std::memcmp(edit_palette, display::shown_palette(), sizeof(PALETTE)), 0);
}

// Each button's change is unsaved work the quit question and a load over it
// must name.  Spread makes a ramp too, which the bank's datafile keeps.
TEST_F(PaletteOpsTest, EachButtonLeavesThePaletteUnsaved) {
    struct Case {
        void (*change)(int, int);
        bool bank;
    };
    for (const Case& c : {Case{palette_copy, false}, Case{palette_swap, false}, Case{palette_spread, true}}) {
        reset_unsaved_changes();
        ramps.list.clear();
        c.change(40, 90);
        EXPECT_TRUE(unsaved_changes.palette);
        EXPECT_EQ(unsaved_changes.bank, c.bank);
        EXPECT_FALSE(unsaved_changes.sprite);
    }
}

struct ButtonCase {
    int object;
    const char* name;
};

class PaletteButtonTest : public PaletteOpsTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    DIALOG* button() { return &palette_panel_dialog[GetParam().object]; }
    std::string press_button() {
        const DIALOG* b = button();
        return at(b->x + b->w / 2, b->y + b->h / 2) + "press 1\nwait 5\n";
    }
};

TEST_P(PaletteButtonTest, PicksTheTargetAfterTheButtonIsReleased) {
    edit_palette[43] = rgb(63, 0, 63);
    PALETTE expected;
    std::memcpy(expected, edit_palette, sizeof expected);
    switch (GetParam().object) {
    case PAL_COPY_BUTTON: copy_entry(expected, 40, 43); break;
    case PAL_SWAP_BUTTON: swap_entries(expected, 40, 43); break;
    default: spread_colors(expected, 40, 43); break;
    }
    // Released away from the button: the picking still starts.
    harness::play(press_button() + at(5, 5) + "wait 5\nrelease\nwait 5\n" + click_cell(43, 2));
    EXPECT_EQ(gui::send_message(button(), MSG_CLICK, 0), D_O_K);
    EXPECT_EQ(std::memcmp(expected, edit_palette, sizeof expected), 0);
    EXPECT_TRUE(same_rgb(display::shown_palette()[43], edit_palette[43]));
    EXPECT_TRUE(same_rgb(display::shown_palette()[40], edit_palette[40]));
    EXPECT_EQ(button()->flags & D_SELECTED, 0);
    EXPECT_EQ(current_color, 40);
}

TEST_P(PaletteButtonTest, EscapeOrNothingPickedRunsNoOperation) {
    PALETTE before;
    std::memcpy(before, edit_palette, sizeof before);
    harness::play(press_button() + "release\nwait 5\n" + at(400, 10) + "hold " +
                  std::to_string(KEY_ESC) + "\nwait 50\nunhold " + std::to_string(KEY_ESC) + "\nwait 50\n");
    gui::send_message(button(), MSG_CLICK, 0);
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof before), 0);
    // Released over neither the grid nor the sprite.
    harness::play(press_button() + "release\nwait 5\n" + click_at(420, 440));
    gui::send_message(button(), MSG_CLICK, 0);
    EXPECT_EQ(std::memcmp(before, edit_palette, sizeof before), 0);
}

TEST_P(PaletteButtonTest, DrawingShowsItReleasedAndKeepsTheInterfaceFont) {
    FONT* interface_font = font;
    gui::send_message(button(), MSG_DRAW, 0);
    EXPECT_EQ(font, interface_font);
    button()->flags |= D_SELECTED;
    gui::send_message(button(), MSG_DRAW, 0);
    EXPECT_EQ(button()->flags & D_SELECTED, 0);  // drawing always shows it released
}

INSTANTIATE_TEST_SUITE_P(Buttons, PaletteButtonTest,
                         ::testing::Values(ButtonCase{PAL_COPY_BUTTON, "Copy"}, ButtonCase{PAL_SWAP_BUTTON, "Swap"},
                                           ButtonCase{PAL_SPREAD_BUTTON, "Spread"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
