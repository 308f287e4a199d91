// What the toolkit draws with but does not own: the application's pictures
// and fonts, and the palette its first drawing fades in.  The application
// hands them over once at start-up (tests do the same), so the toolkit needs
// nothing of the application's own modules.
#pragma once

#include <allegro.h>

namespace gui {

// The pictures the toolkit's own widgets show, by the application's index.
struct ToolkitPictures {
    int check_on, check_on_pressed, check_off, check_off_pressed;
    int radio_off, radio_on, radio_pressed;
};

struct ToolkitAssets {
    BITMAP* (*picture)(int index) = nullptr;  // null when the application has none of that index
    FONT* (*message_font)() = nullptr;        // every message box speaks in it
    FONT* (*interface_font)() = nullptr;      // current again after a box
    // What the first drawing fades in to, and what a box shown on a screen
    // still black brings up.
    const RGB* (*faded_in_palette)() = nullptr;
    ToolkitPictures pictures{};
};

void set_toolkit_assets(const ToolkitAssets& assets);
const ToolkitAssets& toolkit_assets();

}  // namespace gui
