// The dialogs shown in the main screen's panel area, in panel-list order.
#pragma once

#include <allegro.h>

#include "shell/main_screen.h"

extern DIALOG* panel_table[PANEL_COUNT];
