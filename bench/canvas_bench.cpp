// Cost of one full canvas redraw (the grid and the plain renderer, a small and
// the largest sprite) next to a plain blit of the same screen area, which is
// the least any redraw of it could cost; and a full redraw with the onion
// skin on (three frames back and forth, behind and in front) next to the
// same redraw with it off.  Headless the screen is a 640 x 480
// memory bitmap; with --window (under X, e.g. bench/on_xvfb.sh) the same is
// measured on the real window instead, where every separate write to the
// screen is an update sent to the X server: each redraw and each blit there
// waits until the server has drawn it (XSync), so that both sides count what
// the window costs until the user sees it.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/settings.h"
#include "bench_ratio.h"
#include "bench_screen.h"
#include "edit/canvas.h"
#include "edit/onion_skin.h"
#include "model/bank.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int IMAGE = 256;
constexpr int GRID_COLOR = 3;
constexpr int NO_GRID = 256 + GRID_COLOR;
constexpr int SIZES[] = {128, 32};

// The canvas where the main screen has it; started, it has its image buffer.
DIALOG canvas{canvas_proc, 54, 12, 264, 264, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};

void fill_sprite() {
    for (int y = 0; y < edited_sprite().work_bitmap()->h; ++y)
        for (int x = 0; x < edited_sprite().work_bitmap()->w; ++x)
            edited_sprite().work_bitmap()->line[y][x] = static_cast<unsigned char>((x * 3 + y * 7) & 0xFF);
}

// Seven bank entries of every size measured, each a frame of a dot moving
// over a dithered ground (half of every frame's pixels are not colour 0, as
// in a drawn figure); the middle one of the size measured is current, so the
// skin reaches three frames each way.
constexpr int ONION_FRAMES = 7;
constexpr int ONION_SIZES[] = {128, 32, 85};

void make_onion_bank() {
    for (int size : ONION_SIZES)
        for (int k = 0; k < ONION_FRAMES; ++k) {
            BitmapPtr frame(create_bitmap(size, size));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) frame->line[y][x] = static_cast<unsigned char>((x + y + k) % 2 ? 40 + k : 0);
            sprite_bank.add(("F" + std::to_string(size) + "_" + std::to_string(k)).c_str(), frame);
        }
}

void set_onion(int size, bool on, OnionPlace place) {
    SPRITE_ENTRY* e = sprite_bank.first;
    for (int i = 0; ONION_SIZES[i] != size; ++i)
        for (int k = 0; k < ONION_FRAMES; ++k) e = e->next;
    for (int k = 0; k < ONION_FRAMES / 2; ++k) e = e->next;
    sprite_bank.select(e);
    settings.onion = OnionSettings{on, place, MAX_ONION_REACH, 13};
    onion_skin_stale();
    refresh_onion_skin();
}

void set_sprite(int size, bool grid) {
    edited_sprite().set_size(size, size);
    edited_sprite().set_selection(whole_sprite());
    clip_to_sprite();
    settings.grid_value = grid ? GRID_COLOR : NO_GRID;
    canvas_geometry();
}

std::string where() { return bench::screen_name(bench::screen_kind()); }
std::string redraw_name(int size, bool grid) {
    return "canvas_redraw/" + where() + "/" + std::to_string(size) + (grid ? "/grid" : "/no_grid");
}
std::string blit_name() { return "blit_image_area/" + where(); }

void bm_redraw(benchmark::State& state, int size, bool grid) {
    set_sprite(size, grid);
    for (auto _ : state) {
        draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 0, 0, IMAGE, IMAGE);
        bench::sync_screen();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (IMAGE + 1) * (IMAGE + 1));
}

std::string onion_name(int size, bool on, OnionPlace place) {
    return "canvas_redraw_onion/" + where() + "/" + std::to_string(size) +
           (place == OnionPlace::behind ? "/behind" : "/in_front") + (on ? "/on" : "/off");
}

// The sprite with two pixels in five of colour 0, where the skin shows
// behind, in no order a branch could learn.
void fill_sprite_with_holes() {
    fill_sprite();
    BITMAP* b = edited_sprite().work_bitmap();
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if ((x * 3 + y * 7 + x * y) % 5 < 2) b->line[y][x] = 0;
}

void bm_onion(benchmark::State& state, int size, bool on, OnionPlace place) {
    set_sprite(size, true);
    fill_sprite_with_holes();
    set_onion(size, on, place);
    for (auto _ : state) {
        draw_zoomed(edited_sprite().work_bitmap(), 0, 0, 0, 0, IMAGE, IMAGE);
        bench::sync_screen();
        benchmark::ClobberMemory();
    }
    settings.onion.on = false;
    fill_sprite();
    state.SetItemsProcessed(state.iterations() * (IMAGE + 1) * (IMAGE + 1));
}

// The reference: a ready-made picture of the image area blitted to the screen.
void bm_blit(benchmark::State& state) {
    set_sprite(SIZES[0], true);
    BITMAP* picture = create_bitmap(IMAGE + 1, IMAGE + 1);
    blit(screen, picture, canvas_x0, canvas_y0, 0, 0, IMAGE + 1, IMAGE + 1);
    for (auto _ : state) {
        blit(picture, screen, 0, 0, canvas_x0, canvas_y0, IMAGE + 1, IMAGE + 1);
        bench::sync_screen();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (IMAGE + 1) * (IMAGE + 1));
    destroy_bitmap(picture);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_screen(argc, argv) || !create_editing_bitmaps()) return 2;
    fill_sprite();
    make_onion_bank();
    canvas_proc(MSG_START, &canvas, 0);
    const char* goal = bench::screen_kind() == bench::WINDOW_SCREEN ? "<= 1.5" : "<= 3";
    std::vector<bench::RatioPair> pairs;
    for (int size : SIZES)
        for (bool grid : {true, false}) {
            const std::string name = redraw_name(size, grid);
            benchmark::RegisterBenchmark(name.c_str(), bm_redraw, size, grid)->Unit(benchmark::kMicrosecond);
            pairs.push_back({"canvas " + std::to_string(size) + " x " + std::to_string(size) + (grid ? " grid" : " no grid") +
                                 ", " + where() + ": redraw / blit of the area",
                             name, blit_name(), goal});
        }
    benchmark::RegisterBenchmark(blit_name().c_str(), bm_blit)->Unit(benchmark::kMicrosecond);
    // In front is drawn at cells of 3 screen pixels or more: not at 128.
    const struct { int size; OnionPlace place; } onion[] = {
        {128, OnionPlace::behind}, {32, OnionPlace::behind}, {32, OnionPlace::in_front}, {85, OnionPlace::in_front}};
    for (const auto& o : onion) {
        for (bool on : {true, false})
            benchmark::RegisterBenchmark(onion_name(o.size, on, o.place).c_str(), bm_onion, o.size, on, o.place)
                ->Unit(benchmark::kMicrosecond);
        pairs.push_back({"canvas " + std::to_string(o.size) + " x " + std::to_string(o.size) + " grid, onion skin " +
                             (o.place == OnionPlace::behind ? "behind" : "in front") + ", " + where() +
                             ": redraw with the skin / without",
                         onion_name(o.size, true, o.place), onion_name(o.size, false, o.place), "<= 1.5"});
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);
    canvas_proc(MSG_END, &canvas, 0);
    bank_clear();
    destroy_editing_bitmaps();
    bench::stop_screen();
    return status;
}
