// The scrolling text list of the file browser (and of the filter list): a
// sunken outline around a column of rows, each drawn by the owner's routine.
// Pressing a row highlights it; holding the button above or below the list
// scrolls it one row per pass; releasing over a highlighted row activates it.
// The second press of a double click activates nothing: the first one has
// already opened the entry (imported a sprite, applied a filter), and doing
// it twice would put the first result into the undo copy, or open whatever
// entry a new directory shows under the pointer.
#include "panels/file_list.h"

#include <algorithm>

#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/widgets.h"

namespace {

constexpr int NO_ROW = -1;
// In the list's flags: the press now coming is the second of a double click.
constexpr int SECOND_PRESS = D_USER;

FileListData* list_data(const DIALOG* d) { return static_cast<FileListData*>(d->dp); }

DIALOG* scrollbar_of(const DIALOG* d) {
    const FileListData* data = list_data(d);
    return data ? data->scrollbar : nullptr;
}

int first_visible(const DIALOG* d) {
    const DIALOG* bar = scrollbar_of(d);
    return bar ? bar->d1 : 0;
}

// The largest first visible entry: the last entry on the last row.
int last_first_visible(const DIALOG* d) {
    const DIALOG* bar = scrollbar_of(d);
    return bar ? std::max(0, bar->d2 - d->d2) : 0;
}

int list_draw(DIALOG* d) {
    gui::d_sunken_outline_proc(MSG_DRAW, d, 0);
    const FileListData* data = list_data(d);
    if (!data || !data->draw_row) return D_O_K;
    const int first = first_visible(d);
    for (int r = 0; r < d->d2; ++r) data->draw_row(d, r, first + r, r == d->d1);
    return D_O_K;
}

// -1 above the first row, d2 or more below the last one.
int row_under(const DIALOG* d, int my) {
    const int dy = my - d->y - 1;
    return dy < 0 ? NO_ROW : dy / FILE_LIST_ROW_HEIGHT;
}

bool beside(const DIALOG* d, int mx) { return mx < d->x || mx > d->x + d->w; }

void set_highlight(DIALOG* d, int row) {
    if (d->d1 == row) return;
    d->d1 = row;
    gui::redraw_object(d);
}

// Moves the list by one entry when it can and shows it moved, with no row
// highlighted: a release while scrolling activates nothing.
bool scroll_by(DIALOG* d, int delta) {
    DIALOG* bar = scrollbar_of(d);
    if (!bar) return false;
    const int next = bar->d1 + delta;
    if (next < 0 || next > last_first_visible(d)) return false;
    bar->d1 = next;
    d->d1 = NO_ROW;
    input::wait_retrace();
    gui::redraw_object(bar);
    if (bar->dp != d) gui::redraw_object(d);  // a bar that does not draw the list
    return true;
}

// One pass of the tracking loop; true when the list scrolled.
bool follow_pointer(DIALOG* d) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    if (beside(d, mx)) {
        set_highlight(d, NO_ROW);
        return false;
    }
    const int row = row_under(d, my);
    const int delta = row < 0 ? -1 : row >= d->d2 ? 1 : 0;
    if (delta == 0) {
        set_highlight(d, row);
        return false;
    }
    if (scroll_by(d, delta)) return true;
    set_highlight(d, NO_ROW);  // at that end already
    return false;
}

int list_click(DIALOG* d) {
    const int row = row_under(d, input::mouse_y());
    d->d1 = row >= 0 && row < d->d2 && !beside(d, input::mouse_x()) ? row : NO_ROW;
    gui::redraw_object(d);
    while (input::mouse_b())
        if (!follow_pointer(d)) input::pause();

    const int released = d->d1;
    const bool second_press = d->flags & SECOND_PRESS;
    d->flags &= ~SECOND_PRESS;
    // The highlight goes before the activation, which may redraw the list
    // with other entries (a directory opened).
    d->d1 = NO_ROW;
    const FileListData* data = list_data(d);
    if (released != NO_ROW && !second_press && data && data->activate) data->activate(first_visible(d) + released);
    gui::redraw_object(d);
    return D_O_K;
}

}  // namespace

int file_list_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return list_draw(d);
    case MSG_CLICK: return list_click(d);
    case MSG_DCLICK:
        d->flags |= SECOND_PRESS;
        return D_O_K;
    case MSG_IDLE:
        // Idle comes only with every button up: a second press too short to
        // reach the list as a click is over, and the next click is a new one.
        d->flags &= ~SECOND_PRESS;
        return D_O_K;
    default: return D_O_K;
    }
}
