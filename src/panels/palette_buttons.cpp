// Swap, Copy and Spread: grey text buttons captioned in the message-box font.
// A click presses the button, and once every mouse button is up the user picks
// the second entry; the operation then runs from the current colour to it and
// is shown at once.
#include <allegro.h>

#include "gui/display.h"
#include "gui/input.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "model/palette_steps.h"
#include "model/ramp_steps.h"
#include "model/unsaved_changes.h"
#include "palette/palette_grid.h"
#include "palette/palette_draw.h"
#include "palette/palette_ops.h"
#include "panels/palette_panel.h"
#include "shell/resources.h"

namespace {

using Operation = void (*)(int source, int target);

// Draws the toolkit's text button with the caption in the message-box font,
// then puts the interface font back.
void draw_in_message_font(DIALOG* d) {
    FONT* interface_font = font;
    if (FONT* message_font = res_font(RES_FONT_MESSAGE)) font = message_font;
    gui::d_bevel_button_proc(MSG_DRAW, d, 0);
    font = interface_font;
}

int button_draw(DIALOG* d) {
    d->flags &= ~D_SELECTED;
    draw_in_message_font(d);
    return D_O_K;
}

int button_click(DIALOG* d, Operation operation) {
    d->flags |= D_SELECTED;
    {
        HiddenPointer hidden;
        draw_in_message_font(d);
    }
    // The picking starts wherever the button was released.
    while (input::mouse_b()) input::pause();
    {
        HiddenPointer hidden;
        button_draw(d);
    }
    const int target = pick_color();
    if (target != NO_COLOR) operation(current_color, target);
    return D_O_K;
}

// The buttons take no focus and no keys: they act through the mouse only.
int palette_button(int msg, DIALOG* d, Operation operation) {
    switch (msg) {
    case MSG_DRAW: return button_draw(d);
    case MSG_CLICK: return button_click(d, operation);
    default: return D_O_K;
    }
}

}  // namespace

// Each operation is one step of the history.
void palette_copy(int source, int target) {
    PaletteChange change;
    copy_entry(edit_palette, source, target);
    note_palette_changed();
    input::wait_retrace();
    display::set_color(target, edit_palette[target]);
}

// The current colour's entry has just changed under the sliders, so they are
// reloaded at once: otherwise they would show the colour as it was, and the
// next nudge of one slider would write that old colour's other two components
// back over the swapped entry.
void palette_swap(int source, int target) {
    PaletteChange change;
    swap_entries(edit_palette, source, target);
    note_palette_changed();
    input::wait_retrace();
    display::set_color(target, edit_palette[target]);
    display::set_color(source, edit_palette[source]);
    if (source != current_color && target != current_color) return;
    load_color_sliders();
    HiddenPointer hidden;
    redraw_color_controls();
}

// Spread makes the ramp of the entries it spread over, in the same step as
// the colours, so that one undo takes both back.
void palette_spread(int source, int target) {
    RampedPaletteChange change;
    spread_colors(edit_palette, source, target);
    add_spread_ramp(ramps, source, target);
    note_palette_changed();
    display::set_palette(edit_palette);
}

int palette_copy_proc(int msg, DIALOG* d, int c) { return palette_button(msg, d, palette_copy); }
int palette_swap_proc(int msg, DIALOG* d, int c) { return palette_button(msg, d, palette_swap); }
int palette_spread_proc(int msg, DIALOG* d, int c) { return palette_button(msg, d, palette_spread); }
