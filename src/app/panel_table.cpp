// The panel table: the dialogs of the seven panels, in panel-list order.
#include "anim/anim_panel.h"
#include "app/panels.h"
#include "files/diskop_panel.h"
#include "files/prefs_panel.h"
#include "ops/misc_panel.h"
#include "ops/tools_panel.h"
#include "palette/palette_panel.h"

DIALOG* panel_table[PANEL_COUNT] = {
    tools_panel_dialog,  palette_panel_dialog, anim_panel_dialog,  misc_panel_dialog,
    diskop_panel_dialog, prefs_panel_dialog,   about_panel_dialog,
};
