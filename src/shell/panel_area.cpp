// The panel area: shows the dialog that a radio list chooses, and runs it for
// as long as the pointer stays over the area.  The main screen uses it for its
// seven panels; the Disk Op panel uses it again for its option sub-panels.
#include "gui/dialog.h"
#include "gui/input.h"
#include "shell/main_screen.h"

namespace {

DIALOG* panel_list = nullptr;

DIALOG* chosen_dialog(DIALOG* d) {
    auto* list = static_cast<DIALOG*>(d->dp);
    auto** table = static_cast<DIALOG**>(d->dp2);
    if (!list || !table) return nullptr;
    return table[list->d1];
}

void run_panel(DIALOG* d, DIALOG* panel) {
    gui::run_dialog_in_area(panel, -1, d->x, d->y, d->x + d->w - 1, d->y + d->h - 1);
}

bool pointer_strictly_inside(const DIALOG* d) {
    const int mx = input::mouse_x(), my = input::mouse_y();
    return d->x < mx && mx < d->x + d->w && d->y < my && my < d->y + d->h;
}

}  // namespace

void set_panel_list(DIALOG* list) { panel_list = list; }

int current_panel() { return panel_list ? panel_list->d1 : PANEL_TOOLS; }

int panel_area_proc(int msg, DIALOG* d, int c) {
    DIALOG* panel = chosen_dialog(d);
    if (!panel) return D_O_K;
    switch (msg) {
    case MSG_START:
    case MSG_DRAW:
        gui::dialog_broadcast(panel, msg, 0);
        break;
    case MSG_GOTMOUSE:
        run_panel(d, panel);
        break;
    case MSG_IDLE:
        // Panel objects keep being served while the pointer is elsewhere.
        gui::dialog_broadcast(panel, MSG_IDLE, 0);
        if (pointer_strictly_inside(d)) run_panel(d, panel);
        break;
    default:
        break;
    }
    return D_O_K;
}
