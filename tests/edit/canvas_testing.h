// Shared fixture of the canvas and preview tests: the editing bitmaps, the
// canvas and both previews started at their main-screen places, a sprite
// pattern, and a model of what the canvas must show computed from the
// geometry alone (never from the canvas's own globals).
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "core/alloc.h"
#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "model/sprite.h"
#include "shell/settings.h"
#include "shell/status_line.h"
#include "support/harness.h"

namespace canvas_testing {

// Screen colour outside every widget; no slot, pattern or test colour uses it.
constexpr int BACKGROUND = 251;
// A colour the sprite pattern never holds.
constexpr int INK = 240;

using harness::object;
using harness::slot;

// 20 … 219: distinct neighbours, never a slot colour, INK or BACKGROUND.
inline int pattern(int x, int y) { return 20 + (x * 3 + y * 7) % 200; }

inline void fill_pattern(BITMAP* b) {
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) b->line[y][x] = static_cast<unsigned char>(pattern(x, y));
}

// The canvas as it should look: zoom and image position given by the test.
struct Geometry {
    int zoom_x, zoom_y, x0, y0;
};

// Main-screen places.
constexpr int CANVAS_X = 54, CANVAS_Y = 12, CANVAS_W = 264, CANVAS_H = 264;
constexpr int PREVIEW_X = 333, PREVIEW_Y = 12, SPARE_Y = 160, PREVIEW_SIZE = 136;
constexpr int AREA_X = PREVIEW_X + 1, AREA_Y = PREVIEW_Y + 1, AREA_SIZE = PREVIEW_SIZE - 2;

// What one screen pixel inside the canvas frame must show for the current
// sprite_w, sprite_h, grid_value and selection.
inline int expected_canvas_pixel(const Geometry& g, int x, int y) {
    const int W = edited_sprite().sprite_w() * g.zoom_x, H = edited_sprite().sprite_h() * g.zoom_y;
    const int X = x - g.x0, Y = y - g.y0;
    const bool grid = settings.grid_value < 256;
    const int line_color = settings.grid_value & 0xFF;
    if (!selection_is_whole_sprite()) {
        const int l = edited_sprite().selection().x1 * g.zoom_x, t = edited_sprite().selection().y1 * g.zoom_y;
        const int r = (edited_sprite().selection().x2 + 1) * g.zoom_x,
                  b = (edited_sprite().selection().y2 + 1) * g.zoom_y;
        const bool on_edge = ((X == l || X == r) && Y >= t && Y <= b) || ((Y == t || Y == b) && X >= l && X <= r);
        if (on_edge) return slot(gui::SLOT_WHITE);
    }
    if (grid) {
        if (X < 0 || Y < 0 || X > W || Y > H) return slot(gui::SLOT_BLACK);
        if (X % g.zoom_x == 0 || Y % g.zoom_y == 0) return line_color;
        return getpixel(edited_sprite().work_bitmap(), X / g.zoom_x, Y / g.zoom_y);
    }
    if (X >= 0 && Y >= 0 && X < W && Y < H) return getpixel(edited_sprite().work_bitmap(), X / g.zoom_x, Y / g.zoom_y);
    if (X >= -1 && Y >= -1 && X <= W && Y <= H) return line_color;
    return slot(gui::SLOT_BLACK);
}

// Pixels inside the frame (the outline excluded) that differ from the model;
// `first` describes the first of them.
inline int canvas_mismatches(const Geometry& g, std::string* first = nullptr) {
    int n = 0;
    for (int y = CANVAS_Y + 1; y < CANVAS_Y + CANVAS_H; ++y)
        for (int x = CANVAS_X + 1; x < CANVAS_X + CANVAS_W; ++x) {
            const int want = expected_canvas_pixel(g, x, y), got = getpixel(screen, x, y);
            if (want == got) continue;
            if (n++ == 0 && first)
                *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                         ", expected " + std::to_string(want);
        }
    return n;
}


class CanvasTest : public ::testing::Test {
protected:
    DIALOG canvas_object = object(canvas_proc, CANVAS_X, CANVAS_Y, CANVAS_W, CANVAS_H, 0, gui::SLOT_BLUE);
    DIALOG main_preview = object(preview_proc, PREVIEW_X, PREVIEW_Y, PREVIEW_SIZE, PREVIEW_SIZE, 0,
                                 gui::SLOT_BLUE, 0, 0, 0, nullptr);
    DIALOG spare_preview = object(preview_proc, PREVIEW_X, SPARE_Y, PREVIEW_SIZE, PREVIEW_SIZE, 0,
                                  gui::SLOT_BLUE, 0, 1, 0, nullptr);
    EditorSettings saved_settings = settings;
    ToolProc saved_tool = current_tool;
    bool saved_overlay = brush_overlay_shown;
    bool started = false;

    void SetUp() override {
        harness::reset_screen(BACKGROUND);
        settings = EditorSettings();
        current_tool = nullptr;
        brush_overlay_shown = false;
        status_set_name_field(nullptr);
        ASSERT_TRUE(create_editing_bitmaps());
        set_size(32, 32);
        fill_pattern(edited_sprite().work_bitmap());
        last_cell = Cell{0, 0, false};
        start_objects();
    }

    void TearDown() override {
        fail_allocation(0);
        end_objects();
        destroy_editing_bitmaps();
        // Other suites start from the editor's start-up sprite.
        edited_sprite().set_size(32, 32);
        spare_sprite().set_size(32, 32);
        edited_sprite().set_selection(whole_sprite());
        settings = saved_settings;
        current_tool = saved_tool;
        brush_overlay_shown = saved_overlay;
        last_cell = Cell{0, 0, false};
        input::play_script({});
    }

    void start_objects() {
        ASSERT_EQ(gui::send_message(&canvas_object, MSG_START, 0), D_O_K);
        ASSERT_EQ(gui::send_message(&main_preview, MSG_START, 0), D_O_K);
        ASSERT_EQ(gui::send_message(&spare_preview, MSG_START, 0), D_O_K);
        started = true;
    }

    void end_objects() {
        if (!started) return;
        gui::send_message(&canvas_object, MSG_END, 0);
        gui::send_message(&main_preview, MSG_END, 0);
        gui::send_message(&spare_preview, MSG_END, 0);
        started = false;
    }

    static void set_size(int w, int h) {
        edited_sprite().set_size(w, h);
        edited_sprite().set_selection(whole_sprite());
        clip_to_sprite();
    }

    int send(int msg) { return gui::send_message(&canvas_object, msg, 0); }
    void draw_canvas() { send(MSG_DRAW); }
    void draw_all() {
        draw_canvas();
        gui::send_message(&main_preview, MSG_DRAW, 0);
        gui::send_message(&spare_preview, MSG_DRAW, 0);
    }

    // The screen point in the middle of cell (x, y) of a 32 x 32 sprite.
    static int cell_x(int x) { return 58 + x * 8 + 4; }
    static int cell_y(int y) { return 16 + y * 8 + 4; }
    static std::string move_to_cell(int x, int y) {
        return "move " + std::to_string(cell_x(x)) + " " + std::to_string(cell_y(y)) + "\n";
    }
};

}  // namespace canvas_testing
