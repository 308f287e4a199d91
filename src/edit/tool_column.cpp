// The tool column: five tool icons, the selected one outlined in black, and a
// pop-up of variants that opens when the button is held on an icon that has
// them.
#include "edit/tool_column.h"

#include "core/alloc.h"
#include "gui/colors.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/repeat_ticks.h"
#include "gui/widgets.h"
#include "shell/resources.h"

namespace {

TOOL_ENTRY pen_variants[] = {
    {RES_TOOL_PEN, pen_tool, nullptr},
    {RES_TOOL_BRUSH, brush_stamp_tool, nullptr},
    {RES_TOOL_SHADE, shade_pen_tool, nullptr},
    {-1, nullptr, nullptr},
};
TOOL_ENTRY box_variants[] = {
    {RES_TOOL_FILLED_BOX, filled_box_tool, nullptr},
    {RES_TOOL_BOX, box_tool, nullptr},
    {-1, nullptr, nullptr},
};
TOOL_ENTRY circle_variants[] = {
    {RES_TOOL_FILLED_CIRCLE, filled_circle_tool, nullptr},
    {RES_TOOL_CIRCLE, circle_tool, nullptr},
    {-1, nullptr, nullptr},
};

// Icons are 32 x 32, one every 33 pixels, in the column and in the pop-up.
constexpr int TOOL_ICON_SIZE = 32;
constexpr int TOOL_ICON_STEP = 33;
// 10 ms ticks of a hold before the variants pop up (about 160 ms).
constexpr int HOLD_TICKS = 16;
constexpr int COLUMN_MARGIN = 2;  // the frame around the icons
// The pop-up: two icons a row, 67 pixels wide with its outline.
constexpr int POPUP_OFFSET_X = 33;
constexpr int POPUP_WIDTH = 67;
constexpr int POPUP_HIT_WIDTH = 64;  // pointer columns that can choose a variant

int black() { return gui::slot_color(gui::SLOT_BLACK); }

int count_entries(const TOOL_ENTRY* table) {
    int n = 0;
    while (table && table[n].icon != -1) ++n;
    return n;
}

TOOL_ENTRY* table_of(const DIALOG* d) { return static_cast<TOOL_ENTRY*>(d->dp); }

// A missing icon draws nothing; the black beneath shows instead.
void draw_icon(int index, int x, int y) {
    BITMAP* icon = res_bitmap(index);
    if (icon) blit(icon, screen, 0, 0, x, y, icon->w, icon->h);
}

// ---- the column --------------------------------------------------------------

int entry_top(const DIALOG* d, int i) { return d->y + COLUMN_MARGIN + TOOL_ICON_STEP * i; }

void draw_entry(const DIALOG* d, int i) {
    const int x = d->x + COLUMN_MARGIN, y = entry_top(d, i);
    draw_icon(table_of(d)[i].icon, x, y);
    hline(screen, x, y + TOOL_ICON_SIZE, x + TOOL_ICON_SIZE - 1, black());
    if (i == d->d1) rect(screen, x, y, x + TOOL_ICON_SIZE - 1, y + TOOL_ICON_SIZE - 1, black());
}

int entry_under_pointer(const DIALOG* d) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    if (mx < d->x + COLUMN_MARGIN || mx >= d->x + d->w - COLUMN_MARGIN) return -1;
    if (my < d->y + COLUMN_MARGIN || my >= d->y + d->h - COLUMN_MARGIN) return -1;
    const int i = (my - d->y - COLUMN_MARGIN) / TOOL_ICON_STEP;
    return i < d->d2 ? i : -1;
}

int column_start(DIALOG* d) {
    d->d2 = count_entries(table_of(d));
    if (d->d1 < 0 || d->d1 >= d->d2) d->d1 = 0;
    if (d->d2 > 0) current_tool = table_of(d)[d->d1].proc;
    return D_O_K;
}

int column_draw(DIALOG* d) {
    gui::d_sunken_outline_proc(MSG_DRAW, d, 0);
    rectfill(screen, d->x + 1, d->y + 1, d->x + d->w - 1, d->y + d->h - 1, black());
    for (int i = 0; i < d->d2; ++i) draw_entry(d, i);
    return D_O_K;
}

void select_entry(DIALOG* d, int i) {
    const int old = d->d1;
    d->d1 = i;
    current_tool = table_of(d)[i].proc;
    input::hide_pointer();
    draw_entry(d, old);
    draw_entry(d, i);
    input::show_pointer();
}

void wait_for_release() {
    while (input::mouse_b()) input::pause();
}

// True when the button is still down after the hold time.
bool held_long_enough() {
    start_repeat_ticks();
    while (input::mouse_b() && repeat_ticks < HOLD_TICKS) input::pause();
    stop_repeat_ticks();
    return input::mouse_b() != 0;
}

