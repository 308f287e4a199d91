// Cost of one full canvas redraw (the grid and the plain renderer, a small and
// the largest sprite) next to a plain blit of the same screen area, which is
// the least any redraw of it could cost.  Allegro runs headless and draws into
// a 640 x 480 memory screen.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

#include "edit/canvas.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int IMAGE = 256;
constexpr int GRID_COLOR = 3;
constexpr int NO_GRID = 256 + GRID_COLOR;

bool start_allegro() {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    if (!screen || !create_editing_bitmaps()) return false;
    for (int y = 0; y < work_bitmap->h; ++y)
        for (int x = 0; x < work_bitmap->w; ++x) work_bitmap->line[y][x] = static_cast<unsigned char>((x * 3 + y * 7) & 0xFF);
    return true;
}

void set_sprite(int size, bool grid) {
    sprite_w = sprite_h = size;
    selection = whole_sprite();
    clip_to_sprite();
    settings.grid_value = grid ? GRID_COLOR : NO_GRID;
    canvas_geometry();
}

// range(0): sprite size; range(1): 1 with the grid, 0 without.
void BM_CanvasRedraw(benchmark::State& state) {
    set_sprite(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        draw_zoomed(work_bitmap, 0, 0, 0, 0, IMAGE, IMAGE);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (IMAGE + 1) * (IMAGE + 1));
}
BENCHMARK(BM_CanvasRedraw)
    ->ArgNames({"size", "grid"})
    ->Args({128, 1})
    ->Args({128, 0})
    ->Args({32, 1})
    ->Args({32, 0})
    ->Unit(benchmark::kMicrosecond);

// The reference: a ready-made picture of the image area blitted to the screen.
void BM_BlitImageArea(benchmark::State& state) {
    BITMAP* picture = create_bitmap(IMAGE + 1, IMAGE + 1);
    blit(screen, picture, canvas_x0, canvas_y0, 0, 0, IMAGE + 1, IMAGE + 1);
    for (auto _ : state) {
        blit(picture, screen, 0, 0, canvas_x0, canvas_y0, IMAGE + 1, IMAGE + 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (IMAGE + 1) * (IMAGE + 1));
    destroy_bitmap(picture);
}
BENCHMARK(BM_BlitImageArea)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!start_allegro()) return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroy_editing_bitmaps();
    return 0;
}
