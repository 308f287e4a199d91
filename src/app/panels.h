// The panels of the main screen, in the order of its panel list: the one
// table of each panel's name in the list and the dialog the panel area runs
// for it.  Adding a panel is a Panel id (shell/main_screen.h) and a row here.
#pragma once

#include <allegro.h>

#include <array>

#include "shell/main_screen.h"

struct PanelEntry {
    Panel id;          // the row's place, checked when the table is built
    const char* name;  // as the panel list shows it
    DIALOG* dialog;
};

extern const PanelEntry panel_table[PANEL_COUNT];

// The dialogs of panel_table in its order, as the panel area (main_dialog's
// object 19) reads them: made from the table when the program is built.
extern std::array<DIALOG*, PANEL_COUNT> panel_dialogs;
