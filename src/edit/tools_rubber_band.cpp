// The shared driver of the two-point tools (line, box, filled box, circle,
// filled circle) and the change tests that decide when a preview is redrawn.
#include <cmath>

#include "edit/stroke_overlay.h"
#include "edit/tools.h"
#include "gui/input.h"
#include "model/sprite.h"

namespace {

// The start dot is only ever over the sprite: the sprite gets its pixels when
// the button is released on the start cell.
void show_start_dot(const Cell& s, int color, bool thick) {
    if (thick) overlay_dot_2x2(s.x, s.y, color);
    else overlay_dot(s.x, s.y, color);
}

// Whatever way the stroke ends, its dots are gone from the overlay; the
// screen keeps what they showed, which is then what the sprite holds.
struct OverlayForgotten {
    ~OverlayForgotten() { clear_overlay(); }
};

void put_start_dot(const Cell& s, int color, bool thick) {
    putpixel(edited_sprite().work_bitmap(), s.x, s.y, color);
    if (!thick) return;
    putpixel(edited_sprite().work_bitmap(), s.x + 1, s.y, color);
    putpixel(edited_sprite().work_bitmap(), s.x + 1, s.y + 1, color);
    putpixel(edited_sprite().work_bitmap(), s.x, s.y + 1, color);
}

// Whether the preview must follow the move from p to q.  Leaving or entering
// the sprite always counts, whatever the tool's own test says: otherwise a
// circle whose rounded radius happens to stay the same would keep its preview
// while the pointer is off the sprite, and the release there would leave it
// drawn although nothing was changed.
bool needs_redraw(ChangeTest changed, const Cell& s, const Cell& q, const Cell& p) {
    if (q.on_sprite != p.on_sprite) return true;
    if (!q.on_sprite) return false;
    return changed(s.x, s.y, q.x, q.y, p.x, p.y);
}

struct Band {
    int color;
    DrawCallback draw;
    BITMAP* scratch;
    bool thick;
    Cell s;
};

// Takes away what is shown for p; answers whether anything was taken away.
bool take_away(const Band& b, const Cell& p, const Cell& q) {
    if (!p.on_sprite) return false;
    if (same_cell(p, b.s)) {
        begin_drawing();
        show_start_dot(b.s, TAKE_AWAY, b.thick);
    } else {
        // Nothing new follows when q is off the sprite or back on the start:
        // the callback must then bring the canvas up to date itself.
        const int flag = (!q.on_sprite || same_cell(q, b.s)) ? 1 : 0;
        b.draw(b.scratch, b.s.x, b.s.y, p.x, p.y, TAKE_AWAY, flag);
    }
    return true;
}

void show_for(const Band& b, const Cell& q, bool taken_away) {
    if (!q.on_sprite) return;
    if (same_cell(q, b.s)) {
        if (!taken_away) begin_drawing();
        show_start_dot(b.s, b.color, b.thick);
    } else {
        b.draw(b.scratch, b.s.x, b.s.y, q.x, q.y, b.color, taken_away ? 0 : 1);
    }
}

}  // namespace

bool point_changed(int, int, int x2, int y2, int px, int py) { return x2 != px || y2 != py; }

int rounded_radius(int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    // The square of a whole-number distance is never k² + k + ¼, so no exact
    // half can occur and plain rounding is round-half-up here.
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
}

bool radius_changed(int x1, int y1, int x2, int y2, int px, int py) {
    if (x2 == px && y2 == py) return false;
    return rounded_radius(x1, y1, x2, y2) != rounded_radius(x1, y1, px, py);
}

int rubber_band(int color, DrawCallback draw, ChangeTest changed, BITMAP* scratch, bool allow_2x2) {
    // The shape is anchored where the button went down, however quickly the
    // pointer moved on before the tool first looked.
    const Band b{color, draw, scratch, thick_mode && allow_2x2, cell_at_place(place_of_press())};
    const OverlayForgotten forgotten;
    follow_cell(b.s);
    if (!b.s.on_sprite) return 0;
    clip_to_sprite();  // final shapes and start dots rely on it

    begin_drawing();
    show_start_dot(b.s, color, b.thick);
    input::show_pointer();

    Cell p = b.s, q = b.s;
    while (input::mouse_b()) {
        q = cell_under_pointer();
        if (!needs_redraw(changed, b.s, q, p)) {
            follow_cell(q);
            input::pause();
            continue;
        }
        const bool taken_away = take_away(b, p, q);
        p = q;
        show_for(b, q, taken_away);
        follow_cell(q);
        input::show_pointer();
    }

    if (!q.on_sprite) return 0;
    if (same_cell(q, b.s)) put_start_dot(b.s, color, b.thick);
    else draw(scratch, b.s.x, b.s.y, q.x, q.y, color + FINAL_SHAPE, 0);
    return 1;
}
