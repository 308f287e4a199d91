// The Misc panel's settings that the rest of the editor changes: "Square
// bitmap", the size the sliders and display show, and the previews' scale.
#include <allegro.h>

#include "app/settings.h"
#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "ops/misc_panel.h"

namespace {

constexpr int START_SIZE = 32;
// A slider value v stands for the size v + 8.
constexpr int SLIDER_OFFSET = 8;

}  // namespace

bool square_bitmap = true;  // "Square bitmap" starts on
MISC_SIZE_STATE misc_size = {START_SIZE, START_SIZE, START_SIZE - SLIDER_OFFSET, START_SIZE - SLIDER_OFFSET};

void misc_size_changed(int width, int height) {
    // A sprite that is not square cannot stay under "Square bitmap".
    if (width != height) square_bitmap = false;
    misc_size.tentative_w = width;
    misc_size.tentative_h = height;
    misc_size.width_slider = width - SLIDER_OFFSET;
    misc_size.height_slider = height - SLIDER_OFFSET;
}

int preview_scale_toggle() {
    settings.preview_aspect = !settings.preview_aspect;
    {
        gui::PointerHidden hidden;
        redraw_preview(0);
        redraw_preview(1);
    }
    brush_overlay_shown = false;
    return D_USED_CHAR;
}
