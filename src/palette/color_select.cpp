// The ways the current colour changes: select_color, the second colour, the
// keypad keys.
#include "palette/palette_grid.h"

#include "gui/colors.h"
#include "model/palette.h"
#include "palette/palette_draw.h"

namespace {

constexpr int PALETTE_ENTRIES = 256;

bool valid_entry(int index) { return index >= 0 && index < PALETTE_ENTRIES; }

int step_current_color(int delta) {
    HiddenPointer hidden;
    select_color((current_color + delta + PALETTE_ENTRIES) % PALETTE_ENTRIES);
    fill_current_swatch();
    return D_USED_CHAR;
}

}  // namespace

void select_color(int index) {
    if (!valid_entry(index)) return;
    draw_grid_marker(current_color, gui::SLOT_BLACK);
    draw_grid_marker(index, gui::SLOT_WHITE);
    // The Palette panel's sliders follow through the model's notification.
    set_current_color(index);
    mirror_grid_colors();
}

void select_second_color(int index) {
    if (!valid_entry(index)) return;
    second_color = index;
    mirror_grid_colors();
    HiddenPointer hidden;
    fill_second_swatch();
}

int next_color_key() { return step_current_color(+1); }

int previous_color_key() { return step_current_color(-1); }
