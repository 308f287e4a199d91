// Helpers shared by the tests of the drawing tools and the tool column.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/alloc.h"
#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/history.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "shell/settings.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace tool_test {

// Takes a copy of the screen (or of the bitmap a variable holds) at a chosen
// moment of virtual time, from a 1 ms virtual timer: the way to see what is
// shown while a tracking loop runs.  The timer is removed again by stop().
struct ScreenShot {
    static inline BITMAP* shot = nullptr;
    static inline BITMAP* (*source)() = nullptr;  // null: the screen
    static inline long at_ms = 0;
    static inline bool taken = false;

    static void tick() {
        if (taken || input::now_ms() < at_ms) return;
        BITMAP* from = source ? source() : screen;
        blit(from, shot, 0, 0, 0, 0, from->w, from->h);
        taken = true;
    }
    // Call after the script has been started.
    static void start(long when_ms, BITMAP* (*of)() = nullptr) {
        if (!shot) shot = create_bitmap(screen->w, screen->h);
        clear_to_color(shot, 0);
        source = of;
        at_ms = when_ms;
        taken = false;
        input::install_timer_ms(tick, 1);
    }
    static void stop() { input::remove_timer(tick); }
    // The edited sprite's picture as a source.
    static BITMAP* sprite_picture() { return edited_sprite().work_bitmap(); }
};

// Notes the first moment of virtual time at which a screen pixel holds a
// colour.
struct PixelWatch {
    static inline int x = 0, y = 0, color = 0;
    static inline long first_ms = -1;

    static void tick() {
        if (first_ms < 0 && getpixel(screen, x, y) == color) first_ms = input::now_ms();
    }
    static void start(int px, int py, int c) {
        x = px;
        y = py;
        color = c;
        first_ms = -1;
        input::install_timer_ms(tick, 1);
    }
    static void stop() { input::remove_timer(tick); }
    // The edited sprite's picture as a source.
    static BITMAP* sprite_picture() { return edited_sprite().work_bitmap(); }
};

// Pixels that differ between two screen-sized bitmaps outside one rectangle
// (inclusive corners).
inline int differences_outside(BITMAP* a, BITMAP* b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
            if (getpixel(a, x, y) != getpixel(b, x, y)) ++n;
        }
    return n;
}

// ---- the canvas as the main screen has it ------------------------------------

// The canvas (object 13) and the main preview (object 1) of the main screen,
// started and drawn over a 32 x 32 transparent sprite, grid on.
class ToolsTest : public ::testing::Test {
protected:
    static constexpr int SPRITE = 32;
    DIALOG canvas{canvas_proc, 54, 12, 264, 264, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};
    DIALOG preview{preview_proc, 333, 12, 136, 136, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};

    EditorSettings saved_settings;
    int saved_colors[2] = {0, 0};

    void SetUp() override {
        saved_settings = settings;
        saved_colors[0] = current_color;
        saved_colors[1] = second_color;
        fake_resources::install();
        harness::reset_screen(0);
        fail_allocation(0);
        ASSERT_TRUE(create_editing_bitmaps());
        edited_sprite().set_size(SPRITE, SPRITE);
        edited_sprite().set_selection(whole_sprite());
        clip_to_sprite();
        settings = EditorSettings();
        thick_mode = 0;
        brush_anchor_x = brush_anchor_y = ANCHOR_CENTRE;
        current_tool = pen_tool;
        set_clipboard(nullptr);
        gui::send_message(&canvas, MSG_START, 0);
        gui::send_message(&preview, MSG_START, 0);
        draw_screen();
    }
    void TearDown() override {
        ScreenShot::stop();
        fail_allocation(0);
        gui::send_message(&preview, MSG_END, 0);
        gui::send_message(&canvas, MSG_END, 0);
        set_clipboard(nullptr);
        thick_mode = 0;
        brush_anchor_x = brush_anchor_y = ANCHOR_CENTRE;
        brush_overlay_shown = true;
        current_tool = pen_tool;
        settings = saved_settings;
        current_color = saved_colors[0];
        second_color = saved_colors[1];
        gui::gui_running = true;
        fake_resources::uninstall();
    }

    void draw_screen() {
        gui::send_message(&canvas, MSG_DRAW, 0);
        gui::send_message(&preview, MSG_DRAW, 0);
    }
    static void set_clipboard(BITMAP* b) {
        if (clipboard_bitmap) destroy_bitmap(clipboard_bitmap);
        clipboard_bitmap = b;
    }

    // Script steps that put the pointer on the middle of sprite cell (x, y).
    static std::string at(int x, int y) {
        char s[64];
        std::snprintf(s, sizeof s, "move %d %d\n", 58 + 8 * x + 4, 16 + 8 * y + 4);
        return s;
    }
    // A point right of the image, inside nothing of the sprite.
    static std::string off_sprite() { return "move 330 100\n"; }
    // Press on the first cell, visit the others (100 ms each), release.
    static std::string drag(std::initializer_list<std::pair<int, int>> cells, int button = 1) {
        std::string s;
        bool first = true;
        for (auto [x, y] : cells) {
            s += at(x, y);
            if (first) s += "press " + std::to_string(button) + "\n";
            first = false;
            s += "wait 100\n";
        }
        return s + "release\n";
    }
    static int run(ToolProc tool, int color, const std::string& script) {
        harness::play(script);
        return tool(color);
    }
    // A click on the canvas object, as the runner gives it.
    void click(const std::string& script) {
        harness::play(script);
        gui::send_message(&canvas, MSG_CLICK, 0);
    }

    // A 32 x 32 picture cleared to colour 0, to draw the expected result in.
    static BITMAP* blank() {
        BITMAP* b = create_bitmap(SPRITE, SPRITE);
        clear_to_color(b, 0);
        return b;
    }
    // Sprite pixels that differ from `expected`.
    static int sprite_differences(BITMAP* expected, BITMAP* actual = nullptr) {
        if (!actual) actual = edited_sprite().work_bitmap();
        int n = 0;
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x)
                if (getpixel(actual, x, y) != getpixel(expected, x, y)) ++n;
        return n;
    }
    static int sprite_pixels_not(int color, BITMAP* of = nullptr) {
        if (!of) of = edited_sprite().work_bitmap();
        int n = 0;
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x)
                if (getpixel(of, x, y) != color) ++n;
        return n;
    }
    // The colour shown inside canvas cell (x, y).
    static int cell_on_screen(int x, int y, BITMAP* from = nullptr) {
        return getpixel(from ? from : screen, 58 + 8 * x + 4, 16 + 8 * y + 4);
    }
    // Cells whose colour on the canvas is not what work_bitmap holds.
    static int canvas_mismatches() {
        int n = 0;
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x)
                if (cell_on_screen(x, y) != getpixel(edited_sprite().work_bitmap(), x, y)) ++n;
        return n;
    }
};

}  // namespace tool_test