void choose_variant(DIALOG* d) {
    TOOL_ENTRY& entry = table_of(d)[d->d1];
    const int x = d->x + COLUMN_MARGIN, y = entry_top(d, d->d1);
    const TOOL_ENTRY& chosen = entry.variants[variant_popup(entry.variants, x, y)];
    if (chosen.icon == entry.icon) return;
    entry.icon = chosen.icon;
    entry.proc = chosen.proc;
    input::wait_retrace();
    input::hide_pointer();
    draw_entry(d, d->d1);
    input::show_pointer();
    current_tool = entry.proc;
}

int column_click(DIALOG* d) {
    const int i = entry_under_pointer(d);
    if (i >= 0 && i != d->d1) select_entry(d, i);
    if (i >= 0 && table_of(d)[d->d1].variants && held_long_enough()) choose_variant(d);
    wait_for_release();
    return D_O_K;
}

// ---- the pop-up --------------------------------------------------------------

struct Popup {
    TOOL_ENTRY* variants;
    int n;
    int left, top;  // the outline's top-left corner
    int in_use;     // the variant whose procedure is the current tool
    int highlight;
};

int popup_rows(int n) { return (n + 1) / 2; }

void draw_variant(const Popup& p, int j) {
    const int x = p.left + (j % 2 == 0 ? 1 : 34), y = p.top + 1 + (j / 2) * TOOL_ICON_STEP;
    const int last = TOOL_ICON_SIZE - 1;
    draw_icon(p.variants[j].icon, x, y);
    if (j == p.highlight) rect(screen, x, y, x + last, y + last, black());
    vline(screen, x + TOOL_ICON_SIZE, y, y + last, black());
    hline(screen, x, y + last, x + last - 1, black());
}

void draw_popup(const Popup& p) {
    rect(screen, p.left, p.top, p.left + POPUP_WIDTH - 1, p.top + popup_rows(p.n) * TOOL_ICON_STEP,
         black());
    for (int j = 0; j < p.n; ++j) draw_variant(p, j);
}

// The index under the pointer, or -1; it may be n or more on an empty place.
int variant_under_pointer(const Popup& p) {
    const int dx = input::mouse_x() - p.left, dy = input::mouse_y() - p.top;
    if (dx < 0 || dy < 0 || dx > POPUP_HIT_WIDTH) return -1;
    return 2 * (dy / TOOL_ICON_STEP) + (dx > TOOL_ICON_SIZE ? 1 : 0);
}

void move_highlight(Popup& p, int j) {
    const int old = p.highlight;
    p.highlight = j;
    input::wait_retrace();
    input::hide_pointer();
    draw_variant(p, old);
    draw_variant(p, j);
    input::show_pointer();
}

void follow_popup(Popup& p) {
    while (input::mouse_b()) {
        const int v = variant_under_pointer(p);
        const int want = (v >= 0 && v < p.n) ? v : p.in_use;
        if (want != p.highlight) move_highlight(p, want);
        else input::pause();
    }
}

int variant_in_use(const TOOL_ENTRY* variants, int n) {
    int found = 0;
    for (int j = 0; j < n; ++j)
        if (variants[j].proc == current_tool) found = j;
    return found;
}

}  // namespace

TOOL_ENTRY tool_table[] = {
    {RES_TOOL_PEN, pen_tool, pen_variants},
    {RES_TOOL_LINE, line_tool, nullptr},
    {RES_TOOL_BOX, box_tool, box_variants},
    {RES_TOOL_CIRCLE, circle_tool, circle_variants},
    {RES_TOOL_FLOOD_FILL, flood_fill_tool, nullptr},
    {-1, nullptr, nullptr},
};

int tool_column_proc(int msg, DIALOG* d, int) {
    switch (msg) {
    case MSG_START: return column_start(d);
    case MSG_DRAW: return column_draw(d);
    case MSG_CLICK: return column_click(d);
    default: return D_O_K;
    }
}

// The screen under the pop-up is saved and put back exactly.  Without memory
// for that copy the pop-up is not opened at all (drawing it could not be
// undone): the variant in use stays, and the user is told why once the button
// is released.
int variant_popup(TOOL_ENTRY* variants, int x, int y) {
    const int n = count_entries(variants);
    const int in_use = variant_in_use(variants, n);
    Popup p{variants, n, x + POPUP_OFFSET_X, y - 1, in_use, in_use};
    const int h = popup_rows(n) * TOOL_ICON_STEP + 1;
    const bool pointer_was_shown = input::pointer_shown();

    BitmapPtr saved(new_bitmap(POPUP_WIDTH, h));
    if (!saved) {
        wait_for_release();
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return in_use;
    }
    input::hide_pointer();
    blit(screen, saved.get(), p.left, p.top, 0, 0, POPUP_WIDTH, h);
    input::wait_retrace();
    draw_popup(p);
    input::show_pointer();

    follow_popup(p);

    input::hide_pointer();
    blit(saved.get(), screen, 0, 0, p.left, p.top, POPUP_WIDTH, h);
    if (pointer_was_shown) input::show_pointer();
    return p.highlight;
}
