// The editor's window: its 640 x 480 8-bit interface shown at a whole-number
// scale.
//
// At scale 1 the window is Allegro's own 640 x 480 screen and `screen` is that
// screen, as it always was.  At scale N the window is 640N x 480N, `screen` is
// a 640 x 480 picture of the interface (so every coordinate, every drawing and
// every read of a colour from the screen stay the interface's own), and
// present() shows what was drawn in it, each pixel as an N x N block.  The
// palette is the window's: a palette change recolours the whole window at once.
#pragma once

#include <allegro.h>

namespace window {

constexpr int INTERFACE_W = 640;
constexpr int INTERFACE_H = 480;

// Sets the 8-bit windowed mode of 640 * scale x 480 * scale.  False when the
// mode or the interface picture cannot be had (allegro_error says why);
// nothing is left open then.
bool open(int scale);
// 1 until a window of another scale is open.
int scale();
// Shows what was drawn into `screen` since the last call (nothing to do at
// scale 1, where drawing reaches the window at once).
void present();
// Gives Allegro its own screen back and frees the interface picture: before
// the mode is left (set_gfx_mode(GFX_TEXT), allegro_exit).  Also done at exit
// by itself, for the paths that end the program early.
void close();

// Allegro's calls about the mouse pointer look for the pointer on the real
// screen; this makes `screen` that screen for as long as it lives.
class PointerCalls {
public:
    PointerCalls();
    ~PointerCalls();
    PointerCalls(const PointerCalls&) = delete;
    PointerCalls& operator=(const PointerCalls&) = delete;
    BITMAP* window_bitmap() const { return window_; }

private:
    BITMAP* saved_;
    BITMAP* window_;
};

}  // namespace window
