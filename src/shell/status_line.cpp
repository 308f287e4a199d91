// The status line shares its place with the name field's "Sprite:" label: a
// status text covers the label, and clearing the line brings the label back.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/text.h"
#include "gui/window.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"

namespace {

constexpr int STATUS_X = NAME_LABEL_X, STATUS_Y = NAME_LABEL_Y;  // the line starts at the label
constexpr int STATUS_RIGHT = 260, STATUS_BOTTOM = 306;

struct StatusLine {
    char text[128];
    DIALOG* name_field;  // redrawn when the line is cleared
};
StatusLine status_line = {"", nullptr};

}  // namespace

void status_set_name_field(DIALOG* name_field) { status_line.name_field = name_field; }

// Long operations write their progress here and go on working without a
// pause, so the line is shown at once rather than at the next wait.
void status_show(const char* text) {
    std::snprintf(status_line.text, sizeof status_line.text, "%s", text);
    status_redraw();
}

// The text stays within the line, and what it does not cover of the line is
// cleared: a text shorter than the one before it, or than the name field
// under it, must not leave pieces of either beside it (they read as part of
// the text), nor a long name run over the Fill button.  Nothing is drawn
// twice, so the line does not flicker when it follows the pointer.
void status_redraw() {
    if (!status_line.text[0]) return;
    const int blue = gui::slot_color(gui::SLOT_BLUE);
    int left, top, right, bottom;
    get_clip_rect(screen, &left, &top, &right, &bottom);
    set_clip_rect(screen, STATUS_X, STATUS_Y, STATUS_RIGHT, STATUS_BOTTOM);
    gui::text_mode(blue);
    gui::textout(screen, status_line.text, STATUS_X, STATUS_Y, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLUE));
    const int end = STATUS_X + (font ? text_length(font, status_line.text) : 0);
    const int below = STATUS_Y + (font ? text_height(font) : 0);
    if (end <= STATUS_RIGHT) rectfill(screen, end, STATUS_Y, STATUS_RIGHT, STATUS_BOTTOM, blue);
    if (below <= STATUS_BOTTOM) rectfill(screen, STATUS_X, below, std::min(end, STATUS_RIGHT + 1) - 1, STATUS_BOTTOM, blue);
    set_clip_rect(screen, left, top, right, bottom);
    window::present();
}

void status_clear() {
    status_line.text[0] = 0;
    rectfill(screen, STATUS_X, STATUS_Y, STATUS_RIGHT, STATUS_BOTTOM, gui::slot_color(gui::SLOT_BLUE));
    if (status_line.name_field) gui::send_message(status_line.name_field, MSG_DRAW, 0);
}

const char* status_text() { return status_line.text; }

bool status_fits(const char* text) { return !font || text_length(font, text) <= STATUS_RIGHT - STATUS_X; }
