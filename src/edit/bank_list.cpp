// The bank list: two columns of thumbnails with their names, scrolled by the
// scroll bar beside it, and the four bank buttons above it.
#include "edit/bank_list.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/fill.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/bank.h"
#include "shell/resources.h"
#include "shell/status_line.h"

SpriteListData sprite_list_data = {nullptr, &sprite_bank, 2, 4};

namespace {

// Cell geometry: a 64 x 64 picture area with the name under it.
constexpr int CELL_LEFT = 2, CELL_TOP = 3;  // margins inside the list object
constexpr int PITCH_X = 65, PITCH_Y = 70;
constexpr int PICTURE = 64;                 // side of the picture area
constexpr int NAME_DY = 64;                 // name row under the picture
constexpr int STRIP_BOTTOM = 68;            // colour 0 reaches down to y + 68
constexpr int DOUBLE_LIMIT = 32;            // at most this: shown at twice its size

struct ListCell {
    int x, y;  // top-left of the picture area
    int column, row;
};

ListCell cell_at(const DIALOG* d, int i, int columns) {
    const int column = i % columns, row = i / columns;
    return {d->x + CELL_LEFT + PITCH_X * column, d->y + CELL_TOP + PITCH_Y * row, column, row};
}

int first_row() { return sprite_list_data.scrollbar ? sprite_list_data.scrollbar->d1 : 0; }

// The top and left edges are drawn only by the first row and column; later
// cells share the edges of their neighbours.
void draw_shared_edges(const ListCell& c, int color) {
    if (c.column == 0) vline(screen, c.x - 1, c.y - 1, c.y + PITCH_Y - 1, color);
    if (c.row == 0) hline(screen, c.x - 1, c.y - 1, c.x + PICTURE, color);
}

void draw_vacant(const ListCell& c) {
    const int black = gui::slot_color(gui::SLOT_BLACK);
    draw_shared_edges(c, black);
    rectfill(screen, c.x, c.y, c.x + PICTURE, c.y + PITCH_Y, black);
}

// Size of the thumbnail: small sprites doubled, large ones reduced by the
// smallest whole factor that fits the 64 x 64 area (a half for sprites up to
// 128; pictures from other tools may be larger), the rest shown as they are.
void thumbnail_size(const BITMAP* b, int* tw, int* th) {
    if (b->w <= DOUBLE_LIMIT && b->h <= DOUBLE_LIMIT) {
        *tw = b->w * 2;
        *th = b->h * 2;
        return;
    }
    const int side = std::max(b->w, b->h);
    const int divisor = side > PICTURE ? (side + PICTURE - 1) / PICTURE : 1;
    *tw = std::max(1, b->w / divisor);
    *th = std::max(1, b->h / divisor);
}

// The picture centred on the area's centre, colour 0 around it and in the
// strip below, so nothing is painted twice.
void draw_used(const ListCell& c, const SPRITE_ENTRY* e) {
    const int grey = gui::slot_color(gui::SLOT_DARK_GREY);
    draw_shared_edges(c, grey);
    hline(screen, c.x, c.y + PITCH_Y - 1, c.x + PICTURE, grey);
    vline(screen, c.x + PICTURE, c.y, c.y + PITCH_Y - 1, grey);
    if (e->bitmap) draw_thumbnail(e->bitmap, c.x, c.y);
    else rectfill(screen, c.x, c.y, c.x + PICTURE - 1, c.y + STRIP_BOTTOM, 0);
}

// Each name stays under its own picture: one wider than the picture is cut
// to the characters that fit (the status line shows it whole while the
// pointer is on the entry), so two long names side by side never run into
// each other.  What is drawn is centred.
void draw_name(const ListCell& c, const char* name) {
    std::string shown(name);
    while (!shown.empty() && text_length(font, shown.c_str()) > PICTURE) shown.pop_back();
    const int left = c.x + PICTURE / 2 - text_length(font, shown.c_str()) / 2;
    gui::textout(screen, shown.c_str(), left, c.y + NAME_DY, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLACK));
}

