// The screen a benchmark draws on: a 640 x 480 memory bitmap with Allegro
// started headless, or with --window the editor's real 8-bit 640 x 480 X11
// window (needs DISPLAY; bench/on_xvfb.sh gives a private Xvfb), where every
// separate write to the screen is an update sent to the X server and every
// colour change reaches it.  As in the editor, updates are sent and the
// server works through them while the program goes on; a benchmark that
// counts the server's work too waits for it with sync_screen.
#pragma once

#include <allegro.h>

namespace bench {

enum ScreenKind { MEMORY_SCREEN = 0, WINDOW_SCREEN = 1 };

// Removes "--window" from the arguments when present and starts Allegro with
// that screen.  False (with a line on stderr) when that fails.
bool start_screen(int& argc, char** argv);
ScreenKind screen_kind();
// "headless" or "window".
const char* screen_name(ScreenKind kind);
// The window: sends what Allegro buffered and waits until the X server has
// done all it was sent.  A memory screen has nothing to wait for.
void sync_screen();
// Lets Allegro take the window down at exit; a memory screen is destroyed.
void stop_screen();

}  // namespace bench
