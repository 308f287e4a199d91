// Drawing the magnified sprite.  The canvas is redrawn whole after every stroke
// and most operations, so each sprite row is expanded once into a line buffer
// and that line is copied to all the screen rows of the cell height; grid lines
// between cell rows are single horizontal lines.  Nothing is filled cell by cell.
#include <algorithm>
#include <cstring>

#include "edit/canvas_parts.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int SHORT_RUN = 8;

// The visible part of a block: source start, sprite position and size.
struct Block {
    int sx, sy, px, py, w, h;
};

// Cuts a block to the sprite as shown and to the source bitmap, so that
// neither the screen outside the image nor memory outside the source is
// touched.  False when nothing is left.
bool clip_block(const BITMAP* source, Block& b) {
    if (b.px < 0) { b.sx -= b.px; b.w += b.px; b.px = 0; }
    if (b.py < 0) { b.sy -= b.py; b.h += b.py; b.py = 0; }
    if (b.sx < 0) { b.px -= b.sx; b.w += b.sx; b.sx = 0; }
    if (b.sy < 0) { b.py -= b.sy; b.h += b.sy; b.sy = 0; }
    b.w = std::min({b.w, shown_columns() - b.px, source->w - b.sx});
    b.h = std::min({b.h, shown_rows() - b.py, source->h - b.sy});
    return b.w > 0 && b.h > 0;
}

// Copies n pixels of a line buffer to row y of bmp from column x, within the
// bitmap's clipping rectangle.
void copy_line(BITMAP* bmp, const unsigned char* line, int n, int x, int y) {
    if (y < bmp->ct || y >= bmp->cb) return;
    const int first = std::max(0, bmp->cl - x);
    const int end = std::min(n, bmp->cr - x);
    if (end <= first) return;
    auto* row = reinterpret_cast<unsigned char*>(bmp_write_line(bmp, y));
    std::memcpy(row + x + first, line + first, static_cast<size_t>(end - first));
    bmp_unwrite_line(bmp);
}

// The large sprites have runs of one or two pixels, where a call to memset
// costs more than the bytes it writes.
inline void put_run(unsigned char* out, unsigned char color, int n) {
    if (n > SHORT_RUN) {
        std::memset(out, color, static_cast<size_t>(n));
        return;
    }
    for (int k = 0; k < n; ++k) out[k] = color;
}

// Sources are the editor's 8-bit memory bitmaps, read a row at a time.

// Grid colour, then for each pixel zoom_x − 1 copies of it and a grid pixel.
int build_grid_line(const BITMAP* source, const Block& b, int row, int grid, unsigned char* line) {
    const unsigned char* src = source->line[b.sy + row] + b.sx;
    const int run = zoom_x - 1;
    int n = 0;
    line[n++] = static_cast<unsigned char>(grid);
    for (int i = 0; i < b.w; ++i) {
        put_run(line + n, src[i], run);
        n += run;
        line[n++] = static_cast<unsigned char>(grid);
    }
    return n;
}

// Each pixel repeated zoom_x times.
int build_plain_line(const BITMAP* source, const Block& b, int row, unsigned char* line) {
    const unsigned char* src = source->line[b.sy + row] + b.sx;
    int n = 0;
    for (int i = 0; i < b.w; ++i) {
        put_run(line + n, src[i], zoom_x);
        n += zoom_x;
    }
    return n;
}

// Every pixel a (zoom_x − 1) × (zoom_y − 1) block with grid lines all round:
// the block covers (w × zoom_x + 1) × (h × zoom_y + 1) screen pixels.
void render_grid(const BITMAP* source, const Block& b) {
    unsigned char line[LINE_BUFFER_SIZE];
    const int grid = grid_color();
    const int x = canvas_x0 + b.px * zoom_x;
    const int y = canvas_y0 + b.py * zoom_y;
    const int length = b.w * zoom_x + 1;
    hline(screen, x, y, x + length - 1, grid);
    for (int j = 0; j < b.h; ++j) {
        const int n = build_grid_line(source, b, j, grid, line);
        const int top = y + j * zoom_y;
        for (int r = 1; r < zoom_y; ++r) copy_line(screen, line, n, x, top + r);
        hline(screen, x, top + zoom_y, x + length - 1, grid);
    }
}

