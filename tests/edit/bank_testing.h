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
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "panels/misc_panel.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace bank_testing {

inline int slot(int s) { return gui::slot_color(s); }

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
        fail_allocation(0);
        bank_clear();
        reset_unsaved_changes();
        ASSERT_TRUE(create_editing_bitmaps());
        sprite_w = sprite_h = spare_w = spare_h = 32;
        std::strcpy(edit_name, "sprite_000");
        std::strcpy(spare_name, "sprite_001");
        selection = whole_sprite();
        clip_to_sprite();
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

    // Appends an entry holding a w x h picture of one colour (no picture when
    // color < 0) and makes it current.
    SPRITE_ENTRY* append(int w, int h, int color, const char* name = nullptr) {
        while (sprite_bank.current_sprite && sprite_bank.current_sprite->next)
            sprite_bank.current_sprite = sprite_bank.current_sprite->next;
        EXPECT_EQ(bank_insert(), 0);
        if (sprite_bank.current_sprite->next) sprite_bank.current_sprite = sprite_bank.current_sprite->next;
        SPRITE_ENTRY* e = sprite_bank.current_sprite;
        if (color >= 0) {
            e->bitmap = create_bitmap(w, h);
            clear_to_color(e->bitmap, color);
        }
        if (name) e->name = new_string(name);
        return e;
    }

    std::vector<SPRITE_ENTRY*> entries() const {
        std::vector<SPRITE_ENTRY*> v;
        for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) v.push_back(e);
        return v;
    }

    // Forward and backward links agree, the count matches and the current
    // entry is in the list (or none only when the bank is empty).
    void expect_consistent() const {
        std::vector<SPRITE_ENTRY*> v = entries();
        ASSERT_EQ(static_cast<int>(v.size()), sprite_bank.count);
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i]->prev, i ? v[i - 1] : nullptr);
            EXPECT_EQ(v[i]->next, i + 1 < v.size() ? v[i + 1] : nullptr);
        }
        if (v.empty()) {
            EXPECT_EQ(sprite_bank.current_sprite, nullptr);
        } else {
            bool found = false;
            for (SPRITE_ENTRY* e : v) found = found || e == sprite_bank.current_sprite;
            EXPECT_TRUE(found) << "current entry is not in the bank";
        }
    }

    void draw_list() { gui::send_message(&list, MSG_DRAW, 0); }

    // A message box was shown: with the script spent it answered Esc, which
    // clears the running flag.
    static bool message_was_shown() { return !gui::gui_running; }
};

// Fills the sprite area of work_bitmap with a pattern that tells every pixel apart.
inline void paint_pattern(int seed) {
    for (int y = 0; y < sprite_h; ++y)
        for (int x = 0; x < sprite_w; ++x) putpixel(work_bitmap, x, y, 1 + (x * 7 + y * 13 + seed) % 250);
}

inline bool same_pixels(BITMAP* a, int ax, int ay, BITMAP* b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (getpixel(a, ax + x, ay + y) != getpixel(b, bx + x, by + y)) return false;
    return true;
}

}  // namespace bank_testing
