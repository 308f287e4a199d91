// The one-line text edit field.  dp is the text buffer (at least d1 + 1
// bytes), d1 the most characters it may hold, d2 the cursor position.  The
// sprite-name and file-name fields are built on it and filter characters
// before passing MSG_CHAR on.  A text wider than the field scrolls within it,
// so that the cursor is always in view; dp2, when given, points at an int
// that keeps the first character shown between messages, so that the text
// stays put while the cursor moves within the view.
#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

constexpr int FIRST_PRINTABLE = 32;
constexpr int LAST_PRINTABLE = 126;

char* field_text(DIALOG* d) { return static_cast<char*>(d->dp); }

int char_width(char ch) {
    const char one[2] = {ch, 0};
    return text_length(font, one);
}

// The cursor never stands beyond the end of the text, whatever the owner
// wrote into the buffer since the last message.
int clamp_cursor(DIALOG* d) {
    const int len = static_cast<int>(std::strlen(field_text(d)));
    if (d->d2 > len) d->d2 = len;
    if (d->d2 < 0) d->d2 = 0;
    return len;
}

// The cell at position k: its character, or the space after the text where
// the cursor stands at the end.
char cell(const char* text, int len, int k) { return k < len ? text[k] : ' '; }

// Width of the cells from `first` to `last`, both included.
int cells_width(const char* text, int len, int first, int last) {
    int w = 0;
    for (int k = first; k <= last; ++k) w += char_width(cell(text, len, k));
    return w;
}

// The first character shown.  The view moves only as far as it must: left
// when the cursor went before it, right when the cursor's cell would fall
// off its right edge, and back left when the rest of the text would leave
// room unused there (after a deletion).
int first_shown(DIALOG* d, int len) {
    const char* text = field_text(d);
    int* kept = static_cast<int*>(d->dp2);
    int first = kept ? std::clamp(*kept, 0, d->d2) : 0;
    while (first < d->d2 && cells_width(text, len, first, d->d2) > d->w) ++first;
    while (first > 0 && cells_width(text, len, first - 1, len) <= d->w) --first;
    if (kept) *kept = first;
    return first;
}

// Draws cell by cell, so that the cursor cell can be shown inverted.
int edit_draw(DIALOG* d, int len) {
    const char* text = field_text(d);
    const bool focused = d->flags & D_GOTFOCUS;
    const int fg = text_color(d->fg, d->bg), bg = slot_color(d->bg);
    int px = 0;
    for (int k = first_shown(d, len); k <= len; ++k) {
        const char ch[2] = {cell(text, len, k), 0};
        const int cw = text_length(font, ch);
        if (px + cw > d->w) break;
        const bool cursor = focused && k == d->d2;
        text_mode(cursor ? fg : bg);
        textout(screen, ch, d->x + px, d->y, cursor ? bg : fg);
        px += cw;
    }
    if (px < d->w) rectfill(screen, d->x + px, d->y, d->x + d->w - 1, d->y + text_height(font) - 1, bg);
    return D_O_K;
}

// Puts the cursor on the character under the pointer (after the text when
// the pointer is right of it).
int edit_click(DIALOG* d, int len) {
    const char* text = field_text(d);
    const int mx = input::mouse_x();
    int right = d->x;
    int k = first_shown(d, len);
    for (; k < len; ++k) {
        right += char_width(text[k]);
        if (right > mx) break;
    }
    d->d2 = k;
    redraw_object(d);
    return D_O_K;
}

void remove_at(char* text, int len, int pos) { std::memmove(text + pos, text + pos + 1, len - pos); }

// Applies one key to text and cursor; false when the field does not handle it.
bool edit_key(DIALOG* d, int len, int c) {
    char* text = field_text(d);
    const int scancode = c >> 8, ascii = c & 0xff;
    switch (scancode) {
    case KEY_LEFT: if (d->d2 > 0) --d->d2; return true;
    case KEY_RIGHT: if (d->d2 < len) ++d->d2; return true;
    case KEY_HOME: d->d2 = 0; return true;
    case KEY_END: d->d2 = len; return true;
    case KEY_DEL: if (d->d2 < len) remove_at(text, len, d->d2); return true;
    case KEY_BACKSPACE:
        if (d->d2 > 0) remove_at(text, len, --d->d2);
        return true;
    default: break;
    }
    if (ascii < FIRST_PRINTABLE || ascii > LAST_PRINTABLE) return false;
    // A full field swallows the key, so it does not fall through to shortcuts.
    if (len < d->d1) {
        std::memmove(text + d->d2 + 1, text + d->d2, len - d->d2 + 1);
        text[d->d2++] = static_cast<char>(ascii);
    }
    return true;
}

int edit_char(DIALOG* d, int len, int c) {
    if (!edit_key(d, len, c)) return D_O_K;
    redraw_object(d);
    return D_USED_CHAR;
}

}  // namespace

int d_edit_field_proc(int msg, DIALOG* d, int c) {
    if (!d->dp) return D_O_K;
    const int len = clamp_cursor(d);
    switch (msg) {
    case MSG_START: d->d2 = len; return D_O_K;
    case MSG_DRAW: return edit_draw(d, len);
    case MSG_CLICK: return edit_click(d, len);
    case MSG_WANTFOCUS:
    case MSG_LOSTFOCUS: return D_WANTFOCUS;  // keeps the focus until another object takes it
    case MSG_CHAR: return edit_char(d, len, c);
    default: return D_O_K;
    }
}

}  // namespace gui
