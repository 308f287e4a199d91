// The palette grid of the main screen: 256 cells of 8 x 8 pixels filled column
// by column, the marker around the current colour, and the two swatches above
// the grid (left button colour on the left, right button colour on the right).
#include <allegro.h>

#include <cstdio>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/palette.h"
#include "palette/palette_grid.h"
#include "palette/palette_draw.h"
#include "shell/main_screen.h"
#include "shell/status_line.h"

namespace {

constexpr int GRID_ROWS = 16;
// The swatches are laid out in sevenths of the grid's width.
constexpr int SWATCH_UNIT = GRID_SIZE / 7;
constexpr int SWATCH_TOP = GRID_Y - 22;
constexpr int SWATCH_BOTTOM = GRID_Y - 6;
constexpr int LEFT_SWATCH_X1 = GRID_X + SWATCH_UNIT;
constexpr int LEFT_SWATCH_X2 = GRID_X + 3 * SWATCH_UNIT;
constexpr int RIGHT_SWATCH_X1 = GRID_X + 4 * SWATCH_UNIT;
constexpr int RIGHT_SWATCH_X2 = GRID_X + 6 * SWATCH_UNIT;

const char HOVER_FORMAT[] = "Color : %3d             ";

// The entry whose number the status line last showed, or NO_COLOR.
int hovered_color = NO_COLOR;

int cell_x(int index) { return GRID_X + GRID_CELL * (index / GRID_ROWS); }
int cell_y(int index) { return GRID_Y + GRID_CELL * (index % GRID_ROWS); }

void draw_cells() {
    const int black = gui::slot_color(gui::SLOT_BLACK);
    const int last = GRID_CELL - 1;
    for (int i = 0; i < 256; ++i) {
        const int x = cell_x(i), y = cell_y(i);
        hline(screen, x, y, x + last, black);
        vline(screen, x, y + 1, y + last, black);
        rectfill(screen, x + 1, y + 1, x + last, y + last, i);
    }
    // Closing lines on the right and at the bottom.
    hline(screen, GRID_X, GRID_Y + GRID_SIZE, GRID_X + GRID_SIZE, black);
    vline(screen, GRID_X + GRID_SIZE, GRID_Y, GRID_Y + GRID_SIZE - 1, black);
}

void draw_swatch_outlines() {
    const int black = gui::slot_color(gui::SLOT_BLACK);
    rect(screen, LEFT_SWATCH_X1, SWATCH_TOP, LEFT_SWATCH_X2, SWATCH_BOTTOM, black);
    rect(screen, RIGHT_SWATCH_X1, SWATCH_TOP, RIGHT_SWATCH_X2, SWATCH_BOTTOM, black);
}

int grid_draw() {
    draw_cells();
    select_color(current_color);
    draw_swatch_outlines();
    fill_current_swatch();
    fill_second_swatch();
    return D_O_K;
}

// Shows the number of the entry under the pointer on the status line, once
// per entry the pointer moves onto.
int grid_idle() {
    const int entry = palette_grid_hit(input::mouse_x(), input::mouse_y());
    if (entry == NO_COLOR || entry == hovered_color) return D_O_K;
    char text[32];
    std::snprintf(text, sizeof text, HOVER_FORMAT, entry);
    HiddenPointer hidden;
    status_show(text);
    hovered_color = entry;
    return D_O_K;
}

int grid_lost_mouse() {
    HiddenPointer hidden;
    status_clear();
    hovered_color = NO_COLOR;
    return D_O_K;
}

// One pass of the click loop: true when it changed something on screen.
bool follow_pointer(DIALOG* d) {
    const int buttons = input::mouse_b();
    const int entry = palette_grid_hit(input::mouse_x(), input::mouse_y());
    gui::send_message(d, MSG_IDLE, 0);
    if (entry == NO_COLOR) return false;
    if (buttons & 1) {
        if (entry == current_color) return false;
        input::wait_retrace();
        HiddenPointer hidden;
        select_color(entry);
        fill_current_swatch();
        return true;
    }
    if ((buttons & 2) && entry != second_color) {
        input::wait_retrace();
        select_second_color(entry);
        return true;
    }
    return false;
}

// Dragging with a button held follows the pointer across the grid.
int grid_click(DIALOG* d) {
    while (input::mouse_b()) {
        if (!follow_pointer(d)) input::pause();
    }
    return D_O_K;
}

void copy_colors_into(DIALOG* d) {
    d->d1 = current_color;
    d->d2 = second_color;
}

int grid_message(int msg, DIALOG* d) {
    switch (msg) {
    case MSG_DRAW: return grid_draw();
    case MSG_CLICK: return grid_click(d);
    case MSG_IDLE: return grid_idle();
    case MSG_LOSTMOUSE: return grid_lost_mouse();
    default: return D_O_K;
    }
}

}  // namespace

int palette_grid_hit(int mx, int my) {
    const int dx = mx - GRID_X, dy = my - GRID_Y;
    if (dx < 0 || dx >= GRID_SIZE || dy < 0 || dy >= GRID_SIZE) return NO_COLOR;
    // The line at a cell's left edge belongs to the column on its left; the
    // line at its top edge to the cell itself.  Division truncates toward zero,
    // so dx = 0 still counts as column 0.
    return dy / GRID_CELL + ((dx - 1) / GRID_CELL) * GRID_ROWS;
}

void draw_grid_marker(int index, int slot) {
    if (index < 0 || index > 255) return;
    const int x = cell_x(index), y = cell_y(index);
    rect(screen, x, y, x + GRID_CELL, y + GRID_CELL, gui::slot_color(slot));
}

void fill_current_swatch() {
    rectfill(screen, LEFT_SWATCH_X1 + 1, SWATCH_TOP + 1, LEFT_SWATCH_X2 - 1, SWATCH_BOTTOM - 1,
             current_color);
}

void fill_second_swatch() {
    rectfill(screen, RIGHT_SWATCH_X1 + 1, SWATCH_TOP + 1, RIGHT_SWATCH_X2 - 1, SWATCH_BOTTOM - 1,
             second_color);
}

// The rest of the editor reads the two colours from the main screen's grid
// object, so that object follows every change at once.
void mirror_grid_colors() { copy_colors_into(&main_dialog[MAIN_PALETTE]); }

int palette_grid_proc(int msg, DIALOG* d, int c) {
    const int answer = grid_message(msg, d);
    copy_colors_into(d);
    return answer;
}
