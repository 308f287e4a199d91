#include "app/wiring.h"

#include "edit/bank_list.h"
#include "edit/canvas.h"
#include "edit/history_actions.h"
#include "edit/onion_skin.h"
#include "edit/tools.h"
#include "gui/assets.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/input.h"
#include "model/animation_names.h"
#include "model/history.h"
#include "model/model_events.h"
#include "model/palette.h"
#include "palette/color_match.h"
#include "panels/anim_edits.h"
#include "panels/anim_run.h"
#include "panels/misc_panel.h"
#include "panels/palette_panel.h"
#include "panels/ramp_popup.h"
#include "model/sprite.h"
#include "shell/resources.h"
#include "shell/status_line.h"

namespace {

FONT* message_font() { return res_font(RES_FONT_MESSAGE); }
FONT* interface_font() { return res_font(font_index); }
const RGB* edited_palette() { return edit_palette; }

// ---- what the model's changes redraw ----------------------------------------------

// The onion skin shows the pictures of the entries around the current one:
// any change of the bank's entries may change it, and the canvas's next idle
// turn looks (edit/onion_skin.h).
void entry_stored(SPRITE_ENTRY* entry) {
    onion_skin_stale();
    gui::PointerHidden hidden;
    anim_entry_stored(entry);
}

void entry_changed(int index) {
    onion_skin_stale();
    bank_list_entry_changed(index);
}

void entry_removing(SPRITE_ENTRY* entry) {
    onion_skin_stale();
    anim_entry_removed(entry);
}

void bank_cleared() {
    onion_skin_stale();
    anim_bank_cleared();
}

void bank_rearranged() {
    onion_skin_stale();
    bank_list_rearranged();
}

// The image moves and may shrink; "Square bitmap", the size sliders and the
// size display follow.
void sprite_size_changed(int width, int height) {
    input::wait_retrace();
    gui::PointerHidden hidden;
    redraw_whole_canvas();
    misc_size_changed(width, height);
}

// The image moves and may shrink; the Misc panel that asked for the new size
// shows it already.
void sprite_resized(int, int) {
    gui::PointerHidden hidden;
    redraw_whole_canvas();
}

// Clearing the status line redraws the name field; a name typed there is
// on the screen already, with the status line left as it was.
void name_changed() {
    if (name_typed_in_field()) return;
    gui::PointerHidden hidden;
    status_clear();
}

// Every redraw of the image covers the brush preview; the canvas puts it back
// when the pointer next moves over it.
void brush_preview_covered() { brush_overlay_shown = false; }

// A change of size moves the canvas image and brings the Misc panel's size
// controls along.
void history_moved(int changed) {
    const EditedSprite& s = edited_sprite();
    if (changed & HISTORY_SIZE) sprite_size_changed(s.sprite_w(), s.sprite_h());
    else redraw_canvas();
    if (changed & HISTORY_NAME) name_changed();
    brush_preview_covered();
}

// The spare preview shows the sprite that was edited, the name field and the
// canvas the one that now is.
void sprites_exchanged() {
    {
        gui::PointerHidden hidden;
        redraw_preview(1);
        status_clear();
    }
    const EditedSprite& s = edited_sprite();
    sprite_size_changed(s.sprite_w(), s.sprite_h());
    brush_preview_covered();
}

// The Palette panel's sliders show the current colour's new components at
// once when the panel is on show (an undo of a slider's drag), else when it
// is next drawn.
void palette_replaced() {
    display::set_palette(edit_palette);
    load_color_sliders();
    gui::PointerHidden hidden;
    redraw_color_controls();
}

void current_color_changed() {
    load_color_sliders();
    redraw_color_controls();
}

}  // namespace

void connect_toolkit() {
    gui::ToolkitAssets assets;
    assets.picture = res_bitmap;
    assets.message_font = message_font;
    assets.interface_font = interface_font;
    assets.faded_in_palette = edited_palette;
    assets.pictures = gui::ToolkitPictures{RES_CHECK_ON, RES_CHECK_ON_PRESSED, RES_CHECK_OFF,
                                            RES_CHECK_OFF_PRESSED, RES_RADIO_OFF, RES_RADIO_ON,
                                            RES_RADIO_PRESSED};
    gui::set_toolkit_assets(assets);
}

void connect_model_views() {
    ModelEvents events;
    events.entry_changed = entry_changed;
    events.entry_stored = entry_stored;
    events.entry_removing = entry_removing;
    events.bank_cleared = bank_cleared;
    events.bank_rearranged = bank_rearranged;
    events.sprite_size_changed = sprite_size_changed;
    events.sprite_resized = sprite_resized;
    events.pixels_changed = show_changed_pixels;
    events.stroke_cells_changed = show_stroke_cells;
    events.overlay_changed = show_overlay_change;
    events.selection_changed = show_selection_change;
    events.history_moved = history_moved;
    events.name_changed = name_changed;
    events.sprites_exchanged = sprites_exchanged;
    events.palette_replaced = palette_replaced;
    events.palette_settled = rematch_interface;
    events.current_color_changed = current_color_changed;
    events.animations_changed = anim_animations_changed;
    set_model_events(events);
    // Ctrl+R is read with the history keys, below the panels' layer.
    ramps_key_action = ramps_popup;
}
