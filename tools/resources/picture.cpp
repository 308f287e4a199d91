#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "pixel_font.h"

namespace res {

Picture::Picture(int width, int height, int fill)
    : w(width), h(height), px(static_cast<size_t>(width) * height, static_cast<uint8_t>(fill)) {}

void Picture::put(int x, int y, int v) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(v);
}

int Picture::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return -1;
    return px[static_cast<size_t>(y) * w + x];
}

void fill_rect(Picture& p, int x0, int y0, int x1, int y1, int v) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.put(x, y, v);
}

void rect(Picture& p, int x0, int y0, int x1, int y1, int v) {
    hline(p, x0, x1, y0, v);
    hline(p, x0, x1, y1, v);
    vline(p, x0, y0, y1, v);
    vline(p, x1, y0, y1, v);
}

void hline(Picture& p, int x0, int x1, int y, int v) { fill_rect(p, x0, y, x1, y, v); }
void vline(Picture& p, int x, int y0, int y1, int v) { fill_rect(p, x, y0, x, y1, v); }

void line(Picture& p, int x0, int y0, int x1, int y1, int v) { thick_line(p, x0, y0, x1, y1, 1, v); }

void thick_line(Picture& p, int x0, int y0, int x1, int y1, int size, int v) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        fill_rect(p, x0, y0, x0 + size - 1, y0 + size - 1, v);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

namespace {

// Squared distance, in half pixels, from pixel (x, y)'s centre to (cx2, cy2).
long dist2(int x, int y, int cx2, int cy2) {
    long dx = 2L * x + 1 - cx2, dy = 2L * y + 1 - cy2;
    return dx * dx + dy * dy;
}

}  // namespace

void disc2(Picture& p, int cx2, int cy2, int r2, int v) { ring2(p, cx2, cy2, r2, -1, v); }

void ring2(Picture& p, int cx2, int cy2, int outer2, int inner2, int v) {
    long o = static_cast<long>(outer2) * outer2;
    long i = inner2 < 0 ? -1 : static_cast<long>(inner2) * inner2;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            long d = dist2(x, y, cx2, cy2);
            if (d <= o && d > i) p.put(x, y, v);
        }
}

void polygon(Picture& p, const std::vector<Point>& c, int v) {
    // Even-odd rule on pixel centres, then the outline itself so that thin
    // corners are never lost.
    const size_t n = c.size();
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            bool in = false;
            for (size_t a = 0, b = n - 1; a < n; b = a++) {
                double ya = c[a].y, yb = c[b].y;
                if ((ya > y) != (yb > y)) {
                    double xc = c[a].x + (y - ya) * (c[b].x - c[a].x) / (yb - ya);
                    if (x < xc) in = !in;
                }
            }
            if (in) p.put(x, y, v);
        }
    for (size_t a = 0, b = n - 1; a < n; b = a++) line(p, c[b].x, c[b].y, c[a].x, c[a].y, v);
}

void outline_region(Picture& p, int inside, int edge) {
    Picture before = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (before.get(x, y) != inside) continue;
            if (before.get(x - 1, y) != inside || before.get(x + 1, y) != inside ||
                before.get(x, y - 1) != inside || before.get(x, y + 1) != inside)
                p.put(x, y, edge);
        }
}

void overlay(Picture& dst, const Picture& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (int v = src.get(i, j)) dst.put(x + i, y + j, v);
}

namespace {

int art_value(char ch) {
    switch (ch) {
    case 'o': return CLEAR;
    case 'k': return BLACK;
    case 'd': return DARK_GREY;
    case 'g': return GREY;
    case 'w': return WHITE;
    case 'y': return YELLOW;
    case 'n': return DARK_BLUE;
    case 'b': return BLUE;
    case 'l': return LIGHT_BLUE;
    case '.': case ' ': return -1;
    }
    throw std::invalid_argument(std::string("unknown text-art colour '") + ch + "'");
}

}  // namespace

void art(Picture& p, int x, int y, const std::vector<std::string>& rows) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            int v = art_value(rows[j][i]);
            if (v >= 0) p.put(x + static_cast<int>(i), y + static_cast<int>(j), v);
        }
}

Picture art_picture(const std::vector<std::string>& rows, int fill) {
    size_t w = 0;
    for (const std::string& r : rows) w = std::max(w, r.size());
    Picture p(static_cast<int>(w), static_cast<int>(rows.size()), fill);
    art(p, 0, 0, rows);
    return p;
}

namespace {

const Glyph& caption_glyph(unsigned char ch, Caption style) {
    return style == Caption::BOLD ? bold_glyph(ch) : base_glyph(ch);
}

}  // namespace

int caption_width(const std::string& text, Caption style) {
    int w = 0;
    for (unsigned char ch : text) w += caption_glyph(ch, style).w + 1;
    return text.empty() ? 0 : w - 1;
}

void caption(Picture& p, const std::string& text, int x, int y, int v, Caption style) {
    for (unsigned char ch : text) {
        const Glyph& g = caption_glyph(ch, style);
        for (int j = 0; j < g.h; ++j)
            for (int i = 0; i < g.w; ++i)
                if (g.on(i, j)) p.put(x + i, y + j, v);
        x += g.w + 1;
    }
}

void caption_centred(Picture& p, const std::string& text, int cx, int y, int v, Caption style) {
    caption(p, text, cx - caption_width(text, style) / 2, y, v, style);
}

void capsule(Picture& p, double ax, double ay, double bx, double by, double r, int v) {
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
            if (ex * ex + ey * ey <= r * r) p.put(x, y, v);
        }
}

void arc(Picture& p, double cx, double cy, double r_in, double r_out, double a0, double a1, int v) {
    const double pi = 3.14159265358979323846;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < r_in || d > r_out) continue;
            double a = std::atan2(-dy, dx) * 180.0 / pi;
            if (a < 0) a += 360.0;
            const bool in = a0 <= a1 ? (a >= a0 && a <= a1) : (a >= a0 || a <= a1);
            if (in) p.put(x, y, v);
        }
}

}  // namespace res
