// The command line's import of many sprites: unsheet --cell cutting a sheet
// into 10,000 and 100,000 cells, and import or unsheet putting that many
// pictures into a datafile (new sprites, or sprites of those names already
// there, up to 1,000,000).  Each picture finds its sprite by name in an index
// built once, so the time a sprite costs should not grow with the datafile:
// the figure of each benchmark is the time per sprite, and the ratios compare
// 100,000 with 10,000.  (Looking each name up along the bank took 7 s for
// 40,000 cells, 46 s for 90,000.)  Allegro runs with no display; the whole
// command writes its datafile in a temporary folder.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "cli/commands.h"
#include "cli/sprite_import.h"
#include "cli/sprite_names.h"
#include "codec/png_codec.h"

namespace {

constexpr int CELL = 8;

// What the commands tell goes nowhere.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};
NullBuffer null_buffer;
std::ostream nowhere(&null_buffer);

std::string folder;  // the temporary folder of this run

std::string cell_name(int i) {
    char name[24];
    std::snprintf(name, sizeof name, "WALK_%06d", i);
    return name;
}

BitmapPtr cell_picture(int i) {
    BitmapPtr b(create_bitmap(CELL, CELL));
    if (!b) std::abort();
    clear_to_color(b.get(), 1 + i % 250);
    return b;
}

// Seconds per sprite, as the benchmark's time.
void report_per_sprite(benchmark::State& state, std::chrono::steady_clock::time_point start, int sprites) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count() / sprites);
}

// range(0): sprites; range(1): 1 when the datafile holds sprites of those
// names already (each is replaced), 0 when each is new.
void BM_PutSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool existing = state.range(1) != 0;
    for (auto _ : state) {
        CliDatafile data;
        if (existing)
            for (int i = 0; i < count; ++i) append_sprite(data.bank, cell_name(i), cell_picture(i));
        std::vector<NewSprite> sprites;
        sprites.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) sprites.push_back({{}, cell_picture(count - 1 - i)});

        const auto start = std::chrono::steady_clock::now();
        const SpriteTargets targets(data.bank, SpriteTargets::From::sheets);
        for (int i = 0; i < count; ++i)
            sprites[static_cast<size_t>(i)].target = targets.for_sheet_name(cell_name(i));
        benchmark::DoNotOptimize(put_sprites(data, sprites));
        report_per_sprite(state, start, count);
    }
}
BENCHMARK(BM_PutSprites)
    ->ArgNames({"sprites", "existing"})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Iterations(1)  // the time reported is per sprite: one pass is many of them
    ->Unit(benchmark::kMicrosecond);

// A sheet of `cells` cells of 8 x 8 in rows of 317 (the square's side for
// 100,000), every cell holding pixels.
std::string sheet_file(int cells) {
    const std::string path = folder + "/sheet" + std::to_string(cells) + ".png";
    if (access(path.c_str(), F_OK) == 0) return path;
    const int columns = 317, rows = (cells + columns - 1) / columns;
    BitmapPtr sheet(create_bitmap(columns * CELL, rows * CELL));
    if (!sheet) std::abort();
    clear_to_color(sheet.get(), 0);
    for (int i = 0; i < cells; ++i)
        rectfill(sheet.get(), i % columns * CELL, i / columns * CELL, i % columns * CELL + CELL - 1,
                 i / columns * CELL + CELL - 1, 1 + i % 250);
    PACKFILE* f = pack_fopen(path.c_str(), "w");
    if (!f || !write_png(f, sheet.get(), sheet->w, sheet->h, default_palette)) std::abort();
    pack_fclose(f);
    return path;
}

// The whole command: pelkin unsheet SHEET.png NEW.dat --cell 8x8, the sheet
// read, cut, each cell named and put, the datafile written.
void BM_UnsheetCells(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    UnsheetOptions options;
    options.sheet = sheet_file(cells);
    options.file = folder + "/cells.dat";
    options.cell = CellSize{CELL, CELL};
    options.prefix = "walk";
    for (auto _ : state) {
        std::remove(options.file.c_str());
        const auto start = std::chrono::steady_clock::now();
        run_unsheet(options, nowhere);
        report_per_sprite(state, start, cells);
    }
    std::remove(options.file.c_str());
}
BENCHMARK(BM_UnsheetCells)
    ->ArgName("cells")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(8);
    char made[] = "/tmp/cli_import_bench_XXXXXX";
    if (!mkdtemp(made)) return 1;
    folder = made;
    // A search along the bank for each name made these ratios 10 (and 100
    // for 1,000,000 / 100,000).  Replacing finds each sprite in an index that
    // at 100,000 names no longer fits the processor's caches, and at
    // 1,000,000 takes the old pictures back from 600 MB: each look-up costs
    // more, as any look-up in memory of that size does, but not more with
    // every sprite.
    const std::vector<bench::RatioPair> pairs{
        {"time per sprite, 100,000 new sprites / 10,000",
         "BM_PutSprites/sprites:100000/existing:0/iterations:1/manual_time",
         "BM_PutSprites/sprites:10000/existing:0/iterations:1/manual_time", "<= 1.2"},
        {"time per sprite, 100,000 replaced / 10,000",
         "BM_PutSprites/sprites:100000/existing:1/iterations:1/manual_time",
         "BM_PutSprites/sprites:10000/existing:1/iterations:1/manual_time", "<= 2"},
        {"time per sprite, 1,000,000 replaced / 100,000",
         "BM_PutSprites/sprites:1000000/existing:1/iterations:1/manual_time",
         "BM_PutSprites/sprites:100000/existing:1/iterations:1/manual_time", "<= 2.5"},
        {"unsheet --cell, time per cell, 100,000 cells / 10,000",
         "BM_UnsheetCells/cells:100000/iterations:1/manual_time",
         "BM_UnsheetCells/cells:10000/iterations:1/manual_time", "<= 1.2"},
    };
    const int status = bench::run_benchmarks(argc, argv, pairs);
    for (const char* name : {"/sheet10000.png", "/sheet100000.png", "/cells.dat"})
        std::remove((folder + name).c_str());
    rmdir(made);
    return status;
}
