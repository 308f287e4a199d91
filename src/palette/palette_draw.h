// Drawing helpers shared by the palette module's own files: the grid marker,
// the mirror of the two colours in the grid object, the pointer picture and a
// guard that keeps the pointer hidden while something is drawn.
#pragma once

#include "gui/input.h"

// Hides the pointer for the guard's lifetime and shows it again afterwards if
// it was shown before, so nested drawing never leaves a stray pointer behind.
class HiddenPointer {
public:
    HiddenPointer() : was_shown_(input::pointer_shown()) { input::hide_pointer(); }
    ~HiddenPointer() {
        if (was_shown_) input::show_pointer();
    }
    HiddenPointer(const HiddenPointer&) = delete;
    HiddenPointer& operator=(const HiddenPointer&) = delete;

private:
    bool was_shown_;
};

// The one-pixel square around a grid cell, in the palette index of `slot`.
void draw_grid_marker(int index, int slot);
// Copies current_color and second_color into the grid object's d1 and d2.
void mirror_grid_colors();
// Makes resource picture `index` the mouse pointer (no pointer in scripted runs).
void use_pointer_picture(int index);
