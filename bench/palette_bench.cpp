// Cost of one pointer step of the palette controls: a slider step (slider,
// value box and the colour written to the display) and a grid selection (the
// marker, the sliders of the shown panel and the swatch).  Both must stay
// small redraws, never whole-panel ones: each is set beside a redraw of the
// whole panel.  Headless the screen is a memory bitmap and a colour change
// stays in the program.  With --window (under X, e.g. bench/on_xvfb.sh) the
// same runs on the real window instead, where every colour change reaches the
// X server and costs far more than any drawing: there the slider step is set
// beside the one colour change it has to make.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "bench_ratio.h"
#include "bench_screen.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "model/palette.h"
#include "palette/palette_grid.h"
#include "panels/palette_panel.h"
#include "shell/main_screen.h"

namespace {

constexpr int ENTRY = 40;

DIALOG panel_list{};

void show_palette_panel() {
    panel_list.d1 = PANEL_PALETTE;
    set_panel_list(&panel_list);
    select_color(ENTRY);
    gui::dialog_broadcast(palette_panel_dialog, MSG_START, 0);
    gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
}

void hide_palette_panel() { gui::dialog_broadcast(palette_panel_dialog, MSG_END, 0); }

std::string name(const char* what) { return std::string(what) + "/" + bench::screen_name(bench::screen_kind()); }

void bm_slider_step(benchmark::State& state) {
    show_palette_panel();
    DIALOG* red = &palette_panel_dialog[PAL_RED_SLIDER];
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 64;
        red->d1 = value;
        gui::send_message(red, MSG_DRAW, 0);
    }
    benchmark::DoNotOptimize(edit_palette[ENTRY].r);
    hide_palette_panel();
}

void bm_grid_selection_step(benchmark::State& state) {
    show_palette_panel();
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 1) % 256;
        select_color(entry);
        fill_current_swatch();
    }
    hide_palette_panel();
}

// The colour change a slider step must make, and nothing else.
void bm_set_color(benchmark::State& state) {
    RGB c = edit_palette[ENTRY];
    for (auto _ : state) {
        c.r = static_cast<unsigned char>((c.r + 1) % 64);
        display::set_color(ENTRY, c);
    }
    display::set_color(ENTRY, edit_palette[ENTRY]);
}

// The whole panel drawn again: what a step must stay well below.
void bm_panel_redraw(benchmark::State& state) {
    show_palette_panel();
    for (auto _ : state) gui::dialog_broadcast(palette_panel_dialog, MSG_DRAW, 0);
    hide_palette_panel();
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_screen(argc, argv)) return 2;
    const bench::ScreenKind kind = bench::screen_kind();
    const std::string where = bench::screen_name(kind);
    benchmark::RegisterBenchmark(name("slider_step").c_str(), bm_slider_step)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(name("grid_selection_step").c_str(), bm_grid_selection_step)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(name("panel_redraw").c_str(), bm_panel_redraw)->Unit(benchmark::kMicrosecond);
    std::vector<bench::RatioPair> pairs{
        {"grid selection step, " + where + " / redraw of the whole panel", name("grid_selection_step"),
         name("panel_redraw"), "< 1"}};
    if (kind == bench::WINDOW_SCREEN) {
        benchmark::RegisterBenchmark(name("set_color").c_str(), bm_set_color)->Unit(benchmark::kMicrosecond);
        pairs.push_back({"slider step, window / its one set_color", name("slider_step"), name("set_color"),
                         "<= 1.5"});
    } else {
        pairs.push_back({"slider step, headless / redraw of the whole panel", name("slider_step"),
                         name("panel_redraw"), "< 1"});
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);
    bench::stop_screen();
    return status;
}
