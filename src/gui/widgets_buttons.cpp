// Push buttons: the grey bevelled button, the image buttons that act on
// release, the repeat button that acts while held, and the invisible keyboard
// shortcut.  Every redraw made while tracking the pointer hides it first.
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/repeat_ticks.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

// A repeat button acts again once the 10 ms tick has counted past this, that
// is 160 ms after the press.
constexpr int REPEAT_DELAY_TICKS = 15;
constexpr int FRAME_PICTURE_INSET = 2;  // picture offset inside a framed button

// ---- d_bevel_button_proc --------------------------------------------------

void draw_bevel_raised(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    hline(screen, x + 1, y + 1, x + w - 2, slot_color(SLOT_WHITE));
    vline(screen, x + 1, y + 2, y + h - 2, slot_color(SLOT_WHITE));
    hline(screen, x + 1, y + h - 1, x + w - 1, slot_color(SLOT_DARK_GREY));
    vline(screen, x + w - 1, y + 1, y + h - 2, slot_color(SLOT_DARK_GREY));
    rectfill(screen, x + 2, y + 2, x + w - 2, y + h - 2, slot_color(SLOT_GREY));
}

void draw_bevel_pressed(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    hline(screen, x + 1, y + 1, x + w - 1, slot_color(SLOT_DARK_GREY));
    vline(screen, x + 1, y + 2, y + h - 1, slot_color(SLOT_DARK_GREY));
    rectfill(screen, x + 2, y + 2, x + w - 1, y + h - 1, slot_color(SLOT_GREY));
}

// The caption moves down and right by one pixel when pressed; no focus mark.
void draw_bevel_button(const DIALOG* d) {
    const bool selected = d->flags & D_SELECTED;
    const int off = d->d1 + (selected ? 1 : 0);
    if (selected) draw_bevel_pressed(d);
    else draw_bevel_raised(d);
    rect(screen, d->x, d->y, d->x + d->w, d->y + d->h, slot_color(SLOT_BLACK));
    text_mode(-1);
    const char* caption = d->dp ? static_cast<const char*>(d->dp) : "";
    draw_hotkey_text(screen, caption, d->x + d->w / 2 + off, d->y + d->h / 2 - text_height(font) / 2 + off,
                     text_color(SLOT_BLACK, SLOT_GREY), true);
}

void toggle_selected(DIALOG* d) {
    d->flags ^= D_SELECTED;
    redraw_object(d);
}

int bevel_button_key(DIALOG* d) {
    if (d->flags & D_EXIT) return D_CLOSE;
    toggle_selected(d);
    return D_O_K;
}

bool pointer_on_bevel(const DIALOG* d) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    return d->x <= mx && mx <= d->x + d->w && d->y <= my && my <= d->y + d->h;
}

// The button shows pressed while the pointer is over it.  A toggle that was
// already on shows released instead, so releasing over it switches it off.
int bevel_button_click(DIALOG* d) {
    const bool swap = !(d->flags & D_EXIT) && (d->flags & D_SELECTED);
    while (input::mouse_b()) {
        const bool inside = pointer_on_bevel(d) != swap;
        if (inside != static_cast<bool>(d->flags & D_SELECTED)) toggle_selected(d);
        else input::pause();
    }
    if ((d->flags & D_SELECTED) && (d->flags & D_EXIT)) {
        d->flags &= ~D_SELECTED;
        return D_CLOSE;
    }
    return D_O_K;
}

// ---- image buttons ----------------------------------------------------------

int picture_x(const DIALOG* d, bool framed) { return d->x + (framed ? FRAME_PICTURE_INSET : 0); }
int picture_y(const DIALOG* d, bool framed) { return d->y + (framed ? FRAME_PICTURE_INSET : 0); }

void show_button_picture(const DIALOG* d, bool framed, bool down) {
    PointerHidden hidden;
    draw_picture(down ? d->d2 : d->d1, picture_x(d, framed), picture_y(d, framed));
}

