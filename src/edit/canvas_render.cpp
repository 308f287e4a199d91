// Drawing the magnified sprite.  The canvas is redrawn whole after every stroke
// and most operations, so each sprite row is expanded once into a line buffer
// and that line is copied to all the screen rows of the cell height; grid lines
// between cell rows are single horizontal lines.  Nothing is filled cell by cell.
//
// The image is put together in a memory bitmap of its own and reaches the
// screen in one blit.  On X11 every separate write to the screen is an update
// sent to the X server, so a redraw row by row cost some 260 of them.  Where a
// redraw does not cover everything it changes (a block of the image with the
// selection outline beyond it), the buffer first takes what the screen shows
// there, so that the one blit puts back exactly what the screen had.  Without
// the buffer (it could not be made) the same drawing goes to the screen.
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/alloc.h"
#include "edit/canvas_parts.h"
#include "edit/onion_skin.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int SHORT_RUN = 8;

// The image as it is put together, standing for the screen from the image's
// top-left corner; made when the canvas starts.
BITMAP* image_buffer = nullptr;
// The sprite with the onion skin behind it, made the first time the skin is
// drawn and released with the image buffer.
BITMAP* onion_picture = nullptr;

// The visible part of a block: source start, sprite position and size.
struct Block {
    int sx, sy, px, py, w, h;
};

// A rectangle of screen pixels, corners included; empty when x2 < x1.
struct Area {
    int x1, y1, x2, y2;
    bool empty() const { return x2 < x1 || y2 < y1; }
    bool contains(const Area& o) const { return o.x1 >= x1 && o.y1 >= y1 && o.x2 <= x2 && o.y2 <= y2; }
};

