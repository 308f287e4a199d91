// The five two-point tools and their draw callbacks.  Line and circle previews
// are dots over the sprite (edit/stroke_overlay.h), so a moving preview costs
// one shape;
// box, filled box and filled circle previews are drawn into a scratch copy of
// the sprite, which the canvas and the main preview show in the sprite's place
// until the button is released.  The sprite itself gets only the final shape.
#include <algorithm>

#include "core/alloc.h"
#include "edit/tools.h"
#include "gui/message_box.h"
#include "edit/stroke_overlay.h"
#include "model/model_events.h"
#include "model/sprite.h"

namespace {

// Dot procedures for do_line and do_circle.  A colour below 0 takes the dot
// away, and the sprite under it shows again.
void show_dot(BITMAP*, int x, int y, int c) { overlay_dot(x, y, c); }
void show_dot_2x2(BITMAP*, int x, int y, int c) { overlay_dot_2x2(x, y, c); }
void put_dot_2x2(BITMAP* bmp, int x, int y, int c) {
    putpixel(bmp, x, y, c);
    putpixel(bmp, x + 1, y, c);
    putpixel(bmp, x + 1, y + 1, c);
    putpixel(bmp, x, y + 1, c);
}

using DotProc = void (*)(BITMAP*, int, int, int);
DotProc preview_dot() { return thick_mode ? show_dot_2x2 : show_dot; }

// Screen-only previews need the retrace wait and a hidden pointer when they
// take a shape away, or when the driver says nothing else did it before them.
void prepare_screen_preview(int code, int hide) {
    if (code < 0 || hide) begin_drawing();
}

// Has the scratch, previews drawn into it included, shown on the canvas and
// the main preview.  The pointer stays hidden: the driver shows it when the
// whole step is done.
void refresh_canvas() {
    begin_drawing();
    const EditedSprite& s = edited_sprite();
    notify(&ModelEvents::overlay_changed, 0, 0, s.sprite_w() - 1, s.sprite_h() - 1);
}

struct Corners {
    int xa, ya, xb, yb;
};

Corners ordered(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The thick outline's second ring, inside the first (or below/right of it
// when the box is too thin to have an inside).
void thick_inner_outline(BITMAP* to, const Corners& k, int c) {
    if (k.xa == k.xb) vline(to, k.xa + 1, k.ya, k.yb, c);
    else if (k.yb - k.ya <= 1) hline(to, k.xa, k.ya + 1, k.xb, c);
    else rect(to, k.xa + 1, k.ya + 1, k.xb - 1, k.yb - 1, c);
}

void box_outline(BITMAP* to, const Corners& k, int c) {
    if (k.ya == k.yb) hline(to, k.xa, k.ya, k.xb, c);
    else rect(to, k.xa, k.ya, k.xb, k.yb, c);
    if (thick_mode) thick_inner_outline(to, k, c);
}

// Takes a preview away from a block of the scratch: the sprite, untouched
// during the stroke, gives the block back.
void restore_block(BITMAP* scratch, int x, int y, int w, int h, int hide) {
    blit(edited_sprite().work_bitmap(), scratch, x, y, x, y, w, h);
    if (hide) refresh_canvas();
}

// The canvas shows the scratch for as long as the stroke lasts.
struct ShownInSpritesPlace {
    explicit ShownInSpritesPlace(BITMAP* scratch) { set_overlay_picture(scratch); }
    ~ShownInSpritesPlace() { set_overlay_picture(nullptr); }
};

// The tools with a scratch: a copy of the sprite to draw previews into.
int with_scratch(int color, DrawCallback draw, ChangeTest changed, bool allow_2x2) {
    BitmapPtr scratch(copy_of_sprite());
    if (!scratch) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return 0;
    }
    ShownInSpritesPlace shown(scratch.get());
    return rubber_band(color, draw, changed, scratch.get(), allow_2x2);
}

}  // namespace

void draw_line_shape(BITMAP*, int x1, int y1, int x2, int y2, int code, int hide) {
    if (code >= FINAL_SHAPE) {
        const int c = code - FINAL_SHAPE;
        if (thick_mode) do_line(edited_sprite().work_bitmap(), x1, y1, x2, y2, c, put_dot_2x2);
        else line(edited_sprite().work_bitmap(), x1, y1, x2, y2, c);
        return;
    }
    prepare_screen_preview(code, hide);
    do_line(edited_sprite().work_bitmap(), x1, y1, x2, y2, code, preview_dot());
}

void draw_circle_shape(BITMAP*, int x1, int y1, int x2, int y2, int code, int hide) {
    const int r = rounded_radius(x1, y1, x2, y2);
    if (code >= FINAL_SHAPE) {
        const int c = code - FINAL_SHAPE;
        if (thick_mode) do_circle(edited_sprite().work_bitmap(), x1, y1, r, c, put_dot_2x2);
        else circle(edited_sprite().work_bitmap(), x1, y1, r, c);
        return;
    }
    prepare_screen_preview(code, hide);
    do_circle(edited_sprite().work_bitmap(), x1, y1, r, code, preview_dot());
}

// The final shape goes into the sprite; the screen already shows it, as the
// last preview.
void draw_box_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide) {
    const Corners k = ordered(x1, y1, x2, y2);
    if (code >= FINAL_SHAPE) {
        box_outline(edited_sprite().work_bitmap(), k, code - FINAL_SHAPE);
        return;
    }
    if (code < 0) {
        // One more column and row than the box: the thick ring may reach there.
        restore_block(scratch, k.xa, k.ya, k.xb - k.xa + 2, k.yb - k.ya + 2, hide);
        return;
    }
    box_outline(scratch, k, code);
    refresh_canvas();
}

void draw_filled_box_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide) {
    const Corners k = ordered(x1, y1, x2, y2);
    if (code >= FINAL_SHAPE) {
        rectfill(edited_sprite().work_bitmap(), k.xa, k.ya, k.xb, k.yb, code - FINAL_SHAPE);
        return;
    }
    if (code < 0) {
        restore_block(scratch, k.xa, k.ya, k.xb - k.xa + 1, k.yb - k.ya + 1, hide);
        return;
    }
    rectfill(scratch, k.xa, k.ya, k.xb, k.yb, code);
    refresh_canvas();
}

void draw_filled_circle_shape(BITMAP* scratch, int x1, int y1, int x2, int y2, int code, int hide) {
    const int r = rounded_radius(x1, y1, x2, y2);
    if (code >= FINAL_SHAPE) {
        circlefill(edited_sprite().work_bitmap(), x1, y1, r, code - FINAL_SHAPE);
        return;
    }
    if (code < 0) {
        restore_block(scratch, 0, 0, edited_sprite().sprite_w(), edited_sprite().sprite_h(), hide);
        return;
    }
    circlefill(scratch, x1, y1, r, code);
    refresh_canvas();
}

int line_tool(int c) { return rubber_band(c, draw_line_shape, point_changed, nullptr, true); }
int circle_tool(int c) { return rubber_band(c, draw_circle_shape, radius_changed, nullptr, true); }
int box_tool(int c) { return with_scratch(c, draw_box_shape, point_changed, true); }
int filled_box_tool(int c) { return with_scratch(c, draw_filled_box_shape, point_changed, false); }
int filled_circle_tool(int c) {
    return with_scratch(c, draw_filled_circle_shape, radius_changed, false);
}
