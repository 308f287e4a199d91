// The two widgets only message boxes use: the doubly bevelled grey box and its
// text lines.  They draw in fixed grey slots; the box's fg and bg hold palette
// indices that nothing reads.
#include <cstring>

#include "gui/colors.h"
#include "gui/text.h"
#include "gui/widgets.h"

namespace gui {
namespace {

// The text that turns a line into the engraved separator.
constexpr const char* SEPARATOR = "_";

void draw_alert_frame(const DIALOG* d) {
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    const int white = slot_color(SLOT_WHITE), dark = slot_color(SLOT_DARK_GREY), grey = slot_color(SLOT_GREY);
    // Outer raised bevel.
    hline(screen, x, y, x + w - 1, white);
    vline(screen, x, y + 1, y + h - 1, white);
    hline(screen, x, y + h, x + w, dark);
    vline(screen, x + w, y, y + h - 1, dark);
    rect(screen, x + 1, y + 1, x + w - 1, y + h - 1, grey);
    // Inner sunken bevel.
    hline(screen, x + 2, y + 2, x + w - 3, dark);
    vline(screen, x + 2, y + 3, y + h - 3, dark);
    hline(screen, x + 2, y + h - 2, x + w - 2, white);
    vline(screen, x + w - 2, y + 2, y + h - 3, white);
    rectfill(screen, x + 3, y + 3, x + w - 3, y + h - 3, grey);
}

// White text over a dark shadow one pixel below, centred on x; or, for the
// separator, an engraved line across the object.
void draw_alert_line(const DIALOG* d) {
    const char* text = d->dp ? static_cast<const char*>(d->dp) : "";
    text_mode(-1);
    if (std::strcmp(text, SEPARATOR) != 0) {
        draw_hotkey_text(screen, text, d->x, d->y + 1, slot_color(SLOT_DARK_GREY), true);
        draw_hotkey_text(screen, text, d->x, d->y, text_color(SLOT_WHITE, SLOT_GREY), true);
        return;
    }
    hline(screen, d->x + 4, d->y, d->x + d->w - 4, slot_color(SLOT_DARK_GREY));
    hline(screen, d->x + 5, d->y + 1, d->x + d->w - 5, slot_color(SLOT_WHITE));
}

}  // namespace

int d_alert_frame_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_alert_frame(d);
    return D_O_K;
}

int d_alert_line_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) draw_alert_line(d);
    return D_O_K;
}

}  // namespace gui
