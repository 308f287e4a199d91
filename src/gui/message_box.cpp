// The message box: one eight-object dialog, laid out afresh for every box from
// the current font, centred on the screen and run as a pop-up over a saved copy
// of what it covers.
#include <algorithm>
#include <cstring>
#include <string>

#include "gui/assets.h"
#include "gui/box_colors.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/dialog_table.h"
#include "gui/display.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

// The reason line comes last, so that the buttons keep their numbers.
enum BoxObject {
    BOX_FRAME = 0, BOX_LINE1 = 1, BOX_LINE2 = 2, BOX_LINE3 = 3, BOX_BUTTON1 = 4, BOX_BUTTON3 = 6, BOX_REASON = 7
};
constexpr int LINE_COUNT = 3;
constexpr int BUTTON_COUNT = 3;
// Text lines beyond this many characters are not drawn (gui/text.h).
constexpr size_t LONGEST_LINE = 159;
constexpr char ELISION[] = "...";

char empty_text[] = "";

int box_button_proc(int msg, DIALOG* d, int c);

DIALOG box_dialog[] = {
    OBJ(d_alert_frame_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),
    OBJ(d_alert_line_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),
    OBJ(d_alert_line_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),
    OBJ(d_alert_line_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),
    OBJ(box_button_proc, 0, 0, 0, 0, 0, 0, D_EXIT, 0, 0, nullptr),
    OBJ(box_button_proc, 0, 0, 0, 0, 0, 0, D_EXIT, 0, 0, nullptr),
    OBJ(box_button_proc, 0, 0, 0, 0, 0, 0, D_EXIT, 0, 0, nullptr),
    OBJ(d_alert_line_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr),
    DIALOG_END,
};

void* text_ptr(const char* s) { return const_cast<char*>(s); }

// Whether a shown button lies on that side of d (-1 left, +1 right).
bool button_beside(const DIALOG* d, int side) {
    for (int i = BOX_BUTTON1; i <= BOX_BUTTON3; ++i) {
        const DIALOG& other = box_dialog[i];
        if (&other == d || (other.flags & D_HIDDEN)) continue;
        if (side * (other.x - d->x) > 0) return true;
    }
    return false;
}

// The buttons stand in one row, and the arrows and Tab move the focus along
// it but stop at its ends instead of coming round to the other end: the same
// keys then give the same answer whichever button the focus started on
// ("Right, Enter" is "No" in a question that starts on "Yes" and in one that
// starts on "No").
bool stays_at_the_end(const DIALOG* d, int scancode) {
    switch (scancode) {
    case KEY_UP:
    case KEY_DOWN: return true;
    case KEY_LEFT: return !button_beside(d, -1);
    case KEY_RIGHT:
    case KEY_TAB: return !button_beside(d, +1);
    default: return false;
    }
}

int box_button_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_CHAR && stays_at_the_end(d, c >> 8)) return D_USED_CHAR;
    return d_bevel_button_proc(msg, d, c);
}

// Sets the line texts; answers the width of the widest given line.
int set_lines(const char* const lines[LINE_COUNT]) {
    int widest = 0;
    for (int i = 0; i < LINE_COUNT; ++i) {
        DIALOG& d = box_dialog[BOX_LINE1 + i];
        d.dp = empty_text;
        if (!lines[i]) continue;
        d.dp = text_ptr(lines[i]);
        widest = std::max(widest, text_length(font, lines[i]));
    }
    return widest;
}

struct ShownButtons {
    int index[BUTTON_COUNT];  // dialog indices, in order
    int count = 0;
    int widest = 0;           // widest caption
};

