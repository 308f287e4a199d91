// Shorthands for writing dialog arrays one object to a line, naming only the
// fields a widget reads (the key and the third data pointer stay 0).  Every
// dialog table of the editor is written with these.
#pragma once

#include "gui/widgets.h"

#define OBJ(proc, x, y, w, h, fg, bg, flags, d1, d2, dp) \
    {proc, x, y, w, h, fg, bg, 0, flags, d1, d2, (void*)(dp), nullptr, nullptr}
// The same for a widget that reads dp2 as well.
#define OBJ_DP2(proc, x, y, w, h, fg, bg, flags, d1, d2, dp, dp2) \
    {proc, x, y, w, h, fg, bg, 0, flags, d1, d2, (void*)(dp), (void*)(dp2), nullptr}

// A keyboard shortcut object: `action` runs when the key with that Allegro
// scancode is typed.
#define KEY_OBJ(scancode, action) OBJ(gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, scancode, 0, action)

// The object that ends every dialog array.
#define DIALOG_END {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr}
