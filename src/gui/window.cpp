#include "gui/window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gui/scaled_screen.h"

namespace window {
namespace {

struct WindowState {
    int scale = 1;
    BITMAP* frame = nullptr;  // Allegro's own screen: the window itself
    // At scale > 1: what `screen` is while the window is open.
    std::unique_ptr<gui::ScaledScreen> interface;
    bool closes_at_exit = false;
};
WindowState state;

// Registered after allegro_init, so it runs before Allegro's own exit code,
// which leaves the mode through whatever `screen` is.
void close_at_exit() { close(); }

}  // namespace

bool open(int scale) {
    close();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, INTERFACE_W * scale, INTERFACE_H * scale, 0, 0) != 0) return false;
    state.frame = screen;
    if (scale == 1) return true;

    auto interface = std::make_unique<gui::ScaledScreen>();
    if (!interface->open(INTERFACE_W, INTERFACE_H, scale, screen)) {
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "Not enough memory for a %dx window", scale);
        return false;
    }
    state.interface = std::move(interface);
    state.scale = scale;
    screen = state.interface->picture();
    if (!state.closes_at_exit) state.closes_at_exit = std::atexit(close_at_exit) == 0;
    return true;
}

int scale() { return state.scale; }

void present() {
    if (state.interface) state.interface->present();
}

void close() {
    if (state.interface && screen == state.interface->picture()) screen = state.frame;
    state.interface.reset();
    state.scale = 1;
}

PointerCalls::PointerCalls() : saved_(screen), window_(state.interface ? state.frame : screen) {
    screen = window_;
}

PointerCalls::~PointerCalls() { screen = saved_; }

}  // namespace window