ShownButtons set_buttons(const char* const captions[BUTTON_COUNT], const int keys[BUTTON_COUNT]) {
    ShownButtons shown;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        DIALOG& d = box_dialog[BOX_BUTTON1 + i];
        d.dp = empty_text;
        d.flags &= ~D_SELECTED;
        if (!captions[i]) {
            d.flags |= D_HIDDEN;
            d.key = 0;
            continue;
        }
        d.flags &= ~D_HIDDEN;
        d.key = keys[i];
        d.dp = text_ptr(captions[i]);
        shown.widest = std::max(shown.widest, hotkey_text_length(captions[i]));
        shown.index[shown.count++] = BOX_BUTTON1 + i;
    }
    return shown;
}

void place_line(DIALOG& line, int X, int Y, int W, int ah, int row) {
    line.x = X + W / 2;  // the lines draw centred on x
    line.y = Y + row * ah;
    line.w = 0;
    line.h = ah;
}

// Every field of the geometry is written, so nothing of an earlier box (a
// separator's width, say) can widen the box that centring sees.  A box with
// a reason has it on the row under line 3, and everything below one row lower.
void place(int X, int Y, int W, int aw, int ah, const ShownButtons& shown, int bw, bool reason) {
    DIALOG* d = box_dialog;
    const int extra = reason ? 1 : 0;
    d[BOX_FRAME].x = X;
    d[BOX_FRAME].y = Y;
    d[BOX_FRAME].w = W;
    d[BOX_FRAME].h = (8 + extra) * ah;
    for (int i = 0; i < LINE_COUNT; ++i) place_line(d[BOX_LINE1 + i], X, Y, W, ah, i + 1);
    place_line(d[BOX_REASON], X, Y, W, ah, LINE_COUNT + 1);
    for (int i = BOX_BUTTON1; i <= BOX_BUTTON3; ++i) {
        d[i].x = X + W / 2 - bw / 2;
        d[i].y = Y + (5 + extra) * ah;
        d[i].w = bw;
        d[i].h = 2 * ah;
    }
    if (shown.count == 3) {
        d[shown.index[0]].x = X + W / 2 - (3 * bw) / 2 - aw;
        d[shown.index[2]].x = X + W / 2 + bw / 2 + aw;
    } else if (shown.count == 2) {
        d[shown.index[0]].x = X + W / 2 - bw - aw;
        d[shown.index[1]].x = X + W / 2 + aw;
    }
    DIALOG& line2 = d[BOX_LINE2];
    if (line2.dp && std::strcmp(static_cast<const char*>(line2.dp), "_") == 0) {
        line2.x = X;
        line2.w = W;
        line2.y = Y + 2 * ah + ah / 2 - 1;
    }
}

void wait_for_buttons_up() {
    while (input::mouse_b()) input::pause();
}

// The palette stays black at start-up until the main screen fades in, so a
// box shown before that (a bad datafile named on the command line) would be
// black on black.  Such a box brings up the palette the first drawing fades
// in to.
void light_up_a_dark_screen() {
    const RGB* shown = display::shown_palette();
    for (int i = 0; i < PAL_SIZE; ++i)
        if (shown[i].r || shown[i].g || shown[i].b) return;
    if (const auto palette = toolkit_assets().faded_in_palette) display::set_palette(palette());
}

// `keep` characters of `whole`, its beginning and its end around "...".
std::string middle_cut(const std::string& whole, size_t keep) {
    const size_t tail = keep / 2;
    return whole.substr(0, keep - tail) + ELISION + whole.substr(whole.size() - tail);
}

// The reason as its line shows it: cut in the middle when it is wider than
// `room` pixels in the current font, and "&" doubled, for lines draw hot-key
// marks.
std::string reason_line(const std::string& whole, int room) {
    const auto fits = [room](const std::string& s) {
        return s.size() <= LONGEST_LINE && text_length(font, s.c_str()) <= room;
    };
    std::string shown = whole;
    if (!fits(whole)) {
        size_t keep = std::min(whole.size(), LONGEST_LINE - (sizeof ELISION - 1));
        do shown = middle_cut(whole, keep);
        while (!fits(shown) && keep-- > 0);
    }
    std::string escaped;
    for (char c : shown) escaped += c == '&' ? std::string("&&") : std::string(1, c);
    return escaped;
}

