#include "model/palette.h"

#include <algorithm>

#include "model/model_events.h"
#include "model/palette_steps.h"

PALETTE edit_palette;
int current_color = 255;
int second_color = 0;

void set_edit_palette(const RGB* colors) {
    std::copy(colors, colors + PAL_SIZE, edit_palette);
    notify(&ModelEvents::palette_replaced);
    // Inside a change, its end tells it once for all it did.
    if (!palette_change_open()) notify(&ModelEvents::palette_settled);
}

void set_current_color(int index) {
    if (index < 0 || index >= PAL_SIZE) return;
    current_color = index;
    notify(&ModelEvents::current_color_changed);
}
