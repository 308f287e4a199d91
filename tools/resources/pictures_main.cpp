// Pictures of the main screen's framed buttons: the four bank buttons, fill,
// undo, colour picking and the dot size.
#include "faces.h"
#include "resource_table.h"
#include "shapes.h"

namespace res {
namespace {

// Bank buttons sit edge to edge in a row, so all but the last have a
// neighbour's outline right beside them.
Picture bank_button(const std::string& text, bool pressed, Beside beside) {
    Face f = framed_face(35, 21, pressed, beside);
    face_caption(f, text, Caption::BOLD);
    return f.pic;
}

Picture fill_button(bool pressed) {
    Face f = framed_face(50, 28, pressed);
    // A filled swatch beside the caption says "fill with the colour".
    const int swatch = 11, gap = 4;
    const int total = swatch + gap + caption_width("Fill", Caption::BOLD);
    const int x = f.x + (f.w - total) / 2, y = f.y + (f.h - swatch) / 2;
    fill_rect(f.pic, x, y, x + swatch - 1, y + swatch - 1, YELLOW);
    rect(f.pic, x, y, x + swatch - 1, y + swatch - 1, BLACK);
    caption(f.pic, "Fill", x + swatch + gap, f.y + (f.h - 7) / 2, BLACK, Caption::BOLD);
    return f.pic;
}

// A curved arrow turning back to the left over the top, then "Undo".
Picture undo_button(bool pressed) {
    Face f = framed_face(35, 35, pressed);
    Picture& p = f.pic;
    const double cx = f.x + 16, cy = f.y + 13;
    arc(p, cx, cy, 5.0, 8.5, 0, 180, BLACK);
    capsule(p, cx + 5.5, cy, cx + 8, cy + 2, 1.6, BLACK);  // round off the tail
    // The head at the left end, pointing down.
    polygon(p, {{f.x + 3, static_cast<int>(cy)}, {f.x + 14, static_cast<int>(cy)},
                {f.x + 8, static_cast<int>(cy) + 6}},
            BLACK);
    caption_centred(p, "Undo", f.cx(), f.y + 21, BLACK, Caption::REGULAR);
    return p;
}

// An eye dropper, tip down-left, over a drop of colour, then "Pick".
Picture pick_button(bool pressed) {
    Face f = framed_face(35, 35, pressed);
    Picture& p = f.pic;
    disc2(p, 2 * f.x + 9, 2 * f.y + 39, 5, YELLOW);  // the drop
    eye_dropper(p, f.x + 6.5, f.y + 16.5, 1, -1, 1.3, YELLOW);
    caption_centred(p, "Pick", f.cx(), f.y + 21, BLACK, Caption::REGULAR);
    return p;
}

// A magnified pixel grid with one dot or a 2 x 2 block set, and its name.
Picture dot_button(bool thick, bool pressed) {
    Face f = framed_face(35, 35, pressed);
    Picture& p = f.pic;
    const int cell = 5, cols = 4, rows = 3;
    const int gx = f.x + (f.w - cols * cell - 1) / 2, gy = f.y + 2;
    fill_rect(p, gx, gy, gx + cols * cell, gy + rows * cell, WHITE);
    for (int i = 0; i <= cols; ++i) vline(p, gx + i * cell, gy, gy + rows * cell, DARK_GREY);
    for (int j = 0; j <= rows; ++j) hline(p, gx, gx + cols * cell, gy + j * cell, DARK_GREY);
    const int n = thick ? 2 : 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int x = gx + (1 + i) * cell, y = gy + (thick ? j : 1) * cell;
            fill_rect(p, x + 1, y + 1, x + cell - 1, y + cell - 1, BLACK);
        }
    caption_centred(p, thick ? "Thick" : "Thin", f.cx(), f.y + 21, BLACK, Caption::REGULAR);
    return p;
}

}  // namespace

void add_main_screen_pictures(ResourceTable& t) {
    t.picture(RES_BANK_DELETE_UP, "BANK_DELETE_UP", bank_button("Del", false, Beside::PANEL));
    t.picture(RES_BANK_DELETE_DOWN, "BANK_DELETE_DOWN", bank_button("Del", true, Beside::PANEL));
    t.picture(RES_BANK_STORE_UP, "BANK_STORE_UP", bank_button("Put", false, Beside::FRAMED_BUTTON));
    t.picture(RES_BANK_STORE_DOWN, "BANK_STORE_DOWN", bank_button("Put", true, Beside::FRAMED_BUTTON));
    t.picture(RES_BANK_INSERT_UP, "BANK_INSERT_UP", bank_button("Ins", false, Beside::FRAMED_BUTTON));
    t.picture(RES_BANK_INSERT_DOWN, "BANK_INSERT_DOWN", bank_button("Ins", true, Beside::FRAMED_BUTTON));
    t.picture(RES_BANK_FETCH_UP, "BANK_FETCH_UP", bank_button("Get", false, Beside::FRAMED_BUTTON));
    t.picture(RES_BANK_FETCH_DOWN, "BANK_FETCH_DOWN", bank_button("Get", true, Beside::FRAMED_BUTTON));
    t.picture(RES_FILL_SPRITE_UP, "FILL_SPRITE_UP", fill_button(false));
    t.picture(RES_FILL_SPRITE_DOWN, "FILL_SPRITE_DOWN", fill_button(true));
    t.picture(RES_PICK_COLOR_UP, "PICK_COLOR_UP", pick_button(false));
    t.picture(RES_PICK_COLOR_DOWN, "PICK_COLOR_DOWN", pick_button(true));
    t.picture(RES_DOT_THIN_UP, "DOT_THIN_UP", dot_button(false, false));
    t.picture(RES_DOT_THIN_DOWN, "DOT_THIN_DOWN", dot_button(false, true));
    t.picture(RES_DOT_THICK_UP, "DOT_THICK_UP", dot_button(true, false));
    t.picture(RES_DOT_THICK_DOWN, "DOT_THICK_DOWN", dot_button(true, true));
    t.picture(RES_UNDO_UP, "UNDO_UP", undo_button(false));
    t.picture(RES_UNDO_DOWN, "UNDO_DOWN", undo_button(true));
}

}  // namespace res