Area joined(const Area& a, const Area& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return Area{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Where the renderers draw: a bitmap whose pixel (0, 0) is screen pixel
// (ox, oy), within the bitmap's clipping rectangle.
struct Target {
    BITMAP* bmp;
    int ox, oy;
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

// The n pixels of screen row y from column x in a memory bitmap target, when
// all of them lie inside its clipping rectangle, to be written in place; null
// otherwise (the screen, even a memory one in tests, or a row that is clipped).
unsigned char* direct_span(const Target& t, int x, int y, int n) {
    BITMAP* bmp = t.bmp;
    x -= t.ox;
    y -= t.oy;
    if (!is_memory_bitmap(bmp) || bmp == screen || y < bmp->ct || y >= bmp->cb || x < bmp->cl || x + n > bmp->cr) return nullptr;
    return bmp->line[y] + x;
}

// Copies n pixels of a line buffer to screen row y from column x, within the
// target's clipping rectangle.
void copy_line(const Target& t, const unsigned char* line, int n, int x, int y) {
    if (unsigned char* span = direct_span(t, x, y, n)) {
        std::memcpy(span, line, static_cast<size_t>(n));
        return;
    }
    BITMAP* bmp = t.bmp;
    x -= t.ox;
    y -= t.oy;
    if (y < bmp->ct || y >= bmp->cb) return;
    const int first = std::max(0, bmp->cl - x);
    const int end = std::min(n, bmp->cr - x);
    if (end <= first) return;
    auto* row = reinterpret_cast<unsigned char*>(bmp_write_line(bmp, y));
    std::memcpy(row + x + first, line + first, static_cast<size_t>(end - first));
    bmp_unwrite_line(bmp);
}

void target_hline(const Target& t, int x1, int y, int x2, int color) {
    if (unsigned char* span = direct_span(t, x1, y, x2 - x1 + 1)) {
        std::memset(span, color, static_cast<size_t>(x2 - x1 + 1));
        return;
    }
    hline(t.bmp, x1 - t.ox, y - t.oy, x2 - t.ox, color);
}
void target_vline(const Target& t, int x, int y1, int y2, int color) { vline(t.bmp, x - t.ox, y1 - t.oy, y2 - t.oy, color); }

// The large sprites have runs of one or two pixels, where a call to memset
// costs more than the bytes it writes.
inline void put_run(unsigned char* out, unsigned char color, int n) {
    if (n > SHORT_RUN) {
        std::memset(out, color, static_cast<size_t>(n));
        return;
    }
    for (int k = 0; k < n; ++k) out[k] = color;
}

// n pixels of src, each followed by `second` (or doubled when second is
// negative), into out: 2n bytes.  The two largest sprite sizes give cells of
// this kind, with a row of 128 pixels to expand, so it goes 16 pixels at a time.
void interleave(const unsigned char* src, int n, int second, unsigned char* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i fixed = _mm_set1_epi8(static_cast<char>(second));
    for (; i + 16 <= n; i += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i with = second < 0 ? p : fixed;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(p, with));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(p, with));
    }
#endif
    for (; i < n; ++i) {
        out[2 * i] = src[i];
        out[2 * i + 1] = second < 0 ? src[i] : static_cast<unsigned char>(second);
    }
}

// Sources are the editor's 8-bit memory bitmaps, read a row at a time.

// Grid colour, then for each of w pixels zoom_x − 1 copies of it and a grid
// pixel.
int grid_line_from(const unsigned char* src, int w, int grid, unsigned char* line) {
    const auto g = static_cast<unsigned char>(grid);
    const int run = zoom_x - 1;
    line[0] = g;
    unsigned char* out = line + 1;
    if (run == 1) {
        interleave(src, w, g, out);
        return 1 + 2 * w;
    }
    for (int i = 0; i < w; ++i) {
        put_run(out, src[i], run);
        out[run] = g;
        out += run + 1;
    }
    return 1 + w * zoom_x;
}

// Each of w pixels repeated zoom_x times.
int plain_line_from(const unsigned char* src, int w, unsigned char* line) {
    if (zoom_x == 2) {
        interleave(src, w, -1, line);
        return 2 * w;
    }
    for (int i = 0; i < w; ++i) put_run(line + i * zoom_x, src[i], zoom_x);
    return w * zoom_x;
}

int build_grid_line(const BITMAP* source, const Block& b, int row, int grid, unsigned char* line) {
    return grid_line_from(source->line[b.sy + row] + b.sx, b.w, grid, line);
}

int build_plain_line(const BITMAP* source, const Block& b, int row, unsigned char* line) {
    return plain_line_from(source->line[b.sy + row] + b.sx, b.w, line);
}

// The screen pixels a block covers: with the grid its cells and the lines all
// round them; without, its cells alone.
Area block_area(const Block& b, bool grid) {
    const int x = canvas_x0 + b.px * zoom_x, y = canvas_y0 + b.py * zoom_y;
    const int end = grid ? 0 : 1;
    return Area{x, y, x + b.w * zoom_x - end, y + b.h * zoom_y - end};
}

// The border the plain renderer completes on the right and at the bottom.
Area plain_border_area() {
    return Area{canvas_x0, canvas_y0, canvas_x0 + shown_columns() * zoom_x, canvas_y0 + shown_rows() * zoom_y};
}

Area selection_outline_area() {
    const DisplaySource shown = display_source();
    const Selection& s = shown.selection;
    if (s.x1 == 0 && s.y1 == 0 && s.x2 == shown.w - 1 && s.y2 == shown.h - 1) return Area{0, 0, -1, -1};
    return Area{canvas_x0 + s.x1 * zoom_x, canvas_y0 + s.y1 * zoom_y, canvas_x0 + (s.x2 + 1) * zoom_x,
                canvas_y0 + (s.y2 + 1) * zoom_y};
}

void draw_outline(const Target& t) {
    const Area a = selection_outline_area();
    if (a.empty()) return;
    rect(t.bmp, a.x1 - t.ox, a.y1 - t.oy, a.x2 - t.ox, a.y2 - t.oy, gui::slot_color(gui::SLOT_WHITE));
}

// The onion skin in front: on every other pixel of each cell a frame covers,
// the skin's colour.  A pixel gets it when its screen x and y add up to an
// even number, so the pattern stays put whatever part of the image is drawn.
// The cells' cover is expanded as a row's pixels are (grid lines never
// covered), kept from one redraw to the next while the skin and the geometry
// stay, and laid over the row's line 16 pixels at a time straight into the
// screen rows.
struct CoverLines {
    unsigned generation = 0;
    int zoom = 0, px = -1, w = -1;
    bool grid = false;
    bool made[MAX_SPRITE_SIZE] = {};
    unsigned char line[MAX_SPRITE_SIZE][LINE_BUFFER_SIZE];
};
CoverLines cover_lines;

const unsigned char* expanded_cover(const Block& b, int j) {
    CoverLines& c = cover_lines;
    if (c.generation != onion_cover_generation() || c.zoom != zoom_x || c.px != b.px || c.w != b.w || c.grid != grid_on()) {
        c.generation = onion_cover_generation();
        c.zoom = zoom_x;
        c.px = b.px;
        c.w = b.w;
        c.grid = grid_on();
        std::fill(std::begin(c.made), std::end(c.made), false);
    }
    const int y = b.py + j;
    // Rows past the largest sprite are under no frame.
    static const unsigned char none[LINE_BUFFER_SIZE] = {};
    if (y >= MAX_SPRITE_SIZE) return none;
    if (!c.made[y]) {
        unsigned char cover[IMAGE_SIZE];
        onion_cover_span(b.px, y, b.w, cover);
        if (c.grid) grid_line_from(cover, b.w, 0, c.line[y]);
        else plain_line_from(cover, b.w, c.line[y]);
        c.made[y] = true;
    }
    return c.line[y];
}

// `built` with the skin over it for line pixels k of this phase of k.
void dither_line(const unsigned char* built, const unsigned char* cover, int n, int phase, unsigned char* out) {
    const auto color = static_cast<unsigned char>(onion_color());
    int k = 0;
#if defined(__SSE2__)
    const __m128i fill = _mm_set1_epi8(static_cast<char>(color));
    const __m128i checker = phase ? _mm_set1_epi16(static_cast<short>(0xFF00)) : _mm_set1_epi16(0x00FF);
    for (; k + 16 <= n; k += 16) {
        const __m128i m = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + k)), checker);
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(built + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_or_si128(_mm_andnot_si128(m, p), _mm_and_si128(m, fill)));
    }
