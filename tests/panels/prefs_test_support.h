// Shared set-up of the configuration and Prefs panel tests: a fresh editor
// state (bank_testing) with every setting the file keeps at its default, three
// interface fonts that can be told apart (the "Old" one draws every character
// as a solid 4 x 6 block), the Prefs panel on show, and everything the tests
// change put back afterwards for the other suites.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include "app/config_file.h"
#include "edit/bank_testing.h"
#include "files/sprite_files.h"
#include "ops/filter_apply.h"
#include "panels/diskop_panel.h"
#include "panels/misc_panel.h"
#include "panels/prefs_panel.h"
#include "panels/tools_panel.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace prefs_testing {

// A second 8-pixel font: Allegro's own, copied, so that it is another font.
inline FONT* funny_font() {
    static FONT* made = extract_font_range(font, -1, -1);
    return made;
}

inline bool selected(const DIALOG& d) { return (d.flags & D_SELECTED) != 0; }
inline bool wrap_box_ticked() { return selected(tools_panel_dialog[TOOLS_WRAP_CHECKBOX]); }

class PrefsTest : public bank_testing::BankTest {
protected:
    DIALOG panel_list{};
    FONT* default_font = nullptr;

    void SetUp() override {
        BankTest::SetUp();
        saved_settings = settings;
        saved_font_index = font_index;
        saved_diskop = diskop_settings;
        saved_square_bitmap = square_bitmap;
        saved_filter_wrap = filter_wrap;
        saved_wrap_box = wrap_box_ticked();
        saved_stretch = stretch_on_resize();
        saved_aspect_flags = misc_panel_dialog[MISC_ASPECT_BOX].flags;
        saved_square_flags = misc_panel_dialog[MISC_SQUARE_BOX].flags;
        saved_font_row = prefs_font_row();
        saved_remembered_row = prefs_remembered_grid_row();
        saved_pcx_mode = pcx_palette_mode;

        default_font = res_font(RES_FONT_DEFAULT);
        res_data[RES_FONT_OLD].dat = bank_testing::block_font();
        res_data[RES_FONT_FUNNY].dat = funny_font();
        panel_list.d1 = PANEL_PREFS;
        set_panel_list(&panel_list);
        apply_default_settings();
    }

    void TearDown() override {
        res_data[RES_FONT_OLD].dat = default_font;
        res_data[RES_FONT_FUNNY].dat = default_font;
        set_panel_list(nullptr);
        set_prefs_font_row(saved_font_row);
        settings.grid_row = saved_remembered_row;
        prefs_follow_grid_row();
        settings = saved_settings;
        font_index = saved_font_index;
        diskop_settings = saved_diskop;
        square_bitmap = saved_square_bitmap;
        set_filter_wrap(saved_wrap_box);
        filter_wrap = saved_filter_wrap;
        set_stretch_on_resize(saved_stretch);
        misc_panel_dialog[MISC_ASPECT_BOX].flags = saved_aspect_flags;
        misc_panel_dialog[MISC_SQUARE_BOX].flags = saved_square_flags;
        pcx_palette_mode = saved_pcx_mode;
        BankTest::TearDown();
    }

private:
    EditorSettings saved_settings;
    int saved_font_index = 0;
    DiskopSettings saved_diskop;
    bool saved_square_bitmap = false, saved_filter_wrap = false, saved_wrap_box = false, saved_stretch = false;
    int saved_aspect_flags = 0, saved_square_flags = 0;
    int saved_font_row = 0, saved_remembered_row = 0, saved_pcx_mode = 0;
};

}  // namespace prefs_testing