void draw_framed_image_button(DIALOG* d) {
    d_sunken_outline_proc(MSG_DRAW, d, 0);
    rect(screen, d->x + 1, d->y + 1, d->x + d->w - 1, d->y + d->h - 1, slot_color(SLOT_BLACK));
    draw_picture(d->d1, picture_x(d, true), picture_y(d, true));
}

bool pointer_strictly_inside(const DIALOG* d) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    return d->x < mx && mx < d->x + d->w && d->y < my && my < d->y + d->h;
}

// Shows the down picture while the pointer is over the button; the action runs
// only when the buttons are released over it, with the buttons of the press.
int image_button_click(DIALOG* d, bool framed) {
    show_button_picture(d, framed, true);
    const int buttons = input::mouse_b();
    bool inside = true;
    while (input::mouse_b()) {
        const bool now = pointer_strictly_inside(d);
        if (now != inside) {
            inside = now;
            show_button_picture(d, framed, inside);
        } else {
            input::pause();
        }
    }
    if (inside) {
        if (d->dp) reinterpret_cast<ReleaseAction>(d->dp)(d, buttons);
        show_button_picture(d, framed, false);
    }
    return D_O_K;
}

int image_button(int msg, DIALOG* d, bool framed) {
    switch (msg) {
    case MSG_DRAW:
        if (framed) draw_framed_image_button(d);
        else draw_picture(d->d1, d->x, d->y);
        return D_O_K;
    case MSG_CLICK:
        return image_button_click(d, framed);
    default:
        return D_O_K;
    }
}

// ---- d_repeat_button_proc ----------------------------------------------------

void wait_for_release() {
    while (input::mouse_b()) input::pause();
}

// Acts once at once, then, 160 ms after the press, on every pass for as long as
// a button is held, wherever the pointer is.  The action paces itself (it
// usually redraws and waits for the retrace).
void repeat_while_held(DIALOG* d, RepeatAction action) {
    action(d);
    start_repeat_ticks();
    while (input::mouse_b()) {
        if (repeat_ticks > REPEAT_DELAY_TICKS) action(d);
        else input::pause();
    }
    stop_repeat_ticks();
}

int presses = 0;  // repeat_button_presses()

int repeat_button_click(DIALOG* d) {
    ++presses;
    show_button_picture(d, false, true);
    if (d->dp) repeat_while_held(d, reinterpret_cast<RepeatAction>(d->dp));
    else wait_for_release();
    show_button_picture(d, false, false);
    return D_O_K;
}

// ---- d_shortcut_proc -----------------------------------------------------------

int shortcut_action(const DIALOG* d) {
    return d->dp ? reinterpret_cast<ShortcutAction>(d->dp)() : D_O_K;
}

// d2 = 0 means "no second key", not "scancode 0".
int shortcut_xchar(const DIALOG* d, int c) {
    const int scancode = (c >> 8) & 0xff;
    if (scancode != d->d1 && (d->d2 == 0 || scancode != d->d2)) return D_O_K;
    if (!d->dp) return D_O_K;  // nothing to do: leave the key to others
    return D_USED_CHAR | shortcut_action(d);
}

}  // namespace

int repeat_button_presses() { return presses; }

int d_bevel_button_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        draw_bevel_button(d);
        return D_O_K;
    case MSG_WANTFOCUS:
        return D_WANTFOCUS;
    case MSG_KEY:
        return bevel_button_key(d);
    case MSG_CLICK:
        return bevel_button_click(d);
    default:
        return D_O_K;
    }
}

int d_framed_image_button_proc(int msg, DIALOG* d, int c) { return image_button(msg, d, true); }

int d_image_button_proc(int msg, DIALOG* d, int c) { return image_button(msg, d, false); }

int d_repeat_button_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        draw_picture(d->d1, d->x, d->y);
        return D_O_K;
    case MSG_CLICK:
        return repeat_button_click(d);
    default:
        return D_O_K;
    }
}

// Never under the pointer; acts on its scancodes, which reach every object.
int d_shortcut_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_START:
        d->w = 0;
        d->h = 0;
        return D_O_K;
    case MSG_XCHAR:
        return shortcut_xchar(d, c);
    case MSG_KEY:
        return shortcut_action(d);
    default:
        return D_O_K;
    }
}

}  // namespace gui
