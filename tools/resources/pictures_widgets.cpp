// Pictures of the toolkit's widgets: scroll and slider arrows, the Anim
// panel's speed arrows, checkboxes, radio items, the two mouse pointers.
#include "faces.h"
#include "resource_table.h"
#include "shapes.h"

namespace res {
namespace {

// Scroll bar arrows, 16 x 16: even width, so the triangle is two pixels wide
// at its point.
Picture scroll_arrow(bool down, bool pressed) {
    Face f = tile_face(16, 16, pressed);
    const int top = f.y + 4;
    for (int i = 0; i < 5; ++i) {
        const int row = down ? top + i : top + 4 - i;
        hline(f.pic, f.x + 2 + i, f.x + 11 - i, row + 1, BLACK);
    }
    return f.pic;
}

// Slider arrows, 15 x 15: odd width, a one-pixel point.
Picture slider_arrow(bool right, bool pressed) {
    Face f = tile_face(15, 15, pressed);
    const int cy = f.y + 6;
    for (int i = 0; i <= 5; ++i) {
        const int col = right ? f.x + 9 - i : f.x + 3 + i;
        vline(f.pic, col, cy - i, cy + i, BLACK);
    }
    return f.pic;
}

// The Anim panel's speed arrows, 12 x 5, drawn on the black of their well.
Picture speed_arrow(bool up, bool pressed) {
    Picture p(12, 5, BLACK);
    for (int i = 0; i < 5; ++i) {
        const int row = up ? i : 4 - i;
        hline(p, 5 - i, 6 + i, row, pressed ? YELLOW : GREY);
    }
    return p;
}

// Checkboxes, 16 x 16 on the blue of a panel; the caption starts at x + 20 and
// row 1, so the box is 13 pixels high from the top to sit beside capitals.
Picture checkbox(bool ticked, bool pressed) {
    Picture p(16, 16, BLUE);
    fill_rect(p, 1, 0, 13, 12, pressed ? DARK_GREY : BLACK);
    hline(p, 1, 13, 0, DARK_BLUE);  // sunken: dark above and left, light below and right
    vline(p, 1, 0, 12, DARK_BLUE);
    hline(p, 1, 14, 13, LIGHT_BLUE);
    vline(p, 14, 0, 13, LIGHT_BLUE);
    if (ticked) {
        const int tick = pressed ? WHITE : YELLOW;
        for (int i = 0; i < 3; ++i) fill_rect(p, 4 + i, 6 + i, 5 + i, 7 + i, tick);
        for (int i = 0; i < 5; ++i) fill_rect(p, 7 + i, 7 - i, 8 + i, 8 - i, tick);
    }
    return p;
}

// Radio items, 16 x 16, rows 16 apart with the caption at x + 18: a round
// sunken hole, with a yellow dot when chosen.
Picture radio_item(bool on, bool pressed) {
    Picture p(16, 16, BLUE);
    const int cx2 = 15, cy2 = 13;  // centre (7.5, 6.5)
    disc2(p, cx2 + 1, cy2 + 1, 13, LIGHT_BLUE);
    disc2(p, cx2 - 1, cy2 - 1, 13, DARK_BLUE);
    disc2(p, cx2, cy2, 11, pressed ? DARK_GREY : BLACK);
    if (on) disc2(p, cx2, cy2, 5, YELLOW);
    if (pressed) disc2(p, cx2, cy2, 5, GREY);
    return p;
}

// The normal pointer: the usual arrow, hot spot at its point (0, 0).  Value 0
// is transparent in a mouse sprite.
Picture normal_pointer() {
    return art_picture({
        "k...............",
        "kk..............",
        "kwk.............",
        "kwwk............",
        "kwwwk...........",
        "kwwwwk..........",
        "kwwwwwk.........",
        "kwwwwwwk........",
        "kwwwwwwwk.......",
        "kwwwwwwwwk......",
        "kwwwwwkkkkk.....",
        "kwwkwwk.........",
        "kwk.kwwk........",
        "kk..kwwk........",
        "k....kwwk.......",
        ".....kkkk.......",
    });
}

// The colour-picking pointer: an eye dropper whose tip is the hot spot at the
// top-left corner, where the editor puts the focus.  White glass in a black
// outline shows on dark and light colours alike.
Picture picking_pointer() {
    Picture p(16, 16, CLEAR);
    eye_dropper(p, 0.5, 0.5, 1, 1, 1.2, -1);
    return p;
}

}  // namespace

void add_widget_pictures(ResourceTable& t) {
    t.picture(RES_SCROLL_DOWN_UP, "SCROLL_DOWN_UP", scroll_arrow(true, false));
    t.picture(RES_SCROLL_DOWN_DOWN, "SCROLL_DOWN_DOWN", scroll_arrow(true, true));
    t.picture(RES_SLIDER_LEFT_UP, "SLIDER_LEFT_UP", slider_arrow(false, false));
    t.picture(RES_SLIDER_LEFT_DOWN, "SLIDER_LEFT_DOWN", slider_arrow(false, true));
    t.picture(RES_SLIDER_RIGHT_UP, "SLIDER_RIGHT_UP", slider_arrow(true, false));
    t.picture(RES_SLIDER_RIGHT_DOWN, "SLIDER_RIGHT_DOWN", slider_arrow(true, true));
    t.picture(RES_SCROLL_UP_UP, "SCROLL_UP_UP", scroll_arrow(false, false));
    t.picture(RES_SCROLL_UP_DOWN, "SCROLL_UP_DOWN", scroll_arrow(false, true));
    t.picture(RES_CHECK_ON, "CHECK_ON", checkbox(true, false));
    t.picture(RES_CHECK_ON_PRESSED, "CHECK_ON_PRESSED", checkbox(true, true));
    t.picture(RES_CHECK_OFF, "CHECK_OFF", checkbox(false, false));
    t.picture(RES_CHECK_OFF_PRESSED, "CHECK_OFF_PRESSED", checkbox(false, true));
    t.picture(RES_SPEED_DOWN_UP, "SPEED_DOWN_UP", speed_arrow(false, false));
    t.picture(RES_SPEED_DOWN_DOWN, "SPEED_DOWN_DOWN", speed_arrow(false, true));
    t.picture(RES_SPEED_UP_UP, "SPEED_UP_UP", speed_arrow(true, false));
    t.picture(RES_SPEED_UP_DOWN, "SPEED_UP_DOWN", speed_arrow(true, true));
    t.picture(RES_POINTER_NORMAL, "POINTER", normal_pointer());
    t.picture(RES_POINTER_PICK, "POINTER_PICK", picking_pointer());
    // 79 and 80 are not used by the editor but keep the indices after them.
    t.picture(RES_UNUSED_79, "UNUSED_79", Picture(4, 4, BLACK));
    t.picture(RES_UNUSED_80, "UNUSED_80", Picture(4, 4, BLACK));
    t.picture(RES_RADIO_OFF, "RADIO_OFF", radio_item(false, false));
    t.picture(RES_RADIO_ON, "RADIO_ON", radio_item(true, false));
    t.picture(RES_RADIO_PRESSED, "RADIO_PRESSED", radio_item(false, true));
}

}  // namespace res
