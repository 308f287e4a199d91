// The 32 x 32 icons: the drawing tools of the tool column and the shift, turn
// and flip buttons of the Tools panel.
#include <functional>

#include "faces.h"
#include "resource_table.h"
#include "shapes.h"

namespace res {
namespace {

// ---- tool icons ----------------------------------------------------------

// A pencil lying from the top right down to its point at the bottom left.
void pencil_icon(Face& f) { pencil(f.pic, f.x + 3.5, f.y + 26.5, 1, -1, 31); }

void line_icon(Face& f) {
    thick_line(f.pic, f.x + 4, f.y + 24, f.x + 24, f.y + 4, 2, BLACK);
}

void box_icon(Face& f, bool filled) {
    const int x0 = f.x + 4, y0 = f.y + 7, x1 = f.x + 25, y1 = f.y + 22;
    if (filled) fill_rect(f.pic, x0, y0, x1, y1, YELLOW);
    rect(f.pic, x0, y0, x1, y1, BLACK);
    rect(f.pic, x0 + 1, y0 + 1, x1 - 1, y1 - 1, BLACK);
}

void circle_icon(Face& f, bool filled) {
    const int cx2 = 2 * f.x + 30, cy2 = 2 * f.y + 30;
    if (filled) disc2(f.pic, cx2, cy2, 22, YELLOW);
    ring2(f.pic, cx2, cy2, 23, 19, BLACK);
}

// A paint can tipped over to the right, paint running from its mouth.
void bucket_icon(Face& f) {
    Picture& p = f.pic;
    const int x = f.x, y = f.y;
    arc(p, x + 10.5, y + 10.5, 6.0, 7.5, 45, 225, BLACK);  // handle
    polygon(p, {{x + 3, y + 14}, {x + 13, y + 4}, {x + 24, y + 15}, {x + 14, y + 25}}, BLACK);
    polygon(p, {{x + 5, y + 14}, {x + 13, y + 6}, {x + 22, y + 15}, {x + 14, y + 23}}, WHITE);
    capsule(p, x + 14, y + 7.5, x + 21, y + 14.5, 1.3, YELLOW);  // paint at the mouth
    capsule(p, x + 24.5, y + 15.5, x + 25.5, y + 23, 1.6, YELLOW);
    disc2(p, 2 * x + 51, 2 * y + 52, 5, YELLOW);                 // the falling drop
}

// A rubber stamp over the mark it leaves: the brush is stamped, not painted.
void stamp_icon(Face& f) {
    Picture& p = f.pic;
    const int x = f.x, y = f.y;
    disc2(p, 2 * x + 30, 2 * y + 11, 9, BLACK);        // knob
    disc2(p, 2 * x + 30, 2 * y + 11, 6, DARK_BLUE);
    fill_rect(p, x + 13, y + 9, x + 16, y + 14, BLACK);  // stem
    fill_rect(p, x + 14, y + 9, x + 15, y + 14, DARK_BLUE);
    fill_rect(p, x + 5, y + 14, x + 24, y + 19, BLACK);  // block
    fill_rect(p, x + 6, y + 15, x + 23, y + 18, BLUE);
    fill_rect(p, x + 6, y + 20, x + 23, y + 20, BLACK);  // rubber
    for (int j = 0; j < 4; ++j)  // the printed pattern
        for (int i = 0; i < 9; ++i)
            hline(p, x + 6 + 2 * i, x + 7 + 2 * i, y + 23 + j, (i + j) % 2 ? YELLOW : BLACK);
}

// The pencil over a strip of four steps from dark to light: it shades along
// a ramp rather than drawing one colour.
void shade_icon(Face& f) {
    const Ink steps[] = {BLACK, DARK_GREY, GREY, WHITE};
    for (int i = 0; i < 4; ++i) {
        fill_rect(f.pic, f.x + 2 + 6 * i, f.y + 22, f.x + 7 + 6 * i, f.y + 27, steps[i]);
    }
    rect(f.pic, f.x + 1, f.y + 21, f.x + 26, f.y + 28, BLACK);
    pencil(f.pic, f.x + 8.5, f.y + 19.5, 1, -1, 22);
}

Picture tool_icon(void (*draw)(Face&)) {
    Face f = tile_face(32, 32, false);
    draw(f);
    return f.pic;
}

// ---- Tools panel icons -----------------------------------------------------

enum class Dir { UP, DOWN, LEFT, RIGHT };

// A broad arrow: a triangular head and a shaft.
void shift_arrow(Face& f, Dir d) {
    Picture icon(30, 30, CLEAR);
    for (int i = 0; i <= 9; ++i) hline(icon, 14 - i, 15 + i, 4 + i, BLACK);  // points up
    fill_rect(icon, 11, 14, 18, 25, BLACK);
    Picture turned(30, 30, CLEAR);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int sx = x, sy = y;
            switch (d) {
            case Dir::UP: break;
            case Dir::DOWN: sy = 29 - y; break;
            case Dir::LEFT: sx = y; sy = x; break;
            case Dir::RIGHT: sx = y; sy = 29 - x; break;
            }
            turned.put(x, y, icon.get(sx, sy));
        }
    overlay(f.pic, turned, f.x, f.y);
}

// Three quarters of a circle with an arrow head at the top.
void turn_arrow(Face& f, bool clockwise) {
    Picture& p = f.pic;
    const double cx = f.x + 15, cy = f.y + 16;
    if (clockwise)
        arc(p, cx, cy, 6.5, 10.0, 90, 360, BLACK);
    else
        arc(p, cx, cy, 6.5, 10.0, 180, 90, BLACK);
    const int top = static_cast<int>(cy) - 8;  // middle of the ring at the top
    const int tip = clockwise ? f.x + 21 : f.x + 9, back = f.x + 15;
    polygon(p, {{back, top - 6}, {back, top + 6}, {tip, top}}, BLACK);
    fill_rect(p, f.x + 13, f.y + 14, f.x + 17, f.y + 18, YELLOW);  // what is turned
    rect(p, f.x + 13, f.y + 14, f.x + 17, f.y + 18, BLACK);
}

// A solid triangle, its mirror image as an outline, and the dashed axis.
void flip_icon(Face& f, bool upside_down) {
    Picture icon(30, 30, CLEAR);
    for (int x = 1; x < 29; x += 4) hline(icon, x, x + 1, 14, DARK_GREY);
    for (int i = 0; i <= 10; ++i) hline(icon, 14 - i, 15 + i, 2 + i, BLACK);
    for (int i = 0; i <= 10; ++i) {
        icon.put(14 - i, 27 - i, BLACK);
        icon.put(15 + i, 27 - i, BLACK);
    }
    hline(icon, 4, 25, 17, BLACK);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const int v = upside_down ? icon.get(x, y) : icon.get(y, x);
            if (v > 0) f.pic.put(f.x + x, f.y + y, v);
        }
}

