// The About panel (panel 6): the program's name and version, the window's
// scale, thanks, and its picture.
#pragma once

#include <allegro.h>

extern DIALOG about_panel_dialog[];
// The About picture in a sunken frame with a black inner edge.
int about_logo_proc(int msg, DIALOG* d, int c);
