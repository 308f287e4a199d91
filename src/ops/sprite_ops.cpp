// Block operations of the Tools panel.  The block is the selection, corners
// inclusive; W and H below are its width and height.
#include "ops/sprite_ops.h"

#include <algorithm>
#include <cstdint>

#include "core/alloc.h"
#include "edit/canvas.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/widgets.h"
#include "model/history.h"
#include "model/palette.h"

namespace {

constexpr int BACKGROUND = 0;
constexpr int LEFT_BUTTON = 1;

int block_w(const Selection& s) { return s.x2 - s.x1 + 1; }
int block_h(const Selection& s) { return s.y2 - s.y1 + 1; }

bool inside(const Selection& s, int x, int y) { return x >= s.x1 && x <= s.x2 && y >= s.y1 && y <= s.y2; }

// A shape pixel for the outline: neither background nor the outline colour,
// so that painted border pixels (and shapes already in that colour) never
// grow a border of their own.
bool is_shape(BITMAP* image, const Selection& s, int x, int y, int color) {
    if (!inside(s, x, y)) return false;
    const int v = _getpixel(image, x, y);
    return v != BACKGROUND && v != color;
}

bool borders_a_shape(BITMAP* image, const Selection& s, int x, int y, int color) {
    return is_shape(image, s, x + 1, y, color) || is_shape(image, s, x - 1, y, color) ||
           is_shape(image, s, x, y + 1, color) || is_shape(image, s, x, y - 1, color);
}

// Where pixel (i, j) of a W x H block lands in the H x W turned picture.
void turned_position(TurnDirection dir, int w, int h, int i, int j, int* tx, int* ty) {
    if (dir == TURN_ANTICLOCKWISE) {
        *tx = j;
        *ty = w - 1 - i;
    } else {
        *tx = h - 1 - j;
        *ty = i;
    }
}

// The block's pixels changed: the closing step of the shifts, turns, flips
// and the outline.
void redraw_block(const Selection& s) { note_pixels_changed(s.x1, s.y1, s.x1 + block_w(s) - 1, s.y1 + block_h(s) - 1); }

// The repeats of one press of a shift button are one gesture of the history.
uint64_t shift_gesture(ShiftDirection dir) {
    return (static_cast<uint64_t>(gui::repeat_button_presses()) << 2 | dir) + 1;
}

// Runs an operation that can run out of memory as one step, then redraws the
// block or tells the user.
template <class Operation>
void block_action(Operation operation, uint64_t gesture = 0) {
    const Selection s = current_block();
    if (!record_change([&] { return operation(current_target(), s); }, gesture)) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return;
    }
    redraw_block(s);
}

void shift_action(ShiftDirection dir) {
    block_action([dir](const OpTarget& t, const Selection& s) { return shift_block(t, s, dir); },
                 shift_gesture(dir));
}

void turn_action(TurnDirection dir) {
    block_action([dir](const OpTarget& t, const Selection& s) { return turn_block(t, s, dir); });
}

void flip_action(FlipDirection dir) {
    block_action([dir](const OpTarget& t, const Selection& s) { return flip_block(t, s, dir); });
}

}  // namespace

OpTarget current_target() {
    return OpTarget{edited_sprite().work_bitmap(), edited_sprite().sprite_w(), edited_sprite().sprite_h()};
}

Selection current_block() {
    Selection s = edited_sprite().selection();
    s.x1 = std::clamp(s.x1, 0, edited_sprite().sprite_w() - 1);
    s.x2 = std::clamp(s.x2, s.x1, edited_sprite().sprite_w() - 1);
    s.y1 = std::clamp(s.y1, 0, edited_sprite().sprite_h() - 1);
    s.y2 = std::clamp(s.y2, s.y1, edited_sprite().sprite_h() - 1);
    return s;
}

// A copy of the block is the source: it is copied back into the image,
// shifted, and the strip that falls off is copied to the other side.  A block
// one pixel across in the direction of the shift copies nothing in the main
// copy and puts its one strip back where it was.
bool shift_block(const OpTarget& t, const Selection& s, ShiftDirection dir) {
    const int w = block_w(s), h = block_h(s);
    BitmapPtr block(new_bitmap(w, h));
    if (!block) return false;
    BITMAP* from = block.get();
    blit(t.image, from, s.x1, s.y1, 0, 0, w, h);
    switch (dir) {
    case SHIFT_UP:
        blit(from, t.image, 0, 1, s.x1, s.y1, w, h - 1);
        blit(from, t.image, 0, 0, s.x1, s.y2, w, 1);
        break;
    case SHIFT_DOWN:
        blit(from, t.image, 0, 0, s.x1, s.y1 + 1, w, h - 1);
        blit(from, t.image, 0, h - 1, s.x1, s.y1, w, 1);
        break;
    case SHIFT_LEFT:
        blit(from, t.image, 1, 0, s.x1, s.y1, w - 1, h);
        blit(from, t.image, 0, 0, s.x2, s.y1, 1, h);
        break;
    case SHIFT_RIGHT:
        blit(from, t.image, 0, 0, s.x1 + 1, s.y1, w - 1, h);
        blit(from, t.image, w - 1, 0, s.x1, s.y1, 1, h);
        break;
    }
    return true;
}

