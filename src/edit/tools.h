// The drawing tools, the buttons under the tool column and the brush anchor keys.
#pragma once

#include <allegro.h>

#include "edit/canvas.h"

// A tool follows the pointer until the buttons are released and answers 1 if
// it changed the sprite.
using ToolProc = int (*)(int color);

extern ToolProc current_tool;   // the pen at start-up; set by the tool column
extern bool brush_overlay_shown;
bool brush_tool_selected();
// Draws the brush preview with its anchor at sprite pixel (x, y).
void brush_preview(int x, int y);

// ---- state -----------------------------------------------------------------
// 1: pen, line, box and circle draw with 2 x 2 dots.
extern int thick_mode;
// Which point of the brush sits under the pointer: 1 left/top, 2 centre/middle,
// 3 right/bottom.
enum { ANCHOR_START = 1, ANCHOR_CENTRE = 2, ANCHOR_END = 3 };
extern int brush_anchor_x, brush_anchor_y;

// ---- tools -----------------------------------------------------------------
int pen_tool(int color);
// The shade pen: moves each pixel it passes one place along its ramp
// (model/ramps.h), toward the first entry with the left button and toward
// the last with the right; `color` is not used.
int shade_pen_tool(int color);
int brush_stamp_tool(int color);
int line_tool(int color);
int box_tool(int color);
int filled_box_tool(int color);
int circle_tool(int color);
int filled_circle_tool(int color);
int flood_fill_tool(int color);

// ---- the two-point driver --------------------------------------------------
// Colour codes of a draw callback: 0…255 show a preview in that colour,
// below 0 take the preview away, 256 and above draw the final shape in
// code − 256 into the edited sprite's picture.
constexpr int TAKE_AWAY = -1;
constexpr int FINAL_SHAPE = 256;

// (scratch, x1, y1, x2, y2, colour code, hide): hide set means the callback
// waits for the retrace and hides the pointer itself.
using DrawCallback = void (*)(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide);
// (x1, y1, x2, y2, previous x2, previous y2): true when the preview must be redrawn.
using ChangeTest = bool (*)(int x1, int y1, int x2, int y2, int px, int py);

int rubber_band(int color, DrawCallback draw, ChangeTest changed, BITMAP* scratch, bool allow_2x2);

bool point_changed(int x1, int y1, int x2, int y2, int px, int py);
bool radius_changed(int x1, int y1, int x2, int y2, int px, int py);
// Distance from (x1, y1) to (x2, y2) rounded to the nearest whole number.
int rounded_radius(int x1, int y1, int x2, int y2);

void draw_line_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide);
void draw_box_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide);
void draw_filled_box_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide);
void draw_circle_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide);
void draw_filled_circle_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide);

// ---- brush -----------------------------------------------------------------
// Stamps clipboard_bitmap into the edited sprite's picture with its top-left
// corner at (x, y), leaving colour 0 out when "Masked boxes" is on.
void stamp_brush(int x, int y);
// The brush's top-left corner when its anchor sits on sprite pixel (x, y).
void anchored_position(int x, int y, int* left, int* top);

// ---- buttons and keys of the main screen -----------------------------------
// Release actions of objects 28 (fill the sprite) and 29 (dot size); the undo
// button is edit/history_actions.h.
void fill_sprite_action(DIALOG* d, int buttons);
void dot_size_action(DIALOG* d, int buttons);
// F6 … F11; each answers D_USED_CHAR.
int anchor_left_key();
int anchor_centre_key();
int anchor_right_key();
int anchor_top_key();
int anchor_middle_key();
int anchor_bottom_key();

// ---- helpers shared by the tool files --------------------------------------
// Calls visit(const Cell&) for every cell of the line from `from` to `to`
// (Bresenham), `from` left out: it was drawn when the pointer was there.
// Cells off the sprite come as such, so a stroke that leaves the sprite and
// comes back is drawn up to the edge and from it.  Successive places that are
// neighbours, across a side or a corner, give `to` alone.
template <typename Visit>
void for_each_cell_after(CellPlace from, const CellPlace& to, Visit visit) {
    const int dx = to.x > from.x ? to.x - from.x : from.x - to.x;
    const int dy = -(to.y > from.y ? to.y - from.y : from.y - to.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    while (from != to) {
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            from.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            from.y += sy;
        }
        visit(cell_at_place(from));
    }
}
bool same_cell(const Cell& a, const Cell& b);
// Notes the cell in last_cell and, when it changed, rewrites the coordinate
// read-out on the status line (or clears it off the sprite).
void follow_cell(const Cell& c);
// A copy of the edited sprite, exactly its size, or null when memory runs out.
BITMAP* copy_of_sprite();
// Draws a dot of `color` (2 x 2 when `thick`) into the edited sprite, within
// the sprite, and has the listeners show it at once: the pen's every step.
void draw_stroke_dot(int x, int y, int color, bool thick);
// Waits for the retrace and hides the pointer before a visible change.
void begin_drawing();
