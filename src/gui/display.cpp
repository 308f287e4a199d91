#include "gui/display.h"

#include <cstring>

#include "gui/window.h"

namespace display {
namespace {
PALETTE shown;
}

// Every change of palette first shows what was drawn before it, so that the
// window never shows new colours on an old picture of a scaled interface.

void set_palette(const RGB* pal) {
    std::memcpy(shown, pal, sizeof(PALETTE));
    window::present();
    if (gfx_driver) set_palette_range(const_cast<RGB*>(pal), 0, PAL_SIZE - 1, FALSE);
}

void set_color(int index, const RGB& c) {
    if (index < 0 || index >= PAL_SIZE) return;
    shown[index] = c;
    window::present();
    if (gfx_driver) ::set_color(index, const_cast<RGB*>(&c));
}

void fade_in(const RGB* target, int speed) {
    window::present();
    if (gfx_driver) {
        PALETTE from;
        std::memcpy(from, shown, sizeof(PALETTE));
        fade_from(from, const_cast<RGB*>(target), speed);
    }
    std::memcpy(shown, target, sizeof(PALETTE));
}

void fade_out(int speed) {
    window::present();
    if (gfx_driver) ::fade_out(speed);
    std::memset(shown, 0, sizeof(PALETTE));
}

const RGB* shown_palette() { return shown; }

}  // namespace display
