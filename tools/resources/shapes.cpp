#include "shapes.h"

#include <cmath>

namespace res {
namespace {

struct Axis {
    double tx, ty, ux, uy;  // origin and unit direction
    double x(double along, double across = 0) const { return tx + along * ux - across * uy; }
    double y(double along, double across = 0) const { return ty + along * uy + across * ux; }
};

Axis make_axis(double tx, double ty, double dx, double dy) {
    const double len = std::sqrt(dx * dx + dy * dy);
    return {tx, ty, dx / len, dy / len};
}

// Marks drawn in a scratch value first, then outlined and coloured, so that
// the shapes of one drawing share a single black outline.
constexpr int SCRATCH = 9;

void paint_scratch(Picture& dst, const Picture& layer, int from, int to) {
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x)
            if (layer.get(x, y) == from) dst.put(x, y, to);
}

}  // namespace

void eye_dropper(Picture& p, double tx, double ty, double dx, double dy, double k, int color) {
    const Axis a = make_axis(tx, ty, dx, dy);
    Picture layer(p.w, p.h, CLEAR);
    capsule(layer, a.x(0), a.y(0), a.x(3 * k), a.y(3 * k), 0.9 * k, SCRATCH);
    capsule(layer, a.x(3 * k), a.y(3 * k), a.x(8.5 * k), a.y(8.5 * k), 1.9 * k, SCRATCH);
    disc2(layer, static_cast<int>(std::lround(2 * a.x(11.5 * k))),
          static_cast<int>(std::lround(2 * a.y(11.5 * k))), static_cast<int>(std::lround(6.4 * k)),
          SCRATCH);
    outline_region(layer, SCRATCH, BLACK);
    paint_scratch(layer, layer, SCRATCH, WHITE);
    // The hot spot is the very tip: make sure it is drawn.
    layer.put(static_cast<int>(tx), static_cast<int>(ty), BLACK);
    Picture bulb(p.w, p.h, CLEAR);
    disc2(bulb, static_cast<int>(std::lround(2 * a.x(11.5 * k))),
          static_cast<int>(std::lround(2 * a.y(11.5 * k))), static_cast<int>(std::lround(5.4 * k)),
          DARK_GREY);
    capsule(bulb, a.x(8.7 * k, -2.6 * k), a.y(8.7 * k, -2.6 * k), a.x(8.7 * k, 2.6 * k),
            a.y(8.7 * k, 2.6 * k), 0.7 * k, BLACK);  // the collar
    if (color >= 0)
        capsule(bulb, a.x(1.5 * k), a.y(1.5 * k), a.x(7 * k), a.y(7 * k), 0.9 * k, color);
    // The bulb, collar and colour go inside the outline; the collar may cross it.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int shape = layer.get(x, y), detail = bulb.get(x, y);
            if (shape == CLEAR) continue;
            const bool inside = shape == WHITE || detail == BLACK;
            p.put(x, y, detail != CLEAR && inside ? detail : shape);
        }
}

void pencil(Picture& p, double tx, double ty, double dx, double dy, double length) {
    const Axis a = make_axis(tx, ty, dx, dy);
    const double half = 3.2;        // half the pencil's width
    const double cone = 7.0;        // length of the sharpened wood
    Picture layer(p.w, p.h, CLEAR);
    polygon(layer,
            {{static_cast<int>(std::lround(a.x(0))), static_cast<int>(std::lround(a.y(0)))},
             {static_cast<int>(std::lround(a.x(cone, -half))), static_cast<int>(std::lround(a.y(cone, -half)))},
             {static_cast<int>(std::lround(a.x(cone, half))), static_cast<int>(std::lround(a.y(cone, half)))}},
            SCRATCH);
    capsule(layer, a.x(cone), a.y(cone), a.x(length - half), a.y(length - half), half, SCRATCH);
    outline_region(layer, SCRATCH, BLACK);
    // Colour the inside by distance along the pencil.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int v = layer.get(x, y);
            if (v == CLEAR) continue;
            if (v == BLACK) { p.put(x, y, BLACK); continue; }
            const double along = (x + 0.5 - tx) * a.ux + (y + 0.5 - ty) * a.uy;
            int c = YELLOW;
            if (along < 3.0) c = BLACK;                   // the lead
            else if (along < cone + 0.5) c = WHITE;       // bare wood
            else if (along > length - half - 1.5) c = LIGHT_BLUE;  // eraser
            else if (along > length - half - 4.0) c = GREY;        // metal band
            p.put(x, y, c);
        }
}

}  // namespace res
