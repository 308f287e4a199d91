// The editing canvas widget: its geometry, the cell under the pointer, the
// coordinate read-out and the hook through which clicks reach the tools.
#include <algorithm>
#include <cstdio>

#include "edit/canvas_parts.h"
#include "edit/onion_skin.h"
#include "edit/stroke_overlay.h"
#include "edit/tools.h"
#include "gui/input.h"
#include "gui/widgets.h"
#include "model/history.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "shell/main_screen.h"
#include "shell/settings.h"
#include "shell/status_line.h"

int zoom_x = 8, zoom_y = 8, canvas_x0 = 58, canvas_y0 = 16;
Cell last_cell = {0, 0, false};

namespace {

constexpr const char* READOUT_FORMAT = "x : %3d  y : %3d        ";

struct CanvasState {
    DIALOG* object;
    int columns, rows;  // shown_columns(), shown_rows()
    // Left Shift was last held down for typing (or for Ctrl+Shift+Z): it
    // selects nothing until it has been let go.
    bool shift_typing;
};
CanvasState canvas = {nullptr, 32, 32, false};

// A frame of the animation shown whole, all of it selected, instead of the
// edited sprite; null when none is.
BITMAP* frame_shown = nullptr;

void compute_geometry(int x, int y, int w, int h) {
    const DisplaySource shown = display_source();
    const int sw = std::max(1, shown.w), sh = std::max(1, shown.h);
    zoom_x = std::max(1, IMAGE_SIZE / sw);
    zoom_y = std::max(1, IMAGE_SIZE / sh);
    if (settings.square_pixels) zoom_x = zoom_y = std::min(zoom_x, zoom_y);
    canvas.columns = std::min(sw, IMAGE_SIZE / zoom_x);
    canvas.rows = std::min(sh, IMAGE_SIZE / zoom_y);
    canvas_x0 = x + (w >> 1) - ((canvas.columns * zoom_x) >> 1);
    canvas_y0 = y + (h >> 1) - ((canvas.rows * zoom_y) >> 1);
}

// ---- messages ---------------------------------------------------------------

void canvas_end() { canvas.object = nullptr; }

void canvas_draw(DIALOG* d) {
    clip_to_sprite();
    gui::d_sunken_outline_proc(MSG_DRAW, d, 0);
    draw_canvas_surround(d);
    last_cell = cell_under_pointer();
    if (brush_tool_selected() && last_cell.on_sprite) {
        brush_preview(last_cell.x, last_cell.y);
        redraw_preview(0);
    } else {
        draw_zoomed(display_source().picture, 0, 0, 0, 0, IMAGE_SIZE, IMAGE_SIZE);
    }
}

// The whole stroke, from the press to the release, is one step of the
// history; a click that changed nothing records none.
void canvas_click() {
    const int buttons = input::mouse_b();
    int color;
    if (buttons & 1) color = current_color;
    else if (buttons & 2) color = second_color;
    else return;
    if (!current_tool) return;
    EditStep step;
    current_tool(color);
}

bool ctrl_held() { return input::key_down(KEY_LCONTROL) || input::key_down(KEY_RCONTROL); }

// Left Shift held over the sprite selects a block, unless it is part of a
// Ctrl chord or was used to type a capital.
void follow_left_shift(const Cell& c) {
    if (!input::key_down(KEY_LSHIFT)) {
        canvas.shift_typing = false;
        return;
    }
    if (canvas.shift_typing || !c.on_sprite) return;
    if (ctrl_held()) canvas.shift_typing = true;
    else canvas.shift_typing = !select_drag();
}

void canvas_idle() {
    const Cell c = cell_under_pointer();
    const bool changed = !same_cell(c, last_cell);
    last_cell = c;
    if (changed && c.on_sprite) {
        if (brush_tool_selected()) brush_preview(c.x, c.y);
        else input::hide_pointer();
        show_readout(c);
        input::show_pointer();
    } else if (brush_tool_selected() && c.on_sprite && !brush_overlay_shown) {
        brush_preview(c.x, c.y);
        input::show_pointer();
    }
    follow_left_shift(c);
    follow_onion_skin();
}

void canvas_lost_mouse() {
    input::wait_retrace();
    input::hide_pointer();
    if (brush_overlay_shown) {
        draw_zoomed(display_source().picture, 0, 0, 0, 0, IMAGE_SIZE, IMAGE_SIZE);
        redraw_preview(0);
    }
    status_clear();
    input::show_pointer();
    brush_overlay_shown = false;
    // The read-out is gone, so the next cell reached must write it again even
    // when it is the one the pointer left from.
    last_cell = Cell{0, 0, false};
}

}  // namespace

DisplaySource display_source() {
    if (BITMAP* f = frame_shown) return {f, f->w, f->h, {0, 0, f->w - 1, f->h - 1}};
    const EditedSprite& s = edited_sprite();
    BITMAP* preview = overlay_picture();
    return {preview ? preview : s.work_bitmap(), s.sprite_w(), s.sprite_h(), s.selection(), true};
}

void show_frame_instead(BITMAP* frame) { frame_shown = frame; }

DIALOG* canvas_object() { return canvas.object; }
void set_canvas_object(DIALOG* d) { canvas.object = d; }

int shown_columns() { return canvas.columns; }
int shown_rows() { return canvas.rows; }

void canvas_geometry() {
    if (canvas.object) compute_geometry(canvas.object->x, canvas.object->y, canvas.object->w, canvas.object->h);
    else compute_geometry(CANVAS_X, CANVAS_Y, CANVAS_W, CANVAS_H);
}

namespace {

// Rounded down, also left of the image and above it.
int cells_from_origin(int pixels, int zoom) { return pixels >= 0 ? pixels / zoom : -((zoom - 1 - pixels) / zoom); }

// A grid line lies on the first pixel of the cell to its right or below, so
// plain division gives it to that cell, and the closing lines at W and H fall
// outside the sprite.
CellPlace place_at(int x, int y) {
    canvas_geometry();
    return CellPlace{cells_from_origin(x - canvas_x0, zoom_x), cells_from_origin(y - canvas_y0, zoom_y)};
}

}  // namespace

CellPlace place_under_pointer() { return place_at(input::mouse_x(), input::mouse_y()); }

CellPlace place_of_press() {
    int x, y;
    if (!input::press_position(&x, &y)) return place_under_pointer();
    return place_at(x, y);
}

Cell cell_at_place(const CellPlace& p) {
    canvas_geometry();
    if (p.x < 0 || p.y < 0 || p.x >= canvas.columns || p.y >= canvas.rows) return Cell{0, 0, false};
    return Cell{p.x, p.y, true};
}

Cell cell_under_pointer() { return cell_at_place(place_under_pointer()); }

void show_readout(const Cell& c) {
    char text[64];
    std::snprintf(text, sizeof text, READOUT_FORMAT, c.x, c.y);
    status_show(text);
}

int canvas_proc(int msg, DIALOG* d, int c) {
    set_canvas_object(d);
    canvas_geometry();
    switch (msg) {
    case MSG_START: start_canvas_image(); break;
    case MSG_END: end_canvas_image(); canvas_end(); break;
    case MSG_DRAW: canvas_draw(d); break;
    case MSG_CLICK: canvas_click(); break;
    case MSG_IDLE: canvas_idle(); break;
    case MSG_LOSTMOUSE: canvas_lost_mouse(); break;
    default: break;
    }
    return D_O_K;
}
