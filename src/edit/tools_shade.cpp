// The shade pen: a freehand stroke that moves each pixel one place along the
// palette's ramps instead of painting a colour, so that an artist darkens or
// lightens a shape by going over it.  It works by index alone: the pixel's
// entry decides the next one, whatever colours the entries hold.
#include <vector>

#include "edit/tools.h"
#include "gui/input.h"
#include "model/ramps.h"
#include "model/sprite.h"

namespace {

// A pixel shaded once stays as the stroke left it: going back over it in
// the same stroke would otherwise run it to the end of its ramp.
struct ShadeStroke {
    bool toward_first;
    int w, h;
    std::vector<char> visited;
};

bool shade_pixel(ShadeStroke& s, int x, int y) {
    if (x >= s.w || y >= s.h) return false;
    char& seen = s.visited[static_cast<size_t>(y) * s.w + x];
    if (seen) return false;
    seen = 1;
    const int now = getpixel(edited_sprite().work_bitmap(), x, y);
    const int next = shaded_entry(ramps, now, s.toward_first);
    if (next == now) return false;
    input::hide_pointer();
    draw_stroke_dot(x, y, next, false);
    input::show_pointer();
    return true;
}

// The cell, or its 2 x 2 block with thick dots.
bool shade_cell(ShadeStroke& s, const Cell& q) {
    if (!q.on_sprite) return false;
    const int end = thick_mode ? 1 : 0;
    bool changed = false;
    for (int dy = 0; dy <= end; ++dy)
        for (int dx = 0; dx <= end; ++dx) changed = shade_pixel(s, q.x + dx, q.y + dy) || changed;
    return changed;
}

}  // namespace

// Joined from place to place as the pen's strokes are.
int shade_pen_tool(int) {
    ShadeStroke s{(input::mouse_b() & 1) != 0, edited_sprite().sprite_w(), edited_sprite().sprite_h(), {}};
    s.visited.assign(static_cast<size_t>(s.w) * s.h, 0);
    int changed = 0;
    CellPlace last = place_of_press();
    if (shade_cell(s, cell_at_place(last))) changed = 1;
    while (input::mouse_b()) {
        const CellPlace now = place_under_pointer();
        follow_cell(cell_at_place(now));
        bool shaded = false;
        for_each_cell_after(last, now, [&](const Cell& q) { shaded = shade_cell(s, q) || shaded; });
        last = now;
        if (shaded) changed = 1;
        else input::pause();
    }
    return changed;
}
