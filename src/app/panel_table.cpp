// The panel table: the name and the dialog of the seven panels, in panel-list
// order.
#include "app/panels.h"
#include "panels/about_panel.h"
#include "panels/anim_panel.h"
#include "panels/diskop_panel.h"
#include "panels/misc_panel.h"
#include "panels/palette_panel.h"
#include "panels/prefs_panel.h"
#include "panels/tools_panel.h"

constexpr PanelEntry panel_table[PANEL_COUNT] = {
    {PANEL_TOOLS, "Tools", tools_panel_dialog},
    {PANEL_PALETTE, "Palette", palette_panel_dialog},
    {PANEL_ANIM, "Anim", anim_panel_dialog},
    {PANEL_MISC, "Misc", misc_panel_dialog},
    {PANEL_DISKOP, "Disk Op", diskop_panel_dialog},
    {PANEL_PREFS, "Prefs", prefs_panel_dialog},
    {PANEL_ABOUT, "About", about_panel_dialog},
};

namespace {

// The list's choice is the index of a row, so each row must stand at its id.
constexpr bool rows_in_id_order() {
    for (int i = 0; i < PANEL_COUNT; ++i)
        if (panel_table[i].id != i) return false;
    return true;
}
static_assert(rows_in_id_order(), "every row of panel_table stands at the index of its Panel id");

constexpr std::array<DIALOG*, PANEL_COUNT> dialogs_of_rows() {
    std::array<DIALOG*, PANEL_COUNT> dialogs{};
    for (int i = 0; i < PANEL_COUNT; ++i) dialogs[i] = panel_table[i].dialog;
    return dialogs;
}

}  // namespace

std::array<DIALOG*, PANEL_COUNT> panel_dialogs = dialogs_of_rows();
