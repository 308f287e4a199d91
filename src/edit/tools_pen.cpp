// The pen and the flood fill: the two tools that act on single cells.
#include "edit/tools.h"
#include "gui/input.h"
#include "model/sprite.h"

namespace {

// True when any pixel of the 2 x 2 block at (x, y) that lies inside the sprite
// holds another colour than c.
bool block_differs(int x, int y, int c) {
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < edited_sprite().sprite_w() && py < edited_sprite().sprite_h() &&
                getpixel(edited_sprite().work_bitmap(), px, py) != c)
                return true;
        }
    return false;
}

// Plots the cell if it changes anything; true when it did.
bool pen_dot(const Cell& q, int c) {
    if (!q.on_sprite) return false;
    if (thick_mode ? !block_differs(q.x, q.y, c) : getpixel(edited_sprite().work_bitmap(), q.x, q.y) == c)
        return false;
    input::hide_pointer();
    draw_stroke_dot(q.x, q.y, c, thick_mode != 0);
    input::show_pointer();
    return true;
}

}  // namespace

// Plots the cell under the pointer at every poll.  Positions are not joined:
// a quick stroke leaves gaps, which is what a pixel pen is expected to do.
int pen_tool(int c) {
    int changed = 0;
    while (input::mouse_b()) {
        const Cell q = cell_under_pointer();
        follow_cell(q);
        if (pen_dot(q, c)) changed = 1;
        else input::pause();
    }
    return changed;
}

// Fills from where the button is released, so that the user can still move to
// the right area after pressing.
int flood_fill_tool(int c) {
    Cell q = cell_under_pointer();
    follow_cell(q);
    while (input::mouse_b()) {
        q = cell_under_pointer();
        follow_cell(q);
        input::pause();
    }
    if (!q.on_sprite || getpixel(edited_sprite().work_bitmap(), q.x, q.y) == c) return 0;
    clip_to_sprite();
    floodfill(edited_sprite().work_bitmap(), q.x, q.y, c);
    note_all_pixels_changed();
    return 1;
}