const char* caption(const SPRITE_ENTRY* e) {
    if (!e->bitmap) return "EMPTY";
    return e->name ? e->name : "";
}

void draw_names(const DIALOG* d, const SPRITE_ENTRY* shown, int cells, int columns) {
    FONT* const interface_font = font;
    const int mode = gui::current_text_mode();
    if (FONT* small = res_font(RES_FONT_SMALL)) font = small;
    gui::text_mode(-1);
    int cl, ct, cr, cb;
    get_clip_rect(screen, &cl, &ct, &cr, &cb);
    set_clip_rect(screen, d->x + 1, d->y + 1, d->x + d->w - 1, d->y + d->h - 1);
    const SPRITE_ENTRY* e = shown;
    for (int i = 0; i < cells && e; ++i, e = e->next)
        draw_name(cell_at(d, i, columns), caption(e));
    set_clip_rect(screen, cl, ct, cr, cb);
    gui::text_mode(mode);
    font = interface_font;
}

int list_draw(DIALOG* d) {
    const SpriteListData& data = sprite_list_data;
    const int cells = data.columns * data.rows;
    gui::d_sunken_outline_proc(MSG_DRAW, d, 0);
    // One walk from the first entry per drawing; the cells follow the links.
    const SPRITE_ENTRY* shown = bank_nth(data.columns * first_row());
    const SPRITE_ENTRY* e = shown;
    int current_cell = -1;
    for (int i = 0; i < cells; ++i) {
        const ListCell c = cell_at(d, i, data.columns);
        if (!e) {
            draw_vacant(c);
            continue;
        }
        draw_used(c, e);
        if (e == data.bank->current_sprite) current_cell = i;
        e = e->next;
    }
    draw_names(d, shown, cells, data.columns);
    if (current_cell >= 0) {
        const ListCell c = cell_at(d, current_cell, data.columns);
        rect(screen, c.x - 1, c.y - 1, c.x + PICTURE, c.y + PITCH_Y - 1, gui::slot_color(gui::SLOT_WHITE));
    }
    return D_O_K;
}

// The cell under the pointer, or -1 in the margins and outside the cells.
int cell_under_pointer(const DIALOG* d) {
    const int dx = input::mouse_x() - d->x - CELL_LEFT, dy = input::mouse_y() - d->y - CELL_TOP;
    if (dx < 0 || dy < 0) return -1;
    const int column = dx / PITCH_X, row = dy / PITCH_Y;
    if (column >= sprite_list_data.columns || row >= sprite_list_data.rows) return -1;
    return row * sprite_list_data.columns + column;
}

// The entry under the pointer whose name the status line shows.
struct NameShown {
    const SPRITE_ENTRY* entry;
    bool shown;
};
NameShown name_shown = {nullptr, false};

// The status line takes as much of a name as it holds (names the editor
// makes, of 16 characters, whole), padded like its other texts so that it
// covers a longer one before it.
constexpr const char* NAME_FORMAT = "%-24.24s";

void show_name_of(const SPRITE_ENTRY* e) {
    if (name_shown.shown == (e != nullptr) && name_shown.entry == e) return;
    gui::PointerHidden hidden;
    if (e) {
        char text[32];
        std::snprintf(text, sizeof text, NAME_FORMAT, e->name);
        status_show(text);
    } else {
        status_clear();
    }
    name_shown = {e, e != nullptr};
}

// Idle messages reach the list wherever the pointer is; only a named entry
// under it shows, and the line is cleared only when the list had written it.
void list_idle(const DIALOG* d) {
    const int cell = cell_under_pointer(d);
    const SPRITE_ENTRY* e = cell >= 0 ? bank_nth(sprite_list_data.columns * first_row() + cell) : nullptr;
    if (e && (!e->bitmap || !e->name)) e = nullptr;
    if (e || name_shown.shown) show_name_of(e);
}

int list_click(DIALOG* d) {
    const int cell = cell_under_pointer(d);
    if (cell >= 0) {
        SPRITE_ENTRY* e = bank_nth(sprite_list_data.columns * first_row() + cell);
        if (e && e != sprite_list_data.bank->current_sprite) {
            bank_select(e);
            input::wait_retrace();
            gui::redraw_object(d);
        }
    }
    while (input::mouse_b()) input::pause();
    return D_O_K;
}

}  // namespace