bool turn_block(const OpTarget& t, const Selection& s, TurnDirection dir) {
    const int w = block_w(s), h = block_h(s);
    BitmapPtr turned(new_bitmap(h, w));
    if (!turned) return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int tx, ty;
            turned_position(dir, w, h, i, j, &tx, &ty);
            _putpixel(turned.get(), tx, ty, _getpixel(t.image, s.x1 + i, s.y1 + j));
        }
    if (w == h) blit(turned.get(), t.image, 0, 0, s.x1, s.y1, w, h);
    else stretch_blit(turned.get(), t.image, 0, 0, h, w, s.x1, s.y1, w, h);
    return true;
}

bool flip_block(const OpTarget& t, const Selection& s, FlipDirection dir) {
    const int w = block_w(s), h = block_h(s);
    BitmapPtr block(new_bitmap(w, h));
    if (!block) return false;
    blit(t.image, block.get(), s.x1, s.y1, 0, 0, w, h);
    // The flipped drawing is masked, so the block is emptied first: the result
    // is then exactly the flipped block, its background pixels included.
    rectfill(t.image, s.x1, s.y1, s.x2, s.y2, BACKGROUND);
    if (dir == FLIP_UPSIDE_DOWN) draw_sprite_v_flip(t.image, block.get(), s.x1, s.y1);
    else draw_sprite_h_flip(t.image, block.get(), s.x1, s.y1);
    return true;
}

// Row by row, left to right, in place: a pixel painted earlier in the pass has
// the outline colour and so never counts as a shape for its neighbours.
void outline_block(const OpTarget& t, const Selection& s, int color) {
    for (int y = s.y1; y <= s.y2; ++y)
        for (int x = s.x1; x <= s.x2; ++x)
            if (_getpixel(t.image, x, y) == BACKGROUND && borders_a_shape(t.image, s, x, y, color))
                _putpixel(t.image, x, y, color);
}

bool copy_block(BITMAP* image, const Selection& s, BITMAP** clipboard) {
    BitmapPtr block(new_bitmap(block_w(s), block_h(s)));
    if (!block) return false;
    blit(image, block.get(), s.x1, s.y1, 0, 0, block_w(s), block_h(s));
    if (*clipboard) destroy_bitmap(*clipboard);
    *clipboard = block.release();
    return true;
}

bool cut_block(BITMAP* image, const Selection& s, BITMAP** clipboard) {
    if (!copy_block(image, s, clipboard)) return false;
    rectfill(image, s.x1, s.y1, s.x2, s.y2, BACKGROUND);
    return true;
}

bool paste_block(BITMAP* image, const Selection& s, const BITMAP* clipboard) {
    if (!clipboard) return false;
    auto* source = const_cast<BITMAP*>(clipboard);  // Allegro's blits take non-const sources
    const int w = block_w(s), h = block_h(s);
    if (source->w == w && source->h == h) blit(source, image, 0, 0, s.x1, s.y1, w, h);
    else stretch_blit(source, image, 0, 0, source->w, source->h, s.x1, s.y1, w, h);
    return true;
}

// ---- button actions -----------------------------------------------------------

void shift_up_action(DIALOG*) { shift_action(SHIFT_UP); }
void shift_down_action(DIALOG*) { shift_action(SHIFT_DOWN); }
void shift_left_action(DIALOG*) { shift_action(SHIFT_LEFT); }
void shift_right_action(DIALOG*) { shift_action(SHIFT_RIGHT); }

void turn_anticlockwise_action(DIALOG*, int) { turn_action(TURN_ANTICLOCKWISE); }
void turn_clockwise_action(DIALOG*, int) { turn_action(TURN_CLOCKWISE); }
void flip_upside_down_action(DIALOG*, int) { flip_action(FLIP_UPSIDE_DOWN); }
void flip_left_to_right_action(DIALOG*, int) { flip_action(FLIP_LEFT_TO_RIGHT); }

void outline_action(DIALOG*, int buttons) {
    const int color = (buttons & LEFT_BUTTON) ? current_color : second_color;
    block_action([color](const OpTarget& t, const Selection& s) {
        outline_block(t, s, color);
        return true;
    });
}

// Without memory for the new clipboard the cut is refused: cutting would
// otherwise empty the block with nothing kept to paste back.
void cut_action(DIALOG*, int) {
    if (!record_change([] { return cut_block(edited_sprite().work_bitmap(), current_block(), &clipboard_bitmap); })) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return;
    }
    note_all_pixels_changed();
}

void copy_action(DIALOG*, int) {
    if (!copy_block(edited_sprite().work_bitmap(), current_block(), &clipboard_bitmap))
        gui::show_message(gui::MESSAGE_NO_MEMORY);
}

void paste_action(DIALOG*, int) {
    if (record_change([] { return paste_block(edited_sprite().work_bitmap(), current_block(), clipboard_bitmap); }))
        note_all_pixels_changed();
}
