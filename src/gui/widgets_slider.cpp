// Sliding values: the horizontal slider, the vertical scroll bar, the arrow
// buttons that step either of them, and the number box that shows a value.
//
// Slider and scroll bar hold a position d1 in 0 … d2 − bg, where d2 is the
// range and bg the length of the thumb in value units.  Geometry is computed
// afresh for every message with integer division, so the owner may change d1,
// d2 or bg between messages.  dp, when set, is an object that shows the value
// (a list, a colour box) and is redrawn after the slider.
#include <allegro.h>

#include <algorithm>
#include <cstdio>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/repeat_ticks.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

constexpr int REPEAT_DELAY_TICKS = 15;  // repeat once above this: 160 ms after the press
constexpr int VALUE_TEXT_DX = -8;       // value box: "%2d" centred on x + w/2
constexpr int VALUE_TEXT_DY = 3;

// Thumb length and offset in pixels along the widget.
struct Thumb {
    int length;
    int offset;
};

Thumb hslider_thumb(const DIALOG* d) {
    if (d->d2 == 0) return {d->w, 0};
    return {d->w * d->bg / d->d2, d->w * d->d1 / d->d2};
}

Thumb vscrollbar_thumb(const DIALOG* d) {
    if (d->d2 != 0 && d->bg < d->d2) return {d->h * d->bg / d->d2, d->h * d->d1 / d->d2};
    return {d->h, 0};
}

// Largest position: the thumb's far end at the end of the range.  A thumb
// longer than the range leaves only position 0.
int last_position(const DIALOG* d) { return std::max(0, d->d2 - d->bg); }

int clamp_position(const DIALOG* d, int v) { return std::min(std::max(v, 0), last_position(d)); }

void draw_linked(DIALOG* d) {
    if (d->dp) send_message(static_cast<DIALOG*>(d->dp), MSG_DRAW, 0);
}

// ---- horizontal slider ------------------------------------------------------

int hslider_draw(DIALOG* d) {
    const Thumb t = hslider_thumb(d);
    const int black = slot_color(SLOT_BLACK);
    const int x = d->x, y = d->y, bottom = d->y + d->h;
    // Only what lies inside the slider is filled: with p = 0 the span before
    // the thumb is empty, and a thumb never reaches past the right edge even
    // when the owner set a position beyond the range.
    const int offset = std::max(0, std::min(t.offset, d->w));
    if (offset > 0) rectfill(screen, x, y, x + offset - 1, bottom, black);
    rectfill(screen, x + offset, y, std::min(x + offset + t.length, x + d->w), bottom, slot_color(d->fg));
    if (offset + t.length < d->w) rectfill(screen, x + offset + t.length + 1, y, x + d->w, bottom, black);
    draw_linked(d);
    return D_O_K;
}

// Follows the pointer with the thumb's centre until the buttons are released.
// `pointer` reads the pointer along the widget, which starts at `start` and is
// `size` pixels long.
int track_thumb(DIALOG* d, int (*pointer)(), int start, int size, int thumb_length) {
    if (size <= 0) {
        while (input::mouse_b()) input::pause();
        return D_O_K;
    }
    while (input::mouse_b()) {
        const int v = clamp_position(d, (pointer() - start - thumb_length / 2) * d->d2 / size);
        if (v == d->d1) {
            input::pause();
            continue;
        }
        d->d1 = v;
        redraw_object(d);
    }
    return D_O_K;
}

int hslider_click(DIALOG* d) { return track_thumb(d, input::mouse_x, d->x, d->w, hslider_thumb(d).length); }

// ---- vertical scroll bar -------------------------------------------------------

int vscrollbar_draw(DIALOG* d) {
    const Thumb t = vscrollbar_thumb(d);
    const int black = slot_color(SLOT_BLACK);
    const int x = d->x, right = d->x + d->w, y = d->y;
    const int offset = std::max(0, std::min(t.offset, d->h - 1));
    // A very long list would give a thumb of no rows at all; keep one visible.
    const int length = std::min(std::max(t.length, 1), d->h - offset);
    if (offset > 0) rectfill(screen, x, y, right, y + offset - 1, black);
    if (length > 0) rectfill(screen, x, y + offset, right, y + offset + length - 1, slot_color(d->fg));
    // Black below the thumb down to the last row, always: a thumb that moved
    // up from the bottom must not leave its old last row behind.
    rectfill(screen, x, y + offset + length, right, y + d->h, black);
    draw_linked(d);
    return D_O_K;
}

int vscrollbar_click(DIALOG* d) {
    return track_thumb(d, input::mouse_y, d->y, d->h, vscrollbar_thumb(d).length);
}

// ---- arrow buttons -------------------------------------------------------------

// Moves the target one unit; false when it is already at that end.
using StepFn = bool (*)(DIALOG* target);

bool step_down(DIALOG* t) {
    if (t->d1 <= 0) return false;
    --t->d1;
    return true;
}

bool step_up(DIALOG* t) {
    if (t->d1 >= t->d2 - t->bg) return false;
    ++t->d1;
    return true;
}

int arrow_draw(DIALOG* d) {
    draw_picture(d->d1, d->x, d->y);
    return D_O_K;
}

void show_arrow(const DIALOG* d, int picture_index) {
    input::hide_pointer();
    draw_picture(picture_index, d->x, d->y);
    input::show_pointer();
}

// One step at once; after the repeat delay one step per display frame, for as
// long as a button is held, wherever the pointer is.
int arrow_click(DIALOG* d, StepFn step) {
    DIALOG* target = static_cast<DIALOG*>(d->dp);
    show_arrow(d, d->d2);
    if (target && step(target)) redraw_object(target);

    start_repeat_ticks();
    while (input::mouse_b()) {
        if (target && repeat_ticks > REPEAT_DELAY_TICKS && step(target)) {
            input::wait_retrace();
            redraw_object(target);
        } else {
            input::pause();
        }
    }
    stop_repeat_ticks();

    input::wait_retrace();
    show_arrow(d, d->d1);
    return D_O_K;
}

// ---- value box -------------------------------------------------------------------

int value_box_draw(DIALOG* d) {
    d_well_proc(MSG_DRAW, d, 0);
    const DIALOG* shown = static_cast<const DIALOG*>(d->dp);
    if (!shown) return D_O_K;
    char text[16];
    std::snprintf(text, sizeof text, "%2d", shown->d1);
    text_mode(slot_color(SLOT_BLACK));
    textout(screen, text, d->x + d->w / 2 + VALUE_TEXT_DX, d->y + VALUE_TEXT_DY, text_color(d->fg, SLOT_BLACK));
    return D_O_K;
}

}  // namespace

int d_hslider_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return hslider_draw(d);
    case MSG_CLICK: return hslider_click(d);
    default: return D_O_K;
    }
}

int d_vscrollbar_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return vscrollbar_draw(d);
    case MSG_CLICK: return vscrollbar_click(d);
    default: return D_O_K;
    }
}

int d_arrow_dec_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return arrow_draw(d);
    case MSG_CLICK: return arrow_click(d, step_down);
    default: return D_O_K;
    }
}

int d_arrow_inc_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return arrow_draw(d);
    case MSG_CLICK: return arrow_click(d, step_up);
    default: return D_O_K;
    }
}

int d_value_box_proc(int msg, DIALOG* d, int c) {
    return msg == MSG_DRAW ? value_box_draw(d) : D_O_K;
}

}  // namespace gui
