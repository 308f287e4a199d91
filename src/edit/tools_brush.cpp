// The brush stamp: clipboard_bitmap stamped with its anchor on the pixel under
// the pointer, and the preview of it that the canvas shows while the brush
// stamp is the current tool.
#include "core/alloc.h"
#include "edit/stroke_overlay.h"
#include "edit/tools.h"
#include "gui/input.h"
#include "model/model_events.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

// Has the canvas and the main preview show the whole sprite as its picture
// holds it now.
void show_whole_sprite() {
    begin_drawing();
    const EditedSprite& s = edited_sprite();
    notify(&ModelEvents::overlay_changed, 0, 0, s.sprite_w() - 1, s.sprite_h() - 1);
}

// The preview shown as dots over the plain sprite, without touching its
// picture: used when there is no memory for the copy of the block under the
// brush.  Slower, but the user still sees where the brush will land.  The
// dots are forgotten again at once; the next redraw of the image covers them.
void show_brush_pixels(int left, int top) {
    show_whole_sprite();
    BITMAP* brush = clipboard_bitmap;
    for (int j = 0; j < brush->h; ++j) {
        const int y = top + j;
        if (y < 0 || y >= edited_sprite().sprite_h()) continue;
        for (int i = 0; i < brush->w; ++i) {
            const int x = left + i;
            if (x < 0 || x >= edited_sprite().sprite_w()) continue;
            const int c = getpixel(brush, i, j);
            if (settings.masked_boxes && c == 0) continue;
            overlay_dot(x, y, c);
        }
    }
    clear_overlay();
}

// Follows the pointer until the buttons are released, changing nothing.
void wait_for_release() {
    follow_cell(cell_under_pointer());
    while (input::mouse_b()) {
        follow_cell(cell_under_pointer());
        input::pause();
    }
}

void stamp_at(const Cell& q) {
    int left, top;
    anchored_position(q.x, q.y, &left, &top);
    clip_to_sprite();
    stamp_brush(left, top);
    note_all_pixels_changed();
}

}  // namespace

bool brush_tool_selected() { return current_tool == brush_stamp_tool; }

void anchored_position(int x, int y, int* left, int* top) {
    const int w = clipboard_bitmap ? clipboard_bitmap->w : 0;
    const int h = clipboard_bitmap ? clipboard_bitmap->h : 0;
    if (brush_anchor_x == ANCHOR_CENTRE) x -= w >> 1;
    else if (brush_anchor_x == ANCHOR_END) x -= w;
    if (brush_anchor_y == ANCHOR_CENTRE) y -= h >> 1;
    else if (brush_anchor_y == ANCHOR_END) y -= h;
    *left = x;
    *top = y;
}

void stamp_brush(int x, int y) {
    BITMAP* brush = clipboard_bitmap;
    if (!brush) return;
    if (settings.masked_boxes) draw_sprite(edited_sprite().work_bitmap(), brush, x, y);
    else blit(brush, edited_sprite().work_bitmap(), 0, 0, x, y, brush->w, brush->h);
}

// Stamps where the button went down, then along the line from each place
// the pointer reaches to the one before it, on every pixel of the sprite the
// line crosses.  A press whose stroke never reaches the sprite stamps nothing
// and answers 0.
int brush_stamp_tool(int) {
    if (!clipboard_bitmap) {
        wait_for_release();
        return 0;
    }
    int changed = 0;
    auto stamp_on_sprite = [&changed](const Cell& q) {
        if (!q.on_sprite) return false;
        stamp_at(q);
        changed = 1;
        return true;
    };
    CellPlace last = place_of_press();
    stamp_on_sprite(cell_at_place(last));
    follow_cell(cell_under_pointer());
    while (input::mouse_b()) {
        const CellPlace now = place_under_pointer();
        follow_cell(cell_at_place(now));
        bool stamped = false;
        for_each_cell_after(last, now, [&](const Cell& q) { stamped = stamp_on_sprite(q) || stamped; });
        last = now;
        if (!stamped) input::pause();
    }
    return changed;
}

// Stamps the brush into the sprite's picture only for as long as it takes the
// listeners to draw the canvas, so the sprite itself is unchanged afterwards.
// Without a brush the plain sprite is drawn: the canvas relies on this call
// to draw its image.
// The pointer is left hidden; the caller shows it.
void brush_preview(int x, int y) {
    brush_overlay_shown = true;
    if (!clipboard_bitmap) {
        show_whole_sprite();
        return;
    }
    int left, top;
    anchored_position(x, y, &left, &top);
    const int w = clipboard_bitmap->w, h = clipboard_bitmap->h;
    BitmapPtr saved(new_bitmap(w, h));
    if (!saved) {
        show_brush_pixels(left, top);
        return;
    }
    clip_to_sprite();
    blit(edited_sprite().work_bitmap(), saved.get(), left, top, 0, 0, w, h);
    stamp_brush(left, top);
    show_whole_sprite();
    blit(saved.get(), edited_sprite().work_bitmap(), 0, 0, left, top, w, h);
}
