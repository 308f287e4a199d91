// Choice widgets: the image checkbox, the caption cycler and the radio list.
// Their value lives in the record (D_SELECTED, d1); owners read it when they
// need it.  Clicks are tracked until every mouse button is up, and the value
// only changes when the button is released over the widget.
#include <allegro.h>

#include "gui/assets.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

constexpr int CAPTION_OFFSET_X = 20;  // caption starts right of the 16-pixel box
constexpr int CAPTION_OFFSET_Y = 1;
constexpr int CHECKBOX_HEIGHT = 17;
constexpr int RADIO_ROW_HEIGHT = 16;
constexpr int RADIO_CAPTION_X = 18;

// The pictures of boxes and radio buttons, as the application gave them.
const ToolkitPictures& shown() { return toolkit_assets().pictures; }

// A picture drawn outside a broadcast: the pointer must not be drawn over.
void show_picture(int index, int x, int y) {
    input::hide_pointer();
    draw_picture(index, x, y);
    input::show_pointer();
}

// Edges included, as the box is drawn over (w + 1) x (h + 1) pixels.
bool pointer_on(const DIALOG* d) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    return d->x <= mx && mx <= d->x + d->w && d->y <= my && my <= d->y + d->h;
}

void draw_caption(const DIALOG* d, const char* caption) {
    if (!caption) return;
    text_mode(slot_color(SLOT_BLUE));
    textout(screen, caption, d->x + CAPTION_OFFSET_X, d->y + CAPTION_OFFSET_Y, text_color(SLOT_WHITE, SLOT_BLUE));
}

// Shows `down` while the pointer is over the box and `up` while it is not,
// until every button is released.  With `paced`, each switch of picture waits
// for the retrace first.  Returns whether the release happened over the box.
bool track_box(const DIALOG* d, int down, int up, bool paced) {
    show_picture(down, d->x, d->y);
    bool inside = true;
    while (input::mouse_b()) {
        const bool now = pointer_on(d);
        if (now == inside) {
            input::pause();
            continue;
        }
        inside = now;
        if (paced) input::wait_retrace();
        show_picture(inside ? down : up, d->x, d->y);
    }
    return inside;
}

// ---- checkbox --------------------------------------------------------------

int checkbox_start(DIALOG* d) {
    const char* caption = static_cast<const char*>(d->dp);
    d->w = (caption ? text_length(font, caption) : 0) + CAPTION_OFFSET_X;
    d->h = CHECKBOX_HEIGHT;
    return D_O_K;
}

int checkbox_draw(DIALOG* d) {
    draw_picture((d->flags & D_SELECTED) ? shown().check_on : shown().check_off, d->x, d->y);
    draw_caption(d, static_cast<const char*>(d->dp));
    return D_O_K;
}

int checkbox_click(DIALOG* d) {
    const bool on = d->flags & D_SELECTED;
    const int down = on ? shown().check_on_pressed : shown().check_off_pressed;
    const int up = on ? shown().check_on : shown().check_off;
    if (track_box(d, down, up, false)) {
        d->flags ^= D_SELECTED;
        input::wait_retrace();
        redraw_object(d);
    }
    return D_O_K;
}

// ---- cycler ----------------------------------------------------------------

// The caption of d1, or null when d1 lies outside the list.
const char* cycle_caption(const DIALOG* d) {
    const char* const* captions = static_cast<const char* const*>(d->dp);
    if (!captions || d->d1 < 0 || d->d1 >= d->d2) return nullptr;
    return captions[d->d1];
}

int cycle_draw(DIALOG* d) {
    // The caption area is not cleared: the captions of one cycler are padded to
    // the same length, so each one covers the last.
    draw_picture(shown().check_off, d->x, d->y);
    draw_caption(d, cycle_caption(d));
    return D_O_K;
}

