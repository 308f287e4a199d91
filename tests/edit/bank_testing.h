// Shared set-up of the bank, spare and bank list tests: a fresh editor state
// (empty bank, 32 x 32 sprite named "sprite_000"), the fake resource table, a
// list and scroll bar placed as on the main screen, and helpers that build
// bank entries and check the bank's links.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "edit/bank_list.h"
#include "edit/spare.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/widgets.h"
#include "model/bank.h"
#include "model/model_testing.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "panels/misc_panel.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace bank_testing {

using harness::slot;

// A font whose every glyph is a solid 4 x 6 block, so a text shows as one bar
// of 4 pixels per character: where a name lies and how much of it is drawn
// can be read off the screen exactly.
inline FONT* block_font() {
    static FONT* made = nullptr;
    if (made) return made;
    constexpr int gw = 4, gh = 6, glyphs = 96, per_row = 16;
    BITMAP* b = create_bitmap(1 + per_row * (gw + 1), 1 + (glyphs / per_row) * (gh + 1));
    clear_to_color(b, 255);
    for (int i = 0; i < glyphs; ++i) {
        const int x = 1 + (i % per_row) * (gw + 1), y = 1 + (i / per_row) * (gh + 1);
        rectfill(b, x, y, x + gw - 1, y + gh - 1, 1);
    }
    made = grab_font_from_bitmap(b);
    destroy_bitmap(b);
    return made;
}
constexpr int BLOCK_W = 4, BLOCK_H = 6;

// Main-screen places of the list (object 5) and its scroll bar (object 7).
constexpr int LIST_X = 486, LIST_Y = 32, LIST_W = 132, LIST_H = 286;
// Top-left of cell i's picture area.
inline int cell_x(int i) { return LIST_X + 2 + 65 * (i % 2); }
inline int cell_y(int i) { return LIST_Y + 3 + 70 * (i / 2); }

class BankTest : public ::testing::Test {
protected:
    DIALOG list{};
    DIALOG bar{};
    FONT* interface_font = nullptr;

    void SetUp() override {
        fake_resources::install();
        interface_font = res_font(font_index);
        font = interface_font;
        harness::reset_screen(0);
        model_testing::reset_model();
        square_bitmap = true;
        settings.preview_aspect = true;
        set_list_objects();
    }

    void TearDown() override {
        fail_allocation(0);
        // A TAB exchange left in force by a test is undone with the key up.
        input::play_script({});
        spare_tab_proc(MSG_IDLE, nullptr, 0);
        bank_clear();
        sprite_list_data.scrollbar = nullptr;  // the fixture's bar goes away
        font = interface_font;
        fake_resources::uninstall();
    }

    void set_list_objects() {
        list = DIALOG{};
        list.proc = sprite_list_proc;
        list.x = LIST_X, list.y = LIST_Y, list.w = LIST_W, list.h = LIST_H;
        list.bg = gui::SLOT_BLUE;
        bar = DIALOG{};
        bar.proc = gui::d_vscrollbar_proc;
        bar.x = 621, bar.y = 51, bar.w = 15, bar.h = 249;
        bar.fg = gui::SLOT_YELLOW, bar.bg = 4;
        link_sprite_list(&list, &bar);
    }

    static SPRITE_ENTRY* append(int w, int h, int color, const char* name = nullptr) {
        return model_testing::append(w, h, color, name);
    }
    static std::vector<SPRITE_ENTRY*> entries() { return model_testing::entries(); }
    static void expect_consistent() { model_testing::expect_consistent(); }

    void draw_list() { gui::send_message(&list, MSG_DRAW, 0); }

    // A message box was shown: with the script spent it answered Esc.
    static bool message_was_shown() { return harness::esc_was_read(); }
};

using model_testing::paint_pattern;
using model_testing::same_pixels;

}  // namespace bank_testing
