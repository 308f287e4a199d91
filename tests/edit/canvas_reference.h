// A slow reference of the canvas renderers, pixel by pixel on `screen`: what
// draw_zoomed must put on the screen, worked out from the geometry alone.  It
// follows the drawing the editor first had (line by line on the screen, within
// the screen's clipping rectangle), so the fast renderer, which puts the image
// together in a buffer and blits it, is held to exactly the same pixels.
#pragma once

#include <allegro.h>

#include <algorithm>

#include "edit/canvas.h"
#include "edit/canvas_parts.h"
#include "gui/colors.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace canvas_reference {

// draw_zoomed(source, sx, sy, px, py, w, h) the slow way.
inline void draw_zoomed(BITMAP* source, int sx, int sy, int px, int py, int w, int h) {
    canvas_geometry();
    if (!source) return;
    // The block cut to the sprite as shown and to the source.
    const int left = std::max({0, -px, -sx}), top = std::max({0, -py, -sy});
    sx += left;
    px += left;
    w -= left;
    sy += top;
    py += top;
    h -= top;
    w = std::min({w, shown_columns() - px, source->w - sx});
    h = std::min({h, shown_rows() - py, source->h - sy});
    if (w <= 0 || h <= 0) return;

    const int zx = zoom_x, zy = zoom_y, line_color = grid_color();
    const int x0 = canvas_x0 + px * zx, y0 = canvas_y0 + py * zy;
    const bool grid = grid_on();
    const int width = w * zx + (grid ? 1 : 0), height = h * zy + (grid ? 1 : 0);
    for (int Y = 0; Y < height; ++Y)
        for (int X = 0; X < width; ++X) {
            const bool on_line = grid && (X % zx == 0 || Y % zy == 0);
            putpixel(screen, x0 + X, y0 + Y, on_line ? line_color : getpixel(source, sx + X / zx, sy + Y / zy));
        }
    if (!grid) {
        const int right = canvas_x0 + shown_columns() * zx, bottom = canvas_y0 + shown_rows() * zy;
        for (int y = canvas_y0; y <= bottom; ++y) putpixel(screen, right, y, line_color);
        for (int x = canvas_x0; x <= right; ++x) putpixel(screen, x, bottom, line_color);
    }
    if (!selection_is_whole_sprite())
        rect(screen, canvas_x0 + edited_sprite().selection().x1 * zx, canvas_y0 + edited_sprite().selection().y1 * zy,
             canvas_x0 + (edited_sprite().selection().x2 + 1) * zx,
             canvas_y0 + (edited_sprite().selection().y2 + 1) * zy, gui::slot_color(gui::SLOT_WHITE));
}

}  // namespace canvas_reference
