// The Misc panel's settings that the rest of the editor changes: "Square
// bitmap", the size the sliders and display show, and the previews' scale.
#include <allegro.h>

#include <algorithm>

#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "panels/anim_panel.h"
#include "panels/misc_panel.h"
#include "shell/main_screen.h"
#include "shell/settings.h"

namespace {

constexpr int START_SIZE = 32;
constexpr int SLIDER_LAST = 120;  // size 128

void set_box(int object, bool on) {
    DIALOG& box = misc_panel_dialog[object];
    if (on) box.flags |= D_SELECTED;
    else box.flags &= ~D_SELECTED;
}

}  // namespace

bool square_bitmap = true;  // "Square bitmap" starts on
MiscSizeState misc_size = {START_SIZE, START_SIZE, START_SIZE - MISC_SLIDER_OFFSET,
                             START_SIZE - MISC_SLIDER_OFFSET};

// A sprite fetched or loaded may be smaller than the sliders' 8: the knob
// then rests at the left end rather than off the slider.
int misc_slider_value(int size) { return std::clamp(size - MISC_SLIDER_OFFSET, 0, SLIDER_LAST); }

bool misc_panel_shown() { return current_panel() == PANEL_MISC; }

void misc_size_changed(int width, int height) {
    // A sprite that is not square cannot stay under "Square bitmap".
    const bool unequal = width != height;
    if (unequal) {
        square_bitmap = false;
        set_box(MISC_SQUARE_BOX, false);
    }
    misc_size.tentative_w = width;
    misc_size.tentative_h = height;
    misc_size.width_slider = misc_slider_value(width);
    misc_size.height_slider = misc_slider_value(height);
    misc_panel_dialog[MISC_WIDTH_SLIDER].d1 = misc_size.width_slider;
    misc_panel_dialog[MISC_HEIGHT_SLIDER].d1 = misc_size.height_slider;
    if (!misc_panel_shown()) return;
    // The sliders draw the size display after themselves.
    gui::PointerHidden hidden;
    gui::send_message(&misc_panel_dialog[MISC_HEIGHT_SLIDER], MSG_DRAW, 0);
    gui::send_message(&misc_panel_dialog[MISC_WIDTH_SLIDER], MSG_DRAW, 0);
    if (unequal) gui::send_message(&misc_panel_dialog[MISC_SQUARE_BOX], MSG_DRAW, 0);
}

int preview_scale_toggle() {
    settings.preview_aspect = !settings.preview_aspect;
    set_box(MISC_ASPECT_BOX, settings.preview_aspect);
    input::wait_retrace();
    {
        gui::PointerHidden hidden;
        redraw_preview(0);
        redraw_preview(1);
        if (misc_panel_shown()) gui::send_message(&misc_panel_dialog[MISC_ASPECT_BOX], MSG_DRAW, 0);
        if (anim_panel_shown()) anim_draw_preview();
    }
    brush_overlay_shown = false;
    return D_USED_CHAR;
}
