// Allegro's X11 start-up leaves allegro_error empty when the display cannot
// be opened, which made the start-up line end in an empty reason.
#include "app/start_failure.h"

#include <X11/Xlib.h>

std::string allegro_start_failure(const char* display, const char* allegro_reason, bool display_opens_now) {
    const bool named = display && *display;
    std::string reason;
    if (allegro_reason && *allegro_reason) reason = allegro_reason;
    else if (!named) reason = "no X display is set (DISPLAY is empty)";
    else if (display_opens_now) reason = "the X server refused the connection for a moment (it may have been resetting): try again";
    else reason = "the X display could not be opened";
    return std::string("Unable to start Allegro (is an X display available?): display ") + (named ? display : "none") +
           ": " + reason;
}

bool x_display_opens(const char* display) {
    if (!display || !*display) return false;
    Display* d = XOpenDisplay(display);
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}
