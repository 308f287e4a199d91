// Noticing that the editor's window was destroyed from outside rather than
// closed with its close button: by another program (XDestroyWindow), or
// together with the editor's whole X connection (xkill, XKillClient).  Allegro
// notices neither; the editor would go on running with no window.
//
// The editor then ends as after a quit answered "Yes": the configuration is
// saved as the Prefs say, and nothing else is asked.
#pragma once

// Starts watching the window Allegro opened, after set_gfx_mode; `title` is
// the title it is to keep.  `lost_connection` is called when the X connection
// itself is gone (then nothing of Allegro can be used any more): it must do
// what is left of the exit without the screen, and never return.
void watch_window(const char* title, void (*lost_connection)());
// True once the window was destroyed from outside.  From that moment the
// keyboard buffer gets an Esc, which ends every runner as Esc does.
bool window_destroyed();
// Stops watching: the editor's own shutdown destroys the window next.
void stop_watching_window();