int sprite_list_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW:
        // The entries may have changed under the same cell: name it afresh.
        name_shown.entry = nullptr;
        return list_draw(d);
    case MSG_CLICK: return list_click(d);
    case MSG_IDLE:
        list_idle(d);
        return D_O_K;
    case MSG_LOSTMOUSE:
        if (name_shown.shown) show_name_of(nullptr);
        return D_O_K;
    default: return D_O_K;
    }
}

// The picture centred on the area's centre, colour 0 around it and in the
// strip below, so nothing is painted twice.
void draw_thumbnail(BITMAP* b, int x, int y) {
    int tw, th;
    thumbnail_size(b, &tw, &th);
    const int left = x + PICTURE / 2 - tw / 2, top = y + PICTURE / 2 - th / 2;
    gui::fill_around(screen, x, y, x + PICTURE - 1, y + STRIP_BOTTOM, left, top, tw, th, 0);
    if (tw == b->w && th == b->h) blit(b, screen, 0, 0, left, top, tw, th);
    else stretch_blit(b, screen, 0, 0, b->w, b->h, left, top, tw, th);
}

void link_sprite_list(DIALOG* list, DIALOG* scrollbar) {
    sprite_list_data.scrollbar = scrollbar;
    list->dp = &sprite_list_data;
    scrollbar->dp = list;
    scrollbar->bg = sprite_list_data.rows;
    bank_list_update_scroll();
}

// An empty bank still counts one row, so the scroll bar has a range.
void bank_list_update_scroll() {
    DIALOG* bar = sprite_list_data.scrollbar;
    if (!bar) return;
    const int columns = sprite_list_data.columns, rows = sprite_list_data.rows;
    const int total = (sprite_list_data.bank->count - 1) / columns + 1;
    bar->d2 = total;
    if (bar->d1 >= total - rows) bar->d1 = total - rows;
    if (bar->d1 < 0) bar->d1 = 0;
}

void bank_list_redraw() {
    if (!sprite_list_data.scrollbar) return;
    input::wait_retrace();
    gui::redraw_object(sprite_list_data.scrollbar);
}

// A fetched sprite has another name: clearing the status line redraws the
// name field.  (The canvas and the Misc panel follow the new size through
// the model's notification.)
void bank_fetch_action(DIALOG*, int) {
    switch (bank_fetch()) {
    case BankFetch::too_big: gui::show_message(gui::MESSAGE_SPRITE_TOO_BIG); break;
    case BankFetch::fetched: {
        gui::PointerHidden hidden;
        status_clear();
        break;
    }
    case BankFetch::nothing: break;
    }
}

void bank_store_action(DIALOG*, int) {
    if (!bank_store()) gui::show_message(gui::MESSAGE_NO_MEMORY);
}

void bank_list_rearranged() {
    bank_list_update_scroll();
    bank_list_redraw();
}

void bank_list_entry_changed(int) { bank_list_rearranged(); }

void bank_insert_action(DIALOG*, int) {
    if (!bank_insert()) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return;
    }
    bank_list_rearranged();
}

// A sprite that animations held takes its frames with it: the status line
// says how many, so that the user knows the animations changed too.
void bank_delete_action(DIALOG*, int) {
    int frames_gone = 0;
    if (!bank_delete(&frames_gone)) return;
    bank_list_rearranged();
    if (frames_gone == 0) return;
    char text[48];
    std::snprintf(text, sizeof text, frames_gone == 1 ? "%d frame left the animations" : "%d frames left the animations",
                  frames_gone);
    gui::PointerHidden hidden;
    status_show(text);
}

void bank_duplicate_action(DIALOG*, int) {
    switch (bank_duplicate()) {
    case BankDuplicate::no_memory: gui::show_message(gui::MESSAGE_NO_MEMORY); break;
    case BankDuplicate::duplicated: bank_list_rearranged(); break;
    case BankDuplicate::nothing: break;
    }
}
