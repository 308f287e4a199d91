// The About panel: the program's name and version, the window's scale,
// thanks, and its picture.
#include "panels/about_panel.h"
#include "core/version.h"
#include "edit/history_actions.h"

#include "gui/colors.h"
#include "gui/dialog_table.h"
#include "gui/widgets.h"

#include "panels/panel_keys.h"
#include "shell/resources.h"
#include "shell/window_scale.h"

namespace {
char title_line[] = "Pelkin " PELKIN_VERSION " - sprite editor";
char thanks_line[] = "Thanks to:";
char name_line1[] = "Shawn Hargreaves (Allegro)";
char name_line2[] = "DJ Delorie (DJGPP)";
char everyone_line1[] = "And everyone else who has";
char everyone_line2[] = "contributed to DJGPP or Allegro";
char scale_line[40];

// The window's scale and where it came from, under the program's name.
int scale_label_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) describe_scale(window_scale_choice, scale_line, sizeof scale_line);
    return gui::d_label_proc(msg, d, c);
}
}  // namespace

int about_logo_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_DRAW) return D_O_K;
    const int x = d->x, y = d->y, w = d->w, h = d->h;
    gui::d_sunken_outline_proc(MSG_DRAW, d, c);
    const int black = gui::slot_color(gui::SLOT_BLACK);
    hline(screen, x + 1, y + h - 1, x + w - 1, black);
    vline(screen, x + w - 1, y + 1, y + h - 1, black);
    gui::draw_picture(RES_ABOUT_PICTURE, x + 1, y + 1);
    return D_O_K;
}

DIALOG about_panel_dialog[] = {
    OBJ(gui::d_panel_proc, 108, 321, 397, 158, 0, 6, 0, 0, 0, nullptr),
    OBJ(gui::d_sunken_outline_proc, 222, 336, 266, 130, 0, 6, 0, 0, 0, nullptr),
    OBJ(gui::d_label_proc, 233, 346, 0, 0, 3, 6, 0, 2, 0, title_line),
    OBJ(scale_label_proc, 233, 359, 0, 0, 3, 6, 0, 2, 0, scale_line),
    OBJ(gui::d_label_proc, 233, 373, 0, 0, 3, 6, 0, 2, 0, thanks_line),
    OBJ(gui::d_label_proc, 250, 391, 0, 0, 3, 6, 0, 2, 0, name_line1),
    OBJ(gui::d_label_proc, 250, 407, 0, 0, 3, 6, 0, 2, 0, name_line2),
    OBJ(gui::d_label_proc, 233, 428, 0, 0, 3, 6, 0, 2, 0, everyone_line1),
    OBJ(gui::d_label_proc, 233, 444, 0, 0, 3, 6, 0, 2, 0, everyone_line2),
    OBJ(about_logo_proc, 123, 336, 83, 130, 0, 6, 0, 0, 0, nullptr),
    PANEL_KEYBOARD_OBJECTS,
    DIALOG_END,
};
