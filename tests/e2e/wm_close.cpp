// Ends a window from outside, three ways:
//   wm_close WINDOW            asks it to close as a window manager's close
//                              button does (a WM_DELETE_WINDOW client message;
//                              xdotool can only destroy windows);
//   wm_close --destroy WINDOW  destroys it (XDestroyWindow), its program
//                              keeping its connection;
//   wm_close --kill WINDOW     kills its program's whole X connection
//                              (XKillClient, as xkill does).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void ask_to_close(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc == 3 ? argv[1] : "";
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(mode, "--destroy") != 0 && std::strcmp(mode, "--kill") != 0)) {
        std::fprintf(stderr, "usage: wm_close [--destroy | --kill] WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window window = static_cast<Window>(std::strtoul(argv[argc - 1], nullptr, 0));
    if (std::strcmp(mode, "--destroy") == 0) XDestroyWindow(display, window);
    else if (std::strcmp(mode, "--kill") == 0) XKillClient(display, window);
    else ask_to_close(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
