// Shared set-up of the palette tests: the fake resource table, a palette of
// known colours shown on the display, the two colours at their start values,
// and a panel list of our own that says which panel is on show.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "model/palette.h"
#include "palette/palette_grid.h"
#include "shell/main_screen.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace palette_testing {

inline FONT* const builtin_font = font;

// Screen point inside grid cell `entry` (clear of its lines).
inline int cell_cx(int entry) { return GRID_X + GRID_CELL * (entry / 16) + 4; }
inline int cell_cy(int entry) { return GRID_Y + GRID_CELL * (entry % 16) + 4; }

inline std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string at_cell(int entry) { return at(cell_cx(entry), cell_cy(entry)); }
// A click with `buttons` at (x, y).
inline std::string click_at(int x, int y, int buttons = 1) {
    return at(x, y) + "wait 5\npress " + std::to_string(buttons) + "\nwait 5\nrelease\nwait 5\n";
}
inline std::string click_cell(int entry, int buttons = 1) {
    return click_at(cell_cx(entry), cell_cy(entry), buttons);
}

inline RGB rgb(int r, int g, int b) {
    RGB c;
    c.r = static_cast<unsigned char>(r);
    c.g = static_cast<unsigned char>(g);
    c.b = static_cast<unsigned char>(b);
    c.filler = 0;
    return c;
}

inline bool same_rgb(const RGB& a, const RGB& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = builtin_font;
        harness::reset_screen(0);
        fake_resources::install();
        for (int i = 0; i < PAL_SIZE; ++i)
            edit_palette[i] = rgb(i % 64, (i / 4) % 64, (i * 3) % 64);
        display::set_palette(edit_palette);
        current_color = 255;
        second_color = 0;
        panel_list = DIALOG{};
        panel_list.d1 = PANEL_TOOLS;
        set_panel_list(&panel_list);
    }
    void TearDown() override {
        set_panel_list(nullptr);
        fake_resources::uninstall();
        font = builtin_font;
    }
    void show_panel(int panel) { panel_list.d1 = panel; }

    DIALOG panel_list{};
};

}  // namespace palette_testing
