// What the editor says when Allegro cannot start: which X display it tried
// and why that failed, even when Allegro gives no reason of its own.
#pragma once

#include <string>

// The line printed before the editor ends with exit status 1: "Unable to start
// Allegro (is an X display available?): display D: REASON".  D is the display
// tried ($DISPLAY), or "none".  The reason is Allegro's own; when it gives
// none, it is told from the display: none set, one that opens now (the
// server refused for a moment, as one does while it resets after its last
// client left), or one that cannot be opened at all.
std::string allegro_start_failure(const char* display, const char* allegro_reason, bool display_opens_now);

// Whether an X display of that name can be opened at this moment.
bool x_display_opens(const char* display);
