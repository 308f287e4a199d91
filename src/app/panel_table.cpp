// The panel table: the dialogs of the seven panels, in panel-list order.
#include "app/panels.h"
#include "panels/about_panel.h"
#include "panels/anim_panel.h"
#include "panels/diskop_panel.h"
#include "panels/misc_panel.h"
#include "panels/palette_panel.h"
#include "panels/prefs_panel.h"
#include "panels/tools_panel.h"

DIALOG* panel_table[PANEL_COUNT] = {
    tools_panel_dialog,  palette_panel_dialog, anim_panel_dialog,  misc_panel_dialog,
    diskop_panel_dialog, prefs_panel_dialog,   about_panel_dialog,
};
