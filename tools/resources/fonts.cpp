#include "fonts.h"

#include <vector>

#include "pixel_font.h"

namespace res {
namespace {

constexpr int FIRST_CHAR = 32, LAST_CHAR = 255;

struct Style {
    int cell_w, cell_h;
    int top;             // blank rows above the glyph
    bool bold;           // strokes doubled, as on a VGA text screen (bold_glyph)
    bool stretch;        // capitals drawn 9 rows high instead of 7
    bool bounce;         // odd characters sit one row higher: "Funny"
    bool italic;         // rows above the baseline lean to the right
};

Style style_of(FontKind kind) {
    switch (kind) {
    case FontKind::DEFAULT: return {8, 10, 1, true, false, false, false};
    case FontKind::OLD: return {8, 9, 0, false, false, false, false};
    case FontKind::FUNNY: return {8, 12, 1, false, true, true, true};
    case FontKind::MESSAGE: return {8, 10, 1, true, false, false, false};
    case FontKind::SMALL: return {SMALL_W + 1, SMALL_H, 0, false, false, false, false};
    }
    return {8, 10, 1, true, false, false, false};
}

// A glyph as rows of booleans before packing.
using Mask = std::vector<std::vector<bool>>;

Mask base_mask(const Glyph& g) {
    Mask m(g.h, std::vector<bool>(g.w));
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) m[y][x] = g.on(x, y);
    return m;
}

// Rows 1 and 4 of the capitals are repeated: round letters stay round and
// the cross bars of A, E, H stay in the middle.
// Shears the glyph: the top rows move two pixels right, the middle ones one,
// the baseline and descenders stay.  `cap` is the number of rows above the
// baseline.
Mask slanted(const Mask& m, int cap) {
    Mask out(m.size(), std::vector<bool>(m[0].size() + 2));
    for (size_t y = 0; y < m.size(); ++y) {
        const int shift = static_cast<int>(y) < cap ? (cap - 1 - static_cast<int>(y)) * 3 / cap : 0;
        for (size_t x = 0; x < m[y].size(); ++x) out[y][x + shift] = m[y][x];
    }
    return out;
}

Mask stretched(const Mask& m) {
    Mask out;
    for (size_t y = 0; y < m.size(); ++y) {
        out.push_back(m[y]);
        if (y == 1 || y == 4) out.push_back(m[y]);
    }
    return out;
}

MonoGlyph place(const Mask& m, const Style& s, int shift_up) {
    MonoGlyph g;
    g.w = s.cell_w;
    g.h = s.cell_h;
    const int stride = (g.w + 7) / 8;
    g.bits.assign(static_cast<size_t>(stride) * g.h, 0);
    // Glyphs of six pixels or less start one column in, so that two columns
    // part them; the hand-drawn bold forms of seven fill the cell from its left.
    const int x0 = s.cell_w >= 8 && static_cast<int>(m[0].size()) < BOLD_MAX_W ? 1 : 0;
    // (A slanted glyph is 7 wide and starts at the left edge too.)
    for (size_t y = 0; y < m.size(); ++y)
        for (size_t x = 0; x < m[y].size(); ++x) {
            if (!m[y][x]) continue;
            const int py = s.top + static_cast<int>(y) - shift_up;
            const int px = x0 + static_cast<int>(x);
            if (px < 0 || py < 0 || px >= g.w || py >= g.h) continue;
            g.bits[static_cast<size_t>(py) * stride + px / 8] |=
                static_cast<uint8_t>(0x80 >> (px % 8));
        }
    return g;
}

}  // namespace

FontData make_font(FontKind kind) {
    const Style s = style_of(kind);
    FontRange range;
    range.first = FIRST_CHAR;
    range.last = LAST_CHAR;
    for (int c = FIRST_CHAR; c <= LAST_CHAR; ++c) {
        const Glyph& g = kind == FontKind::SMALL ? small_glyph(c)
                         : s.bold               ? bold_glyph(c)
                                                : base_glyph(c);
        Mask m = base_mask(g);
        if (s.stretch) m = stretched(m);
        if (s.italic) m = slanted(m, s.stretch ? 9 : 7);
        const int up = s.bounce && (c & 1) ? 1 : 0;
        range.glyphs.push_back(place(m, s, up));
    }
    FontData font;
    font.ranges.push_back(range);
    return font;
}

int font_advance(FontKind kind) { return style_of(kind).cell_w; }
int font_height(FontKind kind) { return style_of(kind).cell_h; }

}  // namespace res