int cycle_click(DIALOG* d) {
    if (track_box(d, shown().check_off_pressed, shown().check_off, true)) {
        d->d1 = d->d1 + 1 >= d->d2 ? 0 : d->d1 + 1;
        input::wait_retrace();
        redraw_object(d);
    }
    return D_O_K;
}

// ---- radio list --------------------------------------------------------------

RadioItems radio_items(const DIALOG* d) { return reinterpret_cast<RadioItems>(d->dp); }

// Asks the callback for the item count (into d2); returns the linked object.
DIALOG* radio_refresh(DIALOG* d) {
    RadioItems items = radio_items(d);
    DIALOG* linked = nullptr;
    if (!items) {
        d->d2 = 0;
        return nullptr;
    }
    int count = 0;
    items(-1, &count, &linked);
    d->d2 = count;
    return linked;
}

// Row under the pointer, -1 above the list: the pixels just above it must not
// count as its first row, as a division rounding toward zero would make them.
int radio_row_under_pointer(const DIALOG* d) {
    const int dy = input::mouse_y() - d->y;
    return dy < 0 ? -1 : dy / RADIO_ROW_HEIGHT;
}

void radio_draw_caption(const DIALOG* d, const char* caption, int row_top) {
    if (!caption) return;
    const int cx = d->x + RADIO_CAPTION_X;
    if (d->flags & D_SELECTED) {
        // Shadowed captions: clear the text cells, then a black shadow one
        // pixel down and right, then the caption itself transparently on top.
        text_mode(slot_color(SLOT_BLUE));
        textout(screen, caption, cx, row_top, slot_color(SLOT_BLUE));
        text_mode(-1);
        textout(screen, caption, cx + 1, row_top + 1, slot_color(SLOT_BLACK));
    }
    textout(screen, caption, cx, row_top, text_color(SLOT_WHITE, SLOT_BLUE));
}

int radio_draw(DIALOG* d) {
    RadioItems items = radio_items(d);
    for (int i = 0; i < d->d2; ++i) {
        const int row_top = d->y + RADIO_ROW_HEIGHT * i;
        draw_picture(i == d->d1 ? shown().radio_on : shown().radio_off, d->x, row_top);
        text_mode(slot_color(SLOT_BLUE));
        // Callbacks need not check their out-parameters, so give them real ones.
        int unused_count = 0;
        DIALOG* unused_linked = nullptr;
        const char* caption = items ? items(i, &unused_count, &unused_linked) : nullptr;
        radio_draw_caption(d, caption, row_top);
    }
    return D_O_K;
}

int radio_click(DIALOG* d) {
    const int a = radio_row_under_pointer(d);
    if (a == d->d1 || a >= d->d2 || a < 0) return D_O_K;
    const int row_top = d->y + RADIO_ROW_HEIGHT * a;
    show_picture(shown().radio_pressed, d->x, row_top);
    bool inside = true;
    while (input::mouse_b()) {
        const bool now = radio_row_under_pointer(d) == a;
        if (now == inside) {
            input::pause();
            continue;
        }
        inside = now;
        show_picture(inside ? shown().radio_pressed : shown().radio_off, d->x, row_top);
    }
    if (!inside) return D_O_K;

    d->d1 = a;
    input::wait_retrace();
    // The items may depend on the new selection: ask again before drawing.
    DIALOG* linked = radio_refresh(d);
    if (linked) redraw_object(linked);
    redraw_object(d);
    return D_O_K;
}

}  // namespace

int d_checkbox_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_START: return checkbox_start(d);
    case MSG_DRAW: return checkbox_draw(d);
    case MSG_CLICK: return checkbox_click(d);
    default: return D_O_K;
    }
}

int d_cycle_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return cycle_draw(d);
    case MSG_CLICK: return cycle_click(d);
    default: return D_O_K;
    }
}

int d_radio_list_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_START: radio_refresh(d); return D_O_K;
    case MSG_DRAW: return radio_draw(d);
    case MSG_CLICK: return radio_click(d);
    default: return D_O_K;
    }
}

}  // namespace gui
