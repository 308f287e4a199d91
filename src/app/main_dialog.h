// The editor's one screen: main_dialog's table (its object numbers are
// shell/main_screen.h).
#pragma once

// Points the shared references at main_dialog's objects (start-up).
void link_main_screen();

// F12: redraws the whole screen.
int redraw_screen();
