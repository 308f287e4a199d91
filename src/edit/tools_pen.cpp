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

// Plots the cell where the button went down, then joins every place the
// pointer reaches to the one before it with a line of dots, so that a quick
// stroke stays whole; a stroke from neighbour to neighbour plots just the
// cells it visits.
int pen_tool(int c) {
    int changed = 0;
    CellPlace last = place_of_press();
    if (pen_dot(cell_at_place(last), c)) changed = 1;
    while (input::mouse_b()) {
        const CellPlace now = place_under_pointer();
        follow_cell(cell_at_place(now));
        bool drew = false;
        for_each_cell_after(last, now, [&drew, c](const Cell& q) { drew = pen_dot(q, c) || drew; });
        last = now;
        if (drew) changed = 1;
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
