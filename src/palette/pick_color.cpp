// Colour picking: a modal step in which the user points at a grid cell or a
// sprite pixel and clicks.  The status line shows the value under the pointer
// all the while; Esc cancels, before the button goes down or while it is held.
#include <allegro.h>

#include <cstdio>

#include "edit/canvas.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "palette/palette_grid.h"
#include "palette/palette_draw.h"
#include "shell/resources.h"
#include "shell/status_line.h"

namespace {

// Neither a palette entry nor NO_COLOR, so the first look always shows.
constexpr int NOTHING_SHOWN = 257;

const char COLOR_FORMAT[] = "Color : %3d             ";
const char NO_COLOR_TEXT[] = "Color : ---             ";

// The grid entry under the pointer, else the sprite pixel under it, else none.
int color_under_pointer() {
    const int entry = palette_grid_hit(input::mouse_x(), input::mouse_y());
    if (entry != NO_COLOR) return entry;
    if (!edited_sprite().work_bitmap()) return NO_COLOR;
    const Cell cell = cell_under_pointer();
    if (!cell.on_sprite) return NO_COLOR;
    return getpixel(edited_sprite().work_bitmap(), cell.x, cell.y);
}

void show_value(int value) {
    char text[32];
    if (value == NO_COLOR) std::snprintf(text, sizeof text, "%s", NO_COLOR_TEXT);
    else std::snprintf(text, sizeof text, COLOR_FORMAT, value);
    HiddenPointer hidden;
    status_show(text);
}

// Shows the value under the pointer when it differs from the one shown last.
void track_pointer(int& shown) {
    const int value = color_under_pointer();
    if (value == shown) return;
    show_value(value);
    shown = value;
}

void clear_status() {
    HiddenPointer hidden;
    status_clear();
}

int cancel_picking() {
    use_pointer_picture(RES_POINTER_NORMAL);
    input::wait_retrace();
    clear_status();
    input::clear_keybuf();
    return NO_COLOR;
}

}  // namespace

void use_pointer_picture(int index) {
    if (input::scripted()) return;
    if (BITMAP* picture = res_bitmap(index)) input::set_pointer_picture(picture);
}

int pick_color(int* ended_by) {
    use_pointer_picture(RES_POINTER_PICK);
    int shown = NOTHING_SHOWN;
    while (!input::mouse_b()) {
        track_pointer(shown);
        // A closed runner (the window's close button) cancels like Esc does,
        // so the editor can always reach its quit question.
        if (input::key_down(KEY_ESC) || !gui::gui_running) return cancel_picking();
        input::pause();
    }
    const int ending = (input::mouse_b() & 1) ? 1 : 2;
    // Esc with the button down cancels too, once the button is up: the click
    // must not reach whatever lies under the pointer, and the Esc, taken out
    // of the keyboard buffer, must not go on to ask whether to quit.
    bool cancelled = false;
    while (input::mouse_b()) {
        track_pointer(shown);
        cancelled = cancelled || input::key_down(KEY_ESC);
        input::pause();
    }
    if (cancelled) return cancel_picking();
    use_pointer_picture(RES_POINTER_NORMAL);
    const int value = color_under_pointer();
    clear_status();
    if (ended_by) *ended_by = ending;
    return value;
}

void pick_button_action(DIALOG* d, int buttons) {
    int ended_by = 1;
    const int value = pick_color(&ended_by);
    if (value == NO_COLOR) return;
    if (ended_by == 1) {
        if (value == current_color) return;
        input::wait_retrace();
        HiddenPointer hidden;
        select_color(value);
        fill_current_swatch();
    } else if (value != second_color) {
        input::wait_retrace();
        select_second_color(value);
    }
}
