// Shared set-up of the Anim panel and playback tests: a bank of four entries
// (each a solid colour, sizes 10 x 10 unless a test says otherwise), the Anim
// panel on show and drawn, its preview area made, and helpers that press its
// buttons and read its preview and boxes.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "edit/bank_testing.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "panels/anim_panel.h"
#include "panels/anim_run.h"
#include "panels/anim_ticks.h"
#include "panels/playback.h"
#include "shell/main_screen.h"
#include "shell/settings.h"

namespace anim_testing {

constexpr int FRAMES = 4;
constexpr int FIRST_COLOR = 201;
// The preview's drawing area and its centre.
constexpr int AREA_X = 358, AREA_Y = 333, AREA_SIZE = 134;
constexpr int PREVIEW_CX = AREA_X + AREA_SIZE / 2, PREVIEW_CY = AREA_Y + AREA_SIZE / 2;
// Centre of the picture area of the START and END boxes.
constexpr int START_CX = 115 + 2 + 32, END_CX = 234 + 2 + 32, BOX_CY = 325 + 3 + 32;

inline int color_of(int frame) { return FIRST_COLOR + frame; }

class AnimTest : public bank_testing::BankTest {
protected:
    std::vector<SPRITE_ENTRY*> e;
    DIALOG panel_list{};
    EditorSettings saved_settings;

    void SetUp() override {
        saved_settings = settings;
        BankTest::SetUp();
        for (int i = 0; i < FRAMES; ++i) e.push_back(append(10, 10, color_of(i), "frame"));
        anim_fps = ANIM_FPS_START;
        anim_panel_dialog[ANIM_LOOP_BOX].flags &= ~D_SELECTED;
        anim_panel_dialog[ANIM_PING_PONG_BOX].flags &= ~D_SELECTED;
        show_panel(PANEL_ANIM);
        ASSERT_TRUE(anim_create_preview_area());
        gui::dialog_broadcast(anim_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(anim_panel_dialog, MSG_DRAW, 0);
    }

    void TearDown() override {
        anim_stop_playback();
        gui::dialog_broadcast(anim_panel_dialog, MSG_END, 0);
        anim_destroy_preview_area();
        set_panel_list(nullptr);
        BankTest::TearDown();
        settings = saved_settings;
        anim_fps = ANIM_FPS_START;
    }

    void show_panel(int panel) {
        panel_list = DIALOG{};
        panel_list.d1 = panel;
        set_panel_list(&panel_list);
    }

    // Runs a button's release action as a click on it would.
    static void press(int object) {
        DIALOG& d = anim_panel_dialog[object];
        reinterpret_cast<gui::ReleaseAction>(d.dp)(&d, 1);
    }

    void select(int frame) { sprite_bank.current_sprite = e[frame]; }

    void set_run(int start, int end) {
        select(start);
        press(ANIM_SET_START_BUTTON);
        select(end);
        press(ANIM_SET_END_BUTTON);
    }

    static void set_box(int object, bool on) {
        if (on) anim_panel_dialog[object].flags |= D_SELECTED;
        else anim_panel_dialog[object].flags &= ~D_SELECTED;
    }

    // The frame the preview shows: its centre's colour as a frame number, -1
    // for colour 0 (no frame), -2 for anything else.
    static int shown_frame() { return frame_of(getpixel(screen, PREVIEW_CX, PREVIEW_CY)); }
    static int start_box_frame() { return frame_of(getpixel(screen, START_CX, BOX_CY)); }
    static int end_box_frame() { return frame_of(getpixel(screen, END_CX, BOX_CY)); }

    static int frame_of(int color) {
        if (color == 0) return -1;
        const int f = color - FIRST_COLOR;
        return f >= 0 && f < FRAMES ? f : -2;
    }

    int frame_number(const SPRITE_ENTRY* p) const {
        for (size_t i = 0; i < e.size(); ++i)
            if (e[i] == p) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace anim_testing
