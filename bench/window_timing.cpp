// The editor's window at one scale under an X server: the time of a change of
// the whole screen shown, of the whole main screen drawn and shown, and
// of one step of the Palette panel's red slider (a palette change, which
// recolours the whole window, and the slider's redraw), each with the X
// server's work included (the buffers are flushed and waited for), and of the
// fade-out and fade-in.
// Usage: window_timing BUILD_DIR SCALE   (bench/window_scale.sh runs it)
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/config_file.h"
#include "app/startup.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/window.h"
#include "model/palette.h"
#include "panels/palette_panel.h"
#include "shell/main_screen.h"
#include "shell/window_scale.h"

// Allegro's X11 driver: sends what it buffered and waits until the server has done it.
extern "C" void _xwin_flush_buffers(void);

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds per step, the X server's work included; `prepare` runs before
// each step and is not counted.
template <typename Prepare, typename Step>
double ms_per_step(int steps, Prepare prepare, Step step) {
    double total = 0;
    for (int i = 0; i < steps; ++i) {
        prepare(i);
        window::present();
        _xwin_flush_buffers();
        const Clock::time_point start = Clock::now();
        step(i);
        _xwin_flush_buffers();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return total / steps;
}

void nothing(int) {}

// Every pixel of the screen changed and shown: at 1x the window follows the
// drawing itself, at a larger scale the drawing is in memory and the present
// shows it.
double full_screen_change() {
    const int colors[2] = {gui::slot_color(gui::SLOT_BLUE), gui::slot_color(gui::SLOT_BLACK)};
    return ms_per_step(60, nothing, [&](int i) {
        clear_to_color(screen, colors[i % 2]);
        window::present();
    });
}

// The whole main screen drawn over a black screen and shown.
double main_screen_drawn() {
    return ms_per_step(
        30, [](int) { clear_to_color(screen, gui::slot_color(gui::SLOT_BLACK)); },
        [](int) {
            gui::PointerHidden hidden;
            gui::dialog_broadcast(main_dialog, MSG_DRAW, 0);
        });
}

// What the slider does for each new position while it is dragged.
double slider_step() {
    DIALOG* red = &palette_panel_dialog[PAL_RED_SLIDER];
    return ms_per_step(200, nothing, [red](int i) {
        red->d1 = i % 64;
        gui::redraw_object(red);
    });
}

// The editor's fade-out at exit and a fade-in back (start-up's), paced by
// the retrace: the repaint of the whole window that each step costs shows as
// a longer fade.
double fade_out_and_in() {
    const Clock::time_point start = Clock::now();
    display::fade_out(5);
    display::fade_in(edit_palette, 5);
    _xwin_flush_buffers();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_timing BUILD_DIR SCALE\n");
        return 2;
    }
    set_uformat(U_ASCII);
    const std::string build = argv[1];
    ScaleRequest request;
    request.command_line = parse_scale(argv[2]);
    if (request.command_line < SCALE_MIN) return 2;
    editor_init(build + "/pelkin.dat", build + "/filters.rc", request);
    apply_default_settings();

    // The Palette panel chosen, the main screen drawn once.
    main_dialog[MAIN_PANEL_LIST].d1 = PANEL_PALETTE;
    gui::dialog_broadcast(main_dialog, MSG_START, 0);

    const double present = full_screen_change();
    const double drawn = main_screen_drawn();
    const double slider = slider_step();
    const double fades = fade_out_and_in();
    std::printf("\nscale %dx (%dx%d): full-screen change shown %5.2f ms, main screen drawn %5.2f ms, "
                "slider step %5.2f ms (%4.0f steps/s), fade out and in %4.0f ms\n",
                window::scale(), SCREEN_W, SCREEN_H, present, drawn, slider, 1000 / slider, fades);

    gui::dialog_broadcast(main_dialog, MSG_END, 0);
    editor_exit();
    return 0;
}
END_OF_MAIN()
