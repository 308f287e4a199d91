// Shorthands for writing dialog arrays one object to a line, naming only the
// fields a widget reads (key and the two spare data pointers stay 0).
#pragma once

#include "gui/widgets.h"

#define OBJ(proc, x, y, w, h, fg, bg, flags, d1, d2, dp) \
    {proc, x, y, w, h, fg, bg, 0, flags, d1, d2, (void*)(dp), nullptr, nullptr}

// A keyboard shortcut object: `action` runs when the key with that Allegro
// scancode is typed.
#define KEY_OBJ(scancode, action) OBJ(gui::d_shortcut_proc, 0, 0, 0, 0, 0, 0, 0, scancode, 0, action)

#define DIALOG_END {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr}
