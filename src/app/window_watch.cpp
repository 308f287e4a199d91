// The window is watched through an X connection of the editor's own, on which
// a thread waits (costing nothing while it waits) for the window's
// DestroyNotify.  Allegro does not tell its window's id, so the window is
// found by a title nobody else has, given for a moment.
#include "app/window_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "gui/dialog.h"

namespace {

constexpr int FIND_TRIES = 200;  // 5 ms apart: a second for Allegro's title to reach the server
constexpr int FIND_PAUSE_MS = 5;

struct WindowWatch {
    Display* display = nullptr;
    Window window = 0;
    std::atomic<bool> destroyed{false};
    std::atomic<bool> stopping{false};
    void (*lost_connection)() = nullptr;
};
WindowWatch watch;

bool has_title(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(d, w, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// The window with that title among `from` and everything below it (a window
// manager puts the editor's window inside a frame of its own).
Window find_window(Display* d, Window from, const std::string& title) {
    if (has_title(d, from, title)) return from;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, from, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = find_window(d, children[i], title);
    if (children) XFree(children);
    return found;
}

// Once the window is gone, Allegro's requests about it (drawing, and taking
// it down at exit) all fail; Xlib's own handler would end the program at
// the first, in the middle of its shutdown.
int ignore_error(Display*, XErrorEvent*) { return 0; }

void wait_for_destruction() {
    for (;;) {
        XEvent event;
        XNextEvent(watch.display, &event);
        if (event.type != DestroyNotify || event.xdestroywindow.window != watch.window) continue;
        if (watch.stopping) return;
        XSetErrorHandler(ignore_error);
        watch.destroyed = true;
        // Every dialog ends, a message box's included (an Esc answers a box
        // alone), and the main loop sees the window gone; the Esc still ends
        // what waits for a key (an animation playing).
        gui::end_every_dialog();
        simulate_keypress((KEY_ESC << 8) | 27);
        return;
    }
}

// Xlib calls this when a connection to the X server breaks, Allegro's own
// included; it must not return (Xlib ends the program if it does).
int connection_lost(Display*) {
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true) && watch.lost_connection) watch.lost_connection();
    for (;;) pause();
}

}  // namespace

void watch_window(const char* title, void (*lost_connection)()) {
    watch.lost_connection = lost_connection;
    XSetIOErrorHandler(connection_lost);
    watch.display = XOpenDisplay(nullptr);
    if (!watch.display) return;
    const std::string unique = std::string(title) + " " + std::to_string(getpid()) + " watch";
    set_window_title(unique.c_str());
    for (int i = 0; i < FIND_TRIES && !watch.window; ++i) {
        XSync(watch.display, False);
        watch.window = find_window(watch.display, DefaultRootWindow(watch.display), unique);
        if (!watch.window) rest(FIND_PAUSE_MS);
    }
    set_window_title(title);
    if (!watch.window) return;
    XSelectInput(watch.display, watch.window, StructureNotifyMask);
    XFlush(watch.display);
    std::thread(wait_for_destruction).detach();
}

bool window_destroyed() { return watch.destroyed; }

void stop_watching_window() { watch.stopping = true; }
