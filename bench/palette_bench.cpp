// Cost of one pointer step of the palette controls: a slider step (slider,
// value box and the colour written to the display) and a grid selection (the
// marker, the sliders of the shown panel and the swatch).  Both must stay
// small redraws, never whole-screen ones.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

#include "gui/dialog.h"
#include "model/palette.h"
#include "palette/palette.h"
#include "panels/palette_panel.h"
#include "shell/main_screen.h"

namespace {

void start_headless() {
    static bool started = false;
    if (started) return;
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) std::abort();
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    started = true;
}

DIALOG panel_list{};

void show_palette_panel() {
    start_headless();
    panel_list.d1 = PANEL_PALETTE;
    set_panel_list(&panel_list);
    select_color(40);
    gui::dialog_broadcast(palette_panel_dialog, MSG_START, 0);
    gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
}

void BM_SliderStep(benchmark::State& state) {
    show_palette_panel();
    DIALOG* red = &palette_panel_dialog[PAL_RED_SLIDER];
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 64;
        red->d1 = value;
        gui::send_message(red, MSG_DRAW, 0);
    }
    benchmark::DoNotOptimize(edit_palette[40].r);
}
BENCHMARK(BM_SliderStep);

void BM_GridSelectionStep(benchmark::State& state) {
    show_palette_panel();
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 1) % 256;
        select_color(entry);
        fill_current_swatch();
    }
}
BENCHMARK(BM_GridSelectionStep);

}  // namespace

BENCHMARK_MAIN();
