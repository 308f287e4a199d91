// F2: the grid on and off.  Switching off keeps the grid colour in the low
// byte of grid_value (it colours the border meanwhile), so switching on again
// brings the same colour back.
#include "edit/canvas.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "panels/prefs_panel.h"
#include "shell/settings.h"

namespace {

// The row that names a grid colour: the two interface colours have rows of
// their own, any other colour is a custom one.
int row_of(int color) {
    if (color == gui::slot_color(gui::SLOT_BLACK)) return GRID_ROW_BLACK;
    if (color == gui::slot_color(gui::SLOT_GREY)) return GRID_ROW_GRAY;
    return GRID_ROW_CUSTOM;
}

}  // namespace

int grid_toggle() {
    if (settings.grid_value < NO_GRID) {
        settings.grid_value += NO_GRID;
        settings.grid_row = GRID_ROW_NO_GRID;
    } else {
        // The low byte rather than a subtraction: a value some other program
        // stored beyond 511 still turns the grid on.
        settings.grid_value &= GRID_COLOR_MASK;
        settings.grid_row = row_of(settings.grid_value);
    }
    if (DIALOG* canvas = canvas_object()) {
        input::wait_retrace();
        gui::redraw_object(canvas);
    }
    prefs_grid_list_changed();
    return D_USED_CHAR;
}
