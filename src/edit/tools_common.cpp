// State shared by the drawing tools and the helpers every tool uses while it
// follows the pointer.
#include <cstdio>

#include "core/alloc.h"
#include "edit/tools.h"
#include "gui/input.h"
#include "model/model_events.h"
#include "model/sprite.h"
#include "shell/status_line.h"

ToolProc current_tool = pen_tool;
// Set at start-up: the canvas draws the first brush preview only once the
// pointer has moved onto a cell, never over a canvas that is still being built.
bool brush_overlay_shown = true;
int thick_mode = 0;
int brush_anchor_x = ANCHOR_CENTRE;
int brush_anchor_y = ANCHOR_CENTRE;

namespace {
// "x : %3d  y : %3d" and trailing spaces that overwrite a longer earlier text.
constexpr const char* READOUT_FORMAT = "x : %3d  y : %3d        ";
}  // namespace

bool same_cell(const Cell& a, const Cell& b) {
    if (a.on_sprite != b.on_sprite) return false;
    return !a.on_sprite || (a.x == b.x && a.y == b.y);
}

void follow_cell(const Cell& c) {
    if (same_cell(c, last_cell)) return;
    last_cell = c;
    input::hide_pointer();
    if (c.on_sprite) {
        char text[64];
        std::snprintf(text, sizeof text, READOUT_FORMAT, c.x, c.y);
        status_show(text);
    } else {
        status_clear();
    }
    input::show_pointer();
}

BITMAP* copy_of_sprite() {
    BITMAP* copy = new_bitmap(edited_sprite().sprite_w(), edited_sprite().sprite_h());
    if (copy)
        blit(edited_sprite().work_bitmap(), copy, 0, 0, 0, 0, edited_sprite().sprite_w(), edited_sprite().sprite_h());
    return copy;
}

void begin_drawing() {
    input::wait_retrace();
    input::hide_pointer();
}

void draw_stroke_dot(int x, int y, int color, bool thick) {
    BITMAP* picture = edited_sprite().work_bitmap();
    const int end = thick ? 1 : 0;
    for (int dy = 0; dy <= end; ++dy)
        for (int dx = 0; dx <= end; ++dx) putpixel(picture, x + dx, y + dy, color);
    notify(&ModelEvents::stroke_cells_changed, x, y, x + end, y + end);
}
