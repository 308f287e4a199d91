// The block selection made by holding Left Shift on the canvas: the corner
// where Shift went down and the cell under the pointer span the selection
// until Shift is released.  A Shift that types a capital into the name field
// is no selection: a key typed while it is held gives the selection back as it
// was.
#include <algorithm>

#include "edit/canvas_parts.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/sprite.h"

namespace {

// Both cells on the sprite: the rectangle they span; otherwise the whole sprite.
Selection from_cells(const Cell& a, const Cell& b) {
    if (!a.on_sprite || !b.on_sprite) return whole_sprite();
    return Selection{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Replaces the selection; the canvas wipes the outline of the one it replaces
// when it hears of the change.
void replace_selection(const Selection& next, const Cell* readout) {
    input::wait_retrace();
    set_selection(next);
    if (!readout) return;
    gui::PointerHidden hidden;
    show_readout(*readout);
}

// The pointer came back onto the sprite: no outline is showing (the selection
// was the whole sprite while it was away), so there is no retrace to wait for
// before the canvas draws the new one.
void select_again(const Cell& c, const Cell& start) {
    {
        gui::PointerHidden hidden;
        show_readout(c);
    }
    set_selection(from_cells(c, start));
}

// False when a key was typed while Shift was held.
bool follow_pointer(const Cell& start, Cell& seen) {
    while (input::key_down(KEY_LSHIFT)) {
        if (input::keypressed()) return false;
        const Cell c = cell_under_pointer();
        if (same_cell(c, seen)) {
            input::pause();
            continue;
        }
        if (seen.on_sprite) replace_selection(from_cells(c, start), c.on_sprite ? &c : nullptr);
        else if (c.on_sprite) select_again(c, start);
        seen = c;
        last_cell = c;
    }
    return true;
}

}  // namespace

bool select_drag() {
    const Cell start = cell_under_pointer();
    if (!start.on_sprite) return true;
    const Selection before = edited_sprite().selection();
    replace_selection(Selection{start.x, start.y, start.x, start.y}, nullptr);
    Cell seen = start;
    const bool selecting = follow_pointer(start, seen);
    // The redraws covered parts of a brush preview; the canvas puts it back.
    brush_overlay_shown = false;
    if (!selecting) {
        // The typed key stays in the keyboard buffer for the name field.
        replace_selection(before, nullptr);
        return false;
    }
    // Shift went up where it went down: the user wants everything back.
    if (same_cell(seen, start)) replace_selection(whole_sprite(), nullptr);
    else edited_sprite().set_selection(from_cells(start, seen));
    return true;
}
