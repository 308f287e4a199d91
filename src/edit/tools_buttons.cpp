// The dot-size button under the tool column, the fill-sprite button under the
// canvas and the six brush anchor keys F6 … F11.
#include "edit/tools.h"
#include "gui/dialog.h"
#include "model/history.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "shell/resources.h"

namespace {

// The anchor keys only move the anchor; the canvas draws the brush preview at
// its new place on its next idle pass because the shown one is declared gone.
int set_anchor(int* anchor, int value) {
    *anchor = value;
    brush_overlay_shown = false;
    return D_USED_CHAR;
}

}  // namespace

void fill_sprite_action(DIALOG*, int buttons) {
    const int c = (buttons & 1) ? current_color : second_color;
    {
        EditStep step;
        clip_to_sprite();
        rectfill(edited_sprite().work_bitmap(), 0, 0, edited_sprite().sprite_w(), edited_sprite().sprite_h(), c);
    }
    note_all_pixels_changed();
}

// The button's pictures are the state: thin dots show 98/99, thick ones 100/101.
void dot_size_action(DIALOG* d, int) {
    if (d->d1 == RES_DOT_THIN_UP) {
        d->d1 = RES_DOT_THICK_UP;
        d->d2 = RES_DOT_THICK_DOWN;
        thick_mode = 1;
    } else {
        d->d1 = RES_DOT_THIN_UP;
        d->d2 = RES_DOT_THIN_DOWN;
        thick_mode = 0;
    }
    gui::redraw_object(d);
}

int anchor_left_key() { return set_anchor(&brush_anchor_x, ANCHOR_START); }
int anchor_centre_key() { return set_anchor(&brush_anchor_x, ANCHOR_CENTRE); }
int anchor_right_key() { return set_anchor(&brush_anchor_x, ANCHOR_END); }
int anchor_top_key() { return set_anchor(&brush_anchor_y, ANCHOR_START); }
int anchor_middle_key() { return set_anchor(&brush_anchor_y, ANCHOR_CENTRE); }
int anchor_bottom_key() { return set_anchor(&brush_anchor_y, ANCHOR_END); }