// Without a grid the cells touch; the right and bottom edges of the border
// are drawn again because a block at the edge of the image may have covered
// the row or column just inside them.
void render_plain(const BITMAP* source, const Block& b) {
    unsigned char line[LINE_BUFFER_SIZE];
    const int x = canvas_x0 + b.px * zoom_x;
    const int y = canvas_y0 + b.py * zoom_y;
    for (int j = 0; j < b.h; ++j) {
        const int n = build_plain_line(source, b, j, line);
        const int top = y + j * zoom_y;
        for (int r = 0; r < zoom_y; ++r) copy_line(screen, line, n, x, top + r);
    }
    const int width = shown_columns() * zoom_x, height = shown_rows() * zoom_y;
    const int border = grid_color();
    vline(screen, canvas_x0 + width, canvas_y0, canvas_y0 + height, border);
    hline(screen, canvas_x0, canvas_y0 + height, canvas_x0 + width, border);
}

}  // namespace

bool grid_on() { return settings.grid_value < NO_GRID; }

// The low byte, so that a grid value that some other program wrote beyond 511
// still gives a palette index.
int grid_color() { return settings.grid_value & GRID_COLOR_MASK; }

void draw_selection_outline() {
    if (selection_is_whole_sprite()) return;
    rect(screen, canvas_x0 + selection.x1 * zoom_x, canvas_y0 + selection.y1 * zoom_y,
         canvas_x0 + (selection.x2 + 1) * zoom_x, canvas_y0 + (selection.y2 + 1) * zoom_y,
         gui::slot_color(gui::SLOT_WHITE));
}

void draw_zoomed(BITMAP* source, int sx, int sy, int px, int py, int w, int h) {
    canvas_geometry();
    if (!source) return;
    Block b{sx, sy, px, py, w, h};
    if (!clip_block(source, b)) return;
    if (grid_on()) render_grid(source, b);
    else render_plain(source, b);
    draw_selection_outline();
}

void draw_canvas_surround(const DIALOG* d) {
    canvas_geometry();
    const int right = d->x + d->w - 1, bottom = d->y + d->h - 1;
    const int x0 = canvas_x0, y0 = canvas_y0;
    const int x1 = x0 + shown_columns() * zoom_x, y1 = y0 + shown_rows() * zoom_y;
    const int black = gui::slot_color(gui::SLOT_BLACK);
    if (grid_on()) {
        fill_if_any(screen, d->x + 1, d->y + 1, right, y0 - 1, black);
        fill_if_any(screen, d->x + 1, y1, right, bottom, black);
        fill_if_any(screen, d->x + 1, y0, x0 - 1, y1, black);
        fill_if_any(screen, x1, y0, right, y1, black);
        return;
    }
    rect(screen, x0 - 1, y0 - 1, x1, y1, grid_color());
    fill_if_any(screen, d->x + 1, d->y + 1, right, y0 - 2, black);
    fill_if_any(screen, d->x + 1, y1 + 1, right, bottom, black);
    fill_if_any(screen, d->x + 1, y0 - 1, x0 - 2, y1 + 1, black);
    fill_if_any(screen, x1 + 1, y0 - 1, right, y1, black);
}

void redraw_whole_canvas() {
    if (DIALOG* canvas = canvas_object()) gui::send_message(canvas, MSG_DRAW, 0);
    else draw_zoomed(work_bitmap, 0, 0, 0, 0, IMAGE_SIZE, IMAGE_SIZE);
    redraw_preview(0);
}

void redraw_canvas() {
    input::wait_retrace();
    gui::PointerHidden hidden;
    draw_zoomed(work_bitmap, 0, 0, 0, 0, IMAGE_SIZE, IMAGE_SIZE);
    redraw_preview(0);
}
