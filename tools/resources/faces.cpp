#include "faces.h"

#include "pixel_font.h"

namespace res {

Face framed_face(int w, int h, bool pressed, Beside beside) {
    Face f;
    f.pic = Picture(w, h, BLUE);  // the panel around the button
    Picture& p = f.pic;
    // Column w-1 is the first column right of the button's outline.
    if (beside == Beside::FRAMED_BUTTON) {
        vline(p, w - 1, 0, h - 3, DARK_BLUE);  // the neighbour's dark left edge
        p.put(w - 1, h - 2, LIGHT_BLUE);       // and the corner of its light bottom edge
    }
    vline(p, w - 2, 0, h - 2, LIGHT_BLUE);  // the outline's light right and bottom edges
    hline(p, 0, w - 2, h - 2, LIGHT_BLUE);
    vline(p, w - 3, 0, h - 3, BLACK);  // the black frame
    hline(p, 0, w - 3, h - 3, BLACK);

    const int r = w - 4, b = h - 4;  // last column and row inside the frame
    fill_rect(p, 0, 0, r, b, GREY);
    if (pressed) {
        hline(p, 0, r, 0, DARK_GREY);
        vline(p, 0, 0, b, DARK_GREY);
    } else {
        hline(p, 0, r, 0, WHITE);
        vline(p, 0, 0, b, WHITE);
        hline(p, 1, r, b, DARK_GREY);
        vline(p, r, 1, b, DARK_GREY);
    }
    f.x = pressed ? 2 : 1;
    f.y = pressed ? 2 : 1;
    f.w = w - 5;
    f.h = h - 5;
    return f;
}

Face tile_face(int w, int h, bool pressed) {
    Face f;
    f.pic = Picture(w, h, GREY);
    Picture& p = f.pic;
    if (pressed) {
        hline(p, 0, w - 1, 0, DARK_GREY);
        vline(p, 0, 0, h - 1, DARK_GREY);
        hline(p, 1, w - 1, 1, DARK_GREY);  // a deeper shadow: the tile sinks in
        vline(p, 1, 1, h - 1, DARK_GREY);
    } else {
        hline(p, 0, w - 1, 0, WHITE);
        vline(p, 0, 0, h - 1, WHITE);
        hline(p, 1, w - 1, h - 1, DARK_GREY);
        vline(p, w - 1, 1, h - 1, DARK_GREY);
    }
    f.x = pressed ? 2 : 1;
    f.y = pressed ? 2 : 1;
    f.w = w - 2;
    f.h = h - 2;
    return f;
}

void face_caption(Face& f, const std::string& text, Caption style) {
    // Capitals are 7 rows high; centre them, leaving descenders below.
    caption_centred(f.pic, text, f.cx(), f.y + (f.h - 7) / 2, BLACK, style);
}

}  // namespace res
