// Cost of a 5 x 5 filter on the largest sprite (128 x 128) with a busy
// palette: the filter as the editor runs it beside the filter as first
// written, which searches the palette for every pixel (tests/ops/
// searching_filter.h).  Both filter the same picture with the same filter,
// and each works out its own set-up (the kernel's taps) once per application,
// inside the timing.  The editor's filter is timed cold (its inverse colour
// map dropped before every application, as a palette change drops it) and
// warm (the map kept from the application before).  Before timing both are
// run once and must give identical pixels.  Two pictures: a drawn sprite (filled shapes of a few colours, where
// flat areas repeat the same sums) and a speckled one (rings of colour with a
// quarter of the pixels random, where almost every neighbourhood differs).
// Allegro runs headless.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "bench_screen.h"
#include "model/inverse_map.h"
#include "model/nearest_color.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"
#include "ops/searching_filter.h"
#include "palette/palette_grid.h"

namespace {

constexpr int SIZE = MAX_SPRITE_SIZE;

enum Picture { PICTURE_DRAWN = 0, PICTURE_SPECKLED = 1, PICTURE_KINDS = 2 };
const char* const PICTURE_NAMES[] = {"drawn", "speckled"};

struct BenchState {
    FILTER blur;                       // Blur5x5: every coefficient 1, divisor 25
    BITMAP* pictures[PICTURE_KINDS];   // made once, copied into work_bitmap
    BITMAP* editor_out;                // results of the editor's filter
    BITMAP* searching_out;             // results of the searching filter
    FilterSource source;
    Selection whole;
};
BenchState bench_state;

struct Random {
    unsigned seed;
    int below(int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    }
};

// 256 unrelated colours.
void make_busy_palette() {
    Random random{20240601u};
    for (int i = 0; i < 256; ++i) {
        edit_palette[i].r = static_cast<unsigned char>(random.below(64));
        edit_palette[i].g = static_cast<unsigned char>(random.below(64));
        edit_palette[i].b = static_cast<unsigned char>(random.below(64));
    }
}

BITMAP* make_picture(Picture kind) {
    BITMAP* b = create_bitmap(SIZE, SIZE);
    if (!b) return nullptr;
    Random random{kind == PICTURE_DRAWN ? 7u : 11u};
    clear_to_color(b, 0);
    if (kind == PICTURE_DRAWN) {
        for (int i = 0; i < 24; ++i) {
            const int x = random.below(SIZE), y = random.below(SIZE), r = 4 + random.below(20);
            const int color = 1 + random.below(8);
            if (i % 2) circlefill(b, x, y, r, color);
            else rectfill(b, x, y, x + r, y + r / 2, color);
        }
        return b;
    }
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const int ring = ((x - 64) * (x - 64) + (y - 64) * (y - 64)) / 97;
            const int speckle = random.below(4) == 0 ? random.below(256) : 0;
            b->line[y][x] = static_cast<unsigned char>((ring * 7 + speckle) & 0xFF);
        }
    return b;
}

void use_picture(Picture kind) {
    edited_sprite().set_size(SIZE, SIZE);
    edited_sprite().set_selection(whole_sprite());
    clip_to_sprite();
    blit(bench_state.pictures[kind], edited_sprite().work_bitmap(), 0, 0, 0, 0, SIZE, SIZE);
}

bool start() {
    make_busy_palette();
    bench_state.blur = FILTER{};
    for (int& c : bench_state.blur.kernel) c = 1;
    bench_state.blur.divisor = 25;
    for (int k = 0; k < PICTURE_KINDS; ++k) {
        bench_state.pictures[k] = make_picture(static_cast<Picture>(k));
        if (!bench_state.pictures[k]) return false;
    }
    bench_state.editor_out = create_bitmap(SIZE, SIZE);
    bench_state.searching_out = create_bitmap(SIZE, SIZE);
    bench_state.source = FilterSource{edited_sprite().work_bitmap(), SIZE, SIZE, edit_palette, true};
    bench_state.whole = Selection{0, 0, SIZE - 1, SIZE - 1};
    return bench_state.editor_out && bench_state.searching_out;
}

// One application of the editor's filter.  Cold, its inverse colour map is
// dropped first, as a change of the palette does: every colour is searched
// again.  Warm, the map keeps what earlier applications with the same palette
// found, as when the user applies filters one after the other.
void editor_filter(bool cold) {
    if (cold) forget_inverse_color_map();
    filter_block(bench_state.blur, bench_state.source, bench_state.whole, bench_state.editor_out);
}

void searching_filter_once() {
    searching_filter::filter_block(bench_state.blur, bench_state.source, bench_state.whole, bench_state.searching_out);
}

int differing_pixels() {
    int n = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            n += bench_state.editor_out->line[y][x] != bench_state.searching_out->line[y][x];
    return n;
}

std::string name(const char* what, Picture kind) { return std::string(what) + "/" + PICTURE_NAMES[kind]; }

void bm_editor_filter(benchmark::State& state, Picture kind, bool cold) {
    use_picture(kind);
    for (auto _ : state) {
        editor_filter(cold);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
}

void bm_searching_filter(benchmark::State& state, Picture kind) {
    use_picture(kind);
    for (auto _ : state) {
        searching_filter_once();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
}

// The whole application as the filter list runs it: undo copy, one status
// line per row, the copy back and the redraw of the canvas and preview.
void bm_apply_filter(benchmark::State& state, Picture kind) {
    for (auto _ : state) {
        state.PauseTiming();
        use_picture(kind);  // the picture itself each time, not a blurred one
        state.ResumeTiming();
        apply_filter(&bench_state.blur);
    }
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
}

// Both filters once on each picture: the same pixels, or no timing at all.
bool same_results() {
    for (int k = 0; k < PICTURE_KINDS; ++k) {
        use_picture(static_cast<Picture>(k));
        const InverseColorMap& map = inverse_color_map(edit_palette);
        editor_filter(true);
        searching_filter_once();
        const int differences = differing_pixels();
        std::printf("5x5 blur on the %s %d x %d sprite: editor's filter and searching filter %s; "
                    "%ld colours looked up, %ld of them searched",
                    PICTURE_NAMES[k], SIZE, SIZE, differences ? "DIFFER" : "give identical pixels", map.lookups,
                    map.searches);
        if (differences) std::printf(" (%d pixels differ)", differences);
        std::printf("\n");
        if (differences) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_screen(argc, argv) || !create_editing_bitmaps() || !start()) {
        std::fprintf(stderr, "Allegro could not be started headless\n");
        return 1;
    }
    if (!same_results()) return 1;
    std::vector<bench::RatioPair> pairs;
    for (int k = 0; k < PICTURE_KINDS; ++k) {
        const auto kind = static_cast<Picture>(k);
        benchmark::RegisterBenchmark(name("editor_filter_cold", kind).c_str(), bm_editor_filter, kind, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("editor_filter_warm", kind).c_str(), bm_editor_filter, kind, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("searching_filter", kind).c_str(), bm_searching_filter, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("apply_filter", kind).c_str(), bm_apply_filter, kind)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({std::string("filter, ") + PICTURE_NAMES[k] + " sprite: searching / editor's, map cold",
                         name("searching_filter", kind), name("editor_filter_cold", kind), ">= 3"});
        pairs.push_back({std::string("filter, ") + PICTURE_NAMES[k] + " sprite: searching / editor's, map warm",
                         name("searching_filter", kind), name("editor_filter_warm", kind), ">= 3"});
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);
    destroy_editing_bitmaps();
    bench::stop_screen();
    return status;
}