// The box of every kind: three lines, an optional reason line, up to three
// buttons.
int run_box(const char* const lines[LINE_COUNT], const char* reason, const char* const captions[BUTTON_COUNT],
            const int keys[BUTTON_COUNT], int focus_button) {
    const int aw = text_length(font, " ");
    const int ah = text_height(font);
    const bool has_reason = reason && *reason;
    // The box, its dark right edge included, is never wider than the
    // screen: the reason gives way.
    const std::string reason_text = has_reason ? reason_line(reason, screen->w - 1 - 4 * aw) : std::string();
    box_dialog[BOX_REASON].dp = has_reason ? text_ptr(reason_text.c_str()) : empty_text;

    int m = std::max(set_lines(lines), hotkey_text_length(reason_text.c_str()));
    const ShownButtons shown = set_buttons(captions, keys);
    const int bw = shown.widest + 3 * aw;
    if (bw * shown.count > m) m = bw * shown.count;
    place(box_dialog[BOX_FRAME].x, box_dialog[BOX_FRAME].y, m + 4 * aw, aw, ah, shown, bw, has_reason);

    centre_dialog_on_screen(box_dialog);
    light_up_a_dark_screen();
    const BoxColors readable;  // gives back what it borrowed when the box closes
    set_dialog_colors(box_dialog, slot_color(SLOT_WHITE), slot_color(SLOT_GREY));
    input::clear_keybuf();
    // The key that led here (the Esc before the quit question, the Esc that
    // closed an error box) may still be held, and its repeats must not
    // answer this box.
    input::ignore_held_keys();
    wait_for_buttons_up();

    // The focus starts on the button asked for, else on the first shown; a
    // hidden object must never hold it, or Enter would answer for a button
    // the user cannot see.
    int focus = shown.count > 0 ? shown.index[0] : -1;
    const int asked = BOX_BUTTON1 + focus_button - 1;
    if (asked >= BOX_BUTTON1 && asked <= BOX_BUTTON3 && !(box_dialog[asked].flags & D_HIDDEN)) focus = asked;
    const int r = run_popup(box_dialog, focus);
    box_dialog[BOX_REASON].dp = empty_text;  // the text it pointed to is gone
    // The key that answered may still be held: its repeats must not go on to
    // what lies beneath (an Esc held at an error box, to the quit question).
    input::ignore_held_keys();
    if (r == BOX_BUTTON1) return 1;
    if (r == BOX_BUTTON1 + 1) return 2;
    return 3;
}

}  // namespace

int message_box3(const char* line1, const char* line2, const char* line3, const char* button1,
                 const char* button2, const char* button3, int key1, int key2, int key3, int focus_button) {
    const char* const lines[LINE_COUNT] = {line1, line2, line3};
    const char* const captions[BUTTON_COUNT] = {button1, button2, button3};
    const int keys[BUTTON_COUNT] = {key1, key2, key3};
    return run_box(lines, nullptr, captions, keys, focus_button);
}

int message_box(const char* line1, const char* line2, const char* line3, const char* button1,
                const char* button2, int key1, int key2) {
    const int r = message_box3(line1, line2, line3, button1, button2, nullptr, key1, key2, 0);
    return r == 3 ? 2 : r;
}

int message_box_with_reason(const char* line1, const char* line2, const char* line3, const char* reason,
                            const char* button1, const char* button2) {
    const char* const lines[LINE_COUNT] = {line1, line2, line3};
    const char* const captions[BUTTON_COUNT] = {button1, button2, nullptr};
    const int keys[BUTTON_COUNT] = {0, 0, 0};
    const int r = run_box(lines, reason, captions, keys, 1);
    return r == 3 ? 2 : r;
}

}  // namespace gui