#endif
    for (; k < n; ++k) out[k] = cover[k] && (k & 1) == phase ? color : built[k];
}

// The screen rows `from` … `to` of one sprite row whose line is `built`,
// with the skin in front: the first row of each parity is laid over
// straight into the target where it can be, the others copy it.
void copy_dithered_rows(const Target& t, const unsigned char* built, const unsigned char* cover, int n, int x,
                        int from, int to) {
    unsigned char own[2][LINE_BUFFER_SIZE];
    const unsigned char* made[2] = {nullptr, nullptr};
    for (int y = from; y <= to; ++y) {
        const int parity = y & 1;
        if (made[parity]) {
            copy_line(t, made[parity], n, x, y);
            continue;
        }
        unsigned char* span = direct_span(t, x, y, n);
        dither_line(built, cover, n, (x + y) & 1, span ? span : own[parity]);
        made[parity] = span ? span : own[parity];
        if (!span) copy_line(t, own[parity], n, x, y);
    }
}

// Every pixel a (zoom_x − 1) × (zoom_y − 1) block with grid lines all round:
// the block covers (w × zoom_x + 1) × (h × zoom_y + 1) screen pixels.
void render_grid(const Target& t, const BITMAP* source, const Block& b, bool front) {
    unsigned char line[LINE_BUFFER_SIZE];
    const int grid = grid_color();
    const int x = canvas_x0 + b.px * zoom_x;
    const int y = canvas_y0 + b.py * zoom_y;
    const int length = b.w * zoom_x + 1;
    target_hline(t, x, y, x + length - 1, grid);
    for (int j = 0; j < b.h; ++j) {
        const int top = y + j * zoom_y;
        if (zoom_y > 1) {
            // The first screen row of the cells is built in place when it can be.
            unsigned char* first = front ? nullptr : direct_span(t, x, top + 1, length);
            const int n = build_grid_line(source, b, j, grid, first ? first : line);
            const unsigned char* built = first ? first : line;
            if (front) copy_dithered_rows(t, built, expanded_cover(b, j), n, x, top + 1, top + zoom_y - 1);
            else
                for (int r = first ? 2 : 1; r < zoom_y; ++r) copy_line(t, built, n, x, top + r);
        }
        target_hline(t, x, top + zoom_y, x + length - 1, grid);
    }
}

// Without a grid the cells touch; the right and bottom edges of the border
// are drawn again because a block at the edge of the image may have covered
// the row or column just inside them.
void render_plain(const Target& t, const BITMAP* source, const Block& b, bool front) {
    unsigned char line[LINE_BUFFER_SIZE];
    const int x = canvas_x0 + b.px * zoom_x;
    const int y = canvas_y0 + b.py * zoom_y;
    const int length = b.w * zoom_x;
    for (int j = 0; j < b.h; ++j) {
        const int top = y + j * zoom_y;
        unsigned char* first = front ? nullptr : direct_span(t, x, top, length);
        const int n = build_plain_line(source, b, j, first ? first : line);
        const unsigned char* built = first ? first : line;
        if (front) copy_dithered_rows(t, built, expanded_cover(b, j), n, x, top, top + zoom_y - 1);
        else
            for (int r = first ? 1 : 0; r < zoom_y; ++r) copy_line(t, built, n, x, top + r);
    }
    const Area border = plain_border_area();
    const int color = grid_color();
    target_vline(t, border.x2, border.y1, border.y2, color);
    target_hline(t, border.x1, border.y2, border.x2, color);
}

// The block of the source with the onion skin behind it, in a picture of
// the largest sprite's size that stands for the source; the source itself
// when that picture cannot be had.
const BITMAP* with_onion_behind(const BITMAP* source, const Block& b) {
    if (source->w > MAX_SPRITE_SIZE || source->h > MAX_SPRITE_SIZE) return source;
    if (!onion_picture) onion_picture = new_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE);
    if (!onion_picture) return source;
    for (int j = 0; j < b.h; ++j)
        onion_behind_row(source->line[b.sy + j] + b.sx, onion_picture->line[b.sy + j] + b.sx, b.px, b.py + j, b.w);
    return onion_picture;
}

