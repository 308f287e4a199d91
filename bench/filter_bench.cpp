// Cost of a 5 x 5 filter on the largest sprite (128 x 128) with a busy
// palette: the filter as the editor runs it, with its 997-slot colour cache,
// beside the same arithmetic searching the palette for every pixel.  Before
// timing, both are run once and must give identical pixels; the cache's hit
// rate is printed.  Allegro runs headless.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "model/nearest_color.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"

namespace {

constexpr int SIZE = MAX_SPRITE_SIZE;

struct BENCH_STATE {
    FILTER blur;            // Blur5x5: every coefficient 1, divisor 25
    BITMAP* cached_out;     // results of the cached filter
    BITMAP* reference_out;  // results of the search per pixel
    FILTER_SOURCE source;
    Selection whole;
};
BENCH_STATE bench;

unsigned random_seed = 20240601u;
int random_below(int n) {
    random_seed = random_seed * 1103515245u + 12345u;
    return static_cast<int>((random_seed >> 16) % static_cast<unsigned>(n));
}

enum Picture { PICTURE_DRAWN = 0, PICTURE_SPECKLED = 1 };
const char* const PICTURE_NAMES[] = {"drawn", "speckled"};

// 256 unrelated colours.
void make_busy_palette() {
    for (int i = 0; i < 256; ++i) {
        edit_palette[i].r = static_cast<unsigned char>(random_below(64));
        edit_palette[i].g = static_cast<unsigned char>(random_below(64));
        edit_palette[i].b = static_cast<unsigned char>(random_below(64));
    }
}

// A drawn sprite (filled shapes of a few colours on the background, where
// flat areas repeat the same sums) or a speckled one (rings of colour with a
// quarter of the pixels random, where almost every neighbourhood differs).
void make_picture(Picture kind) {
    sprite_w = sprite_h = SIZE;
    selection = whole_sprite();
    clip_to_sprite();
    clear_to_color(work_bitmap, 0);
    if (kind == PICTURE_DRAWN) {
        for (int i = 0; i < 24; ++i) {
            const int x = random_below(SIZE), y = random_below(SIZE), r = 4 + random_below(20);
            const int color = 1 + random_below(8);
            if (i % 2) circlefill(work_bitmap, x, y, r, color);
            else rectfill(work_bitmap, x, y, x + r, y + r / 2, color);
        }
        return;
    }
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const int ring = ((x - 64) * (x - 64) + (y - 64) * (y - 64)) / 97;
            const int speckle = random_below(4) == 0 ? random_below(256) : 0;
            work_bitmap->line[y][x] = static_cast<unsigned char>((ring * 7 + speckle) & 0xFF);
        }
}

bool start() {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    if (!screen || !create_editing_bitmaps()) return false;
    make_busy_palette();
    bench.blur = FILTER{};
    for (int& c : bench.blur.kernel) c = 1;
    bench.blur.divisor = 25;
    bench.cached_out = create_bitmap(SIZE, SIZE);
    bench.reference_out = create_bitmap(SIZE, SIZE);
    bench.source = FILTER_SOURCE{work_bitmap, SIZE, SIZE, edit_palette, true};
    bench.whole = Selection{0, 0, SIZE - 1, SIZE - 1};
    return bench.cached_out && bench.reference_out;
}

// The same filter without the cache: the nearest colour searched for every pixel.
void filter_without_cache(BITMAP* dest) {
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const FILTER_COLOR c = filtered_color(bench.blur, bench.source, x, y);
            dest->line[y][x] = static_cast<unsigned char>(nearest_color(edit_palette, c.r, c.g, c.b));
        }
}

void filter_with_cache(BITMAP* dest, COLOR_CACHE& cache) {
    clear_color_cache(cache);
    filter_block(bench.blur, bench.source, bench.whole, dest, cache);
}

int differing_pixels() {
    int n = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) n += bench.cached_out->line[y][x] != bench.reference_out->line[y][x];
    return n;
}

void BM_FilterWithCache(benchmark::State& state) {
    make_picture(static_cast<Picture>(state.range(0)));
    COLOR_CACHE cache;
    for (auto _ : state) {
        filter_with_cache(bench.cached_out, cache);
        benchmark::ClobberMemory();
    }
    state.counters["hit_rate"] = static_cast<double>(cache.hits) / static_cast<double>(cache.lookups);
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
}
BENCHMARK(BM_FilterWithCache)
    ->ArgName("speckled")
    ->Arg(PICTURE_DRAWN)
    ->Arg(PICTURE_SPECKLED)
    ->Unit(benchmark::kMillisecond);

void BM_FilterSearchingEveryPixel(benchmark::State& state) {
    make_picture(static_cast<Picture>(state.range(0)));
    for (auto _ : state) {
        filter_without_cache(bench.reference_out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
}
BENCHMARK(BM_FilterSearchingEveryPixel)
    ->ArgName("speckled")
    ->Arg(PICTURE_DRAWN)
    ->Arg(PICTURE_SPECKLED)
    ->Unit(benchmark::kMillisecond);

// The whole application as the filter list runs it: undo copy, one status
// line per row, the copy back and the redraw of the canvas and preview.
void BM_ApplyFilter(benchmark::State& state) {
    const auto kind = static_cast<Picture>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        make_picture(kind);  // a fresh picture each time, not a blurred one
        state.ResumeTiming();
        apply_filter(&bench.blur);
    }
    state.SetItemsProcessed(state.iterations() * SIZE * SIZE);
}
BENCHMARK(BM_ApplyFilter)
    ->ArgName("speckled")
    ->Arg(PICTURE_DRAWN)
    ->Arg(PICTURE_SPECKLED)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!start()) {
        std::fprintf(stderr, "Allegro could not be started headless\n");
        return 1;
    }
    for (Picture kind : {PICTURE_DRAWN, PICTURE_SPECKLED}) {
        make_picture(kind);
        COLOR_CACHE cache;
        filter_with_cache(bench.cached_out, cache);
        filter_without_cache(bench.reference_out);
        const int differences = differing_pixels();
        std::printf("5x5 blur on a %s %d x %d sprite: %ld lookups, %ld answered by the cache (hit rate %.1f %%); "
                    "cached and uncached results %s\n",
                    PICTURE_NAMES[kind], SIZE, SIZE, cache.lookups, cache.hits,
                    100.0 * static_cast<double>(cache.hits) / static_cast<double>(cache.lookups),
                    differences ? "DIFFER" : "identical");
        if (differences) {
            std::printf("%d pixels differ\n", differences);
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