void add_icon_pair(ResourceTable& t, int up, const std::string& name,
                   const std::function<void(Face&)>& draw) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        Face f = tile_face(32, 32, pressed != 0);
        draw(f);
        t.picture(up + pressed, name + (pressed ? "_DOWN" : "_UP"), f.pic);
    }
}

}  // namespace

void add_icon_pictures(ResourceTable& t) {
    t.picture(RES_TOOL_CIRCLE, "TOOL_CIRCLE", tool_icon([](Face& f) { circle_icon(f, false); }));
    t.picture(RES_TOOL_FILLED_CIRCLE, "TOOL_FILLED_CIRCLE", tool_icon([](Face& f) { circle_icon(f, true); }));
    t.picture(RES_TOOL_PEN, "TOOL_PEN", tool_icon(pencil_icon));
    t.picture(RES_TOOL_FLOOD_FILL, "TOOL_FLOOD_FILL", tool_icon(bucket_icon));
    t.picture(RES_TOOL_LINE, "TOOL_LINE", tool_icon(line_icon));
    t.picture(RES_TOOL_BRUSH, "TOOL_BRUSH", tool_icon(stamp_icon));
    t.picture(RES_TOOL_SHADE, "TOOL_SHADE", tool_icon(shade_icon));
    t.picture(RES_TOOL_BOX, "TOOL_BOX", tool_icon([](Face& f) { box_icon(f, false); }));
    t.picture(RES_TOOL_FILLED_BOX, "TOOL_FILLED_BOX", tool_icon([](Face& f) { box_icon(f, true); }));

    add_icon_pair(t, RES_SHIFT_DOWN_UP, "SHIFT_DOWN", [](Face& f) { shift_arrow(f, Dir::DOWN); });
    add_icon_pair(t, RES_MIRROR_UP, "MIRROR", [](Face& f) { flip_icon(f, false); });
    add_icon_pair(t, RES_FLIP_UP, "FLIP", [](Face& f) { flip_icon(f, true); });
    add_icon_pair(t, RES_SHIFT_LEFT_UP, "SHIFT_LEFT", [](Face& f) { shift_arrow(f, Dir::LEFT); });
    add_icon_pair(t, RES_SHIFT_RIGHT_UP, "SHIFT_RIGHT", [](Face& f) { shift_arrow(f, Dir::RIGHT); });
    add_icon_pair(t, RES_TURN_CLOCKWISE_UP, "TURN_CLOCKWISE", [](Face& f) { turn_arrow(f, true); });
    add_icon_pair(t, RES_TURN_ANTICLOCKWISE_UP, "TURN_ANTICLOCKWISE", [](Face& f) { turn_arrow(f, false); });
    add_icon_pair(t, RES_SHIFT_UP_UP, "SHIFT_UP", [](Face& f) { shift_arrow(f, Dir::UP); });
}

}  // namespace res