// The onion skin goes with the picture the canvas shows, never with another
// (which the canvas is never given today, but a preview's picture must not
// get a skin through it).
void render(const Target& t, const BITMAP* source, const Block& b) {
    const bool onion = onion_skin_shown() && source == display_source().picture;
    if (onion) refresh_onion_skin();
    const bool in_front = onion && onion_in_front();
    const BITMAP* drawn = onion && !in_front ? with_onion_behind(source, b) : source;
    if (grid_on()) render_grid(t, drawn, b, in_front);
    else render_plain(t, drawn, b, in_front);
    draw_outline(t);
}

// Everything a draw of the block changes on the screen, and whether drawing
// the block covers all of it (else the rest must come from the screen).
struct Changes {
    Area area;
    bool covered;
};

Changes changes_of(const Block& b) {
    const Area cells = block_area(b, grid_on());
    const Area outline = selection_outline_area();
    if (grid_on()) return Changes{joined(cells, outline), outline.empty() || cells.contains(outline)};
    // The border's two edges and the cells fill the border's area only when
    // the block is the whole image.
    const Area border = plain_border_area();
    const Area edges = joined(Area{border.x2, border.y1, border.x2, border.y2}, Area{border.x1, border.y2, border.x2, border.y2});
    const bool whole = b.px == 0 && b.py == 0 && b.w == shown_columns() && b.h == shown_rows();
    return Changes{joined(joined(cells, edges), outline), whole && (outline.empty() || border.contains(outline))};
}

// The buffer's place on the screen: the image's top-left corner.
bool fits_buffer(const Area& a) {
    return image_buffer && a.x1 >= canvas_x0 && a.y1 >= canvas_y0 && a.x2 - canvas_x0 < image_buffer->w &&
           a.y2 - canvas_y0 < image_buffer->h;
}

}  // namespace

void start_canvas_image() {
    if (!image_buffer) image_buffer = new_bitmap(LINE_BUFFER_SIZE, LINE_BUFFER_SIZE);
}

void end_canvas_image() {
    if (image_buffer) destroy_bitmap(image_buffer);
    image_buffer = nullptr;
    if (onion_picture) destroy_bitmap(onion_picture);
    onion_picture = nullptr;
}

bool grid_on() { return settings.grid_value < NO_GRID; }

// The low byte, so that a grid value that some other program wrote beyond 511
// still gives a palette index.
int grid_color() { return settings.grid_value & GRID_COLOR_MASK; }

void draw_selection_outline() { draw_outline(Target{screen, 0, 0}); }

void draw_zoomed(BITMAP* source, int sx, int sy, int px, int py, int w, int h) {
    canvas_geometry();
    if (!source) return;
    Block b{sx, sy, px, py, w, h};
    if (!clip_block(source, b)) return;
    const Changes changes = changes_of(b);
    if (!fits_buffer(changes.area)) {
        render(Target{screen, 0, 0}, source, b);
        return;
    }
    const Target buffer{image_buffer, canvas_x0, canvas_y0};
    const Area& a = changes.area;
    const int w_area = a.x2 - a.x1 + 1, h_area = a.y2 - a.y1 + 1;
    if (!changes.covered) blit(screen, image_buffer, a.x1, a.y1, a.x1 - buffer.ox, a.y1 - buffer.oy, w_area, h_area);
    render(buffer, source, b);
    blit(image_buffer, screen, a.x1 - buffer.ox, a.y1 - buffer.oy, a.x1, a.y1, w_area, h_area);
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
    else draw_zoomed(display_source().picture, 0, 0, 0, 0, IMAGE_SIZE, IMAGE_SIZE);
    redraw_preview(0);
}

void show_changed_pixels(int x1, int y1, int x2, int y2) {
    input::wait_retrace();
    gui::PointerHidden hidden;
    draw_zoomed(display_source().picture, x1, y1, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    redraw_preview(0);
}

void show_overlay_change(int x1, int y1, int x2, int y2) {
    draw_zoomed(display_source().picture, x1, y1, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    redraw_preview(0);
}

// The block of the earlier selection is redrawn, one pixel larger to the
// right and below so that the column and row its outline lay on are covered
// too, and draw_zoomed draws the outline of the present selection.
void show_selection_change(const Selection& before) {
    gui::PointerHidden hidden;
    draw_zoomed(display_source().picture, before.x1, before.y1, before.x1, before.y1, before.x2 - before.x1 + 2,
                before.y2 - before.y1 + 2);
}

void redraw_canvas() {
    input::wait_retrace();
    gui::PointerHidden hidden;
    draw_zoomed(display_source().picture, 0, 0, 0, 0, IMAGE_SIZE, IMAGE_SIZE);
    redraw_preview(0);
}
