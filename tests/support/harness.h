// Shared set-up for logic and widget tests: Allegro runs headless, `screen` is a
// 640 x 480 memory bitmap, and input comes from scripts (gui/input.h).
#pragma once

#include <allegro.h>

#include <string>

#include "gui/colors.h"
#include "gui/input.h"

namespace harness {

// The palette index an interface colour slot stands for now.
inline int slot(int s) { return gui::slot_color(s); }

// A dialog object with the fields a test names, in the order of the record
// (the key and the third data pointer stay 0).
inline DIALOG object(int (*proc)(int, DIALOG*, int), int x, int y, int w, int h, int fg = 0, int bg = 0,
                     int flags = 0, int d1 = 0, int d2 = 0, void* dp = nullptr, void* dp2 = nullptr) {
    DIALOG d{};
    d.proc = proc;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.fg = fg;
    d.bg = bg;
    d.flags = flags;
    d.d1 = d1;
    d.d2 = d2;
    d.dp = dp;
    d.dp2 = dp2;
    return d;
}

// Loads the generated pelkin.dat of the build tree into res_data (once) and makes
// the interface font current.  Returns false when it is missing.
bool load_resources();

// Plays a script (see input::parse_script) from now on.
void play(const std::string& script);

// Fills the whole screen with one colour and resets the toolkit's shared state
// (running flag, colour slots, pointer visibility, text mode).
void reset_screen(int color = 0);

// Whether the program read an Esc since the last forget_esc() (reset_screen
// forgets too).  A spent script answers every box with Esc, so a command run
// with one showed a message box exactly when this turns true.
inline bool esc_was_read() { return input::escapes_read() > 0; }
inline void forget_esc() { input::forget_escapes_read(); }

// A copy of the screen, for comparing before and after.
BITMAP* copy_screen();
// Number of pixels that differ between two bitmaps of the same size.
int count_differences(BITMAP* a, BITMAP* b);

}  // namespace harness
