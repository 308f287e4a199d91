// Single-pixel updates of the sprite, the canvas and the main preview.  Tools
// call these on every step of a stroke, so each touches one cell rectangle and
// one or four preview pixels instead of redrawing anything.  The caller hides
// the pointer.
#include "edit/canvas_parts.h"
#include "edit/onion_skin.h"
#include "edit/stroke_overlay.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int MAIN_PREVIEW = 0;

bool inside_sprite(int x, int y) {
    return x >= 0 && y >= 0 && x < edited_sprite().sprite_w() && y < edited_sprite().sprite_h();
}

// The cell's colour area: inside the grid lines with the grid on, the whole
// cell without, with the onion skin the sprite's pixel has there.  Cells the
// image does not show are left alone.
void fill_cell(int x, int y, int color) {
    if (x >= shown_columns() || y >= shown_rows()) return;
    const int g = grid_on() ? 1 : 0;
    const int left = canvas_x0 + x * zoom_x, top = canvas_y0 + y * zoom_y;
    rectfill(screen, left + g, top + g, left + zoom_x - 1, top + zoom_y - 1, onion_cell_color(x, y, color));
    if (onion_in_front() && onion_covers(x, y))
        dither_onion(screen, 0, 0, left + g, top + g, left + zoom_x - 1, top + zoom_y - 1);
}

// The pixel in the main preview, doubled when the preview shows the sprite at
// twice its size; the drawing area clips what lies outside the box.
void preview_dot(int x, int y, int color) {
    const PreviewRecord& r = preview_records[MAIN_PREVIEW];
    if (!r.area) return;
    if (settings.preview_aspect) {
        const int px = r.x_offset + 2 * x, py = r.y_offset + 2 * y;
        rectfill(r.area, px, py, px + 1, py + 1, color);
    } else {
        putpixel(r.area, r.x_offset + x, r.y_offset + y, color);
    }
}

}  // namespace

void show_pixel(int x, int y, int color) {
    if (!inside_sprite(x, y)) return;
    if (color < 0) color = getpixel(edited_sprite().work_bitmap(), x, y);
    canvas_geometry();
    fill_cell(x, y, color);
    preview_dot(x, y, color);
}

void plot_pixel(int x, int y, int color) {
    if (!inside_sprite(x, y)) return;
    show_pixel(x, y, color);
    putpixel(edited_sprite().work_bitmap(), x, y, color);
}

void show_pixel_2x2(int x, int y, int color) {
    show_pixel(x, y, color);
    show_pixel(x + 1, y, color);
    show_pixel(x + 1, y + 1, color);
    show_pixel(x, y + 1, color);
}

void plot_pixel_2x2(int x, int y, int color) {
    plot_pixel(x, y, color);
    plot_pixel(x + 1, y, color);
    plot_pixel(x + 1, y + 1, color);
    plot_pixel(x, y + 1, color);
}

// Called for every dot of a moving preview, so the geometry is worked out once
// and each cell checked once.
void show_stroke_cells(int x1, int y1, int x2, int y2) {
    canvas_geometry();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (!inside_sprite(x, y)) continue;
            const int color = overlay_shown_color(x, y);
            fill_cell(x, y, color);
            preview_dot(x, y, color);
        }
}
