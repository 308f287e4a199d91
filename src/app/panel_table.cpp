// The panel table.  Panels that are not built yet show only their background
// (with the keyboard objects every panel carries), so the panel list and the
// shortcuts behave the same on every panel.
#include "app/panels.h"
#include "edit/bank.h"
#include "edit/canvas.h"
#include "gui/widgets.h"
#include "ops/misc_panel.h"
#include "palette/colour_match.h"
#include "palette/palette.h"
#include "ops/tools_panel.h"
#include "palette/palette_panel.h"

#define PANEL_BACKGROUND_ONLY(name)                                                         \
    DIALOG name[] = {                                                                       \
        {gui::d_panel_proc, 108, 321, 397, 158, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr}, \
        PANEL_KEYBOARD_OBJECTS,                                                             \
        {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},                 \
    }

namespace {
PANEL_BACKGROUND_ONLY(anim_panel_background);
PANEL_BACKGROUND_ONLY(misc_panel_background);
PANEL_BACKGROUND_ONLY(diskop_panel_background);
PANEL_BACKGROUND_ONLY(prefs_panel_background);
}  // namespace

DIALOG* panel_table[PANEL_COUNT] = {
    tools_panel_dialog, palette_panel_dialog,    anim_panel_background, misc_panel_background,
    diskop_panel_background, prefs_panel_background, about_panel_dialog,
};
