// Writing and reading a bank of 2000 sprites of 64 x 64, in both layouts,
// packed and plain; the editor's reader beside Allegro's load_datafile on the
// same file.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "files/datafile_header.h"
#include "files/datafile_reader.h"
#include "files/datafile_writer.h"

namespace {

constexpr int SPRITES = 2000;
constexpr int SIZE = 64;

// A bank of SPRITES entries with patterned pictures, built once.
struct BenchBank {
    std::vector<SPRITE_ENTRY> entries;
    std::vector<std::string> names;
    SPRITE_BANK bank{nullptr, nullptr, 0};
    PALETTE palette;

    BenchBank() : entries(SPRITES), names(SPRITES) {
        for (int i = 0; i < SPRITES; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "SPRITE_%04d", i);
            names[i] = name;
            BITMAP* b = create_bitmap(SIZE, SIZE);
            for (int y = 0; y < SIZE; ++y)
                for (int x = 0; x < SIZE; ++x)
                    b->line[y][x] = static_cast<unsigned char>(((x / 8 + y / 8 + i) % 5) * 40 + (x == y));
            entries[i] = SPRITE_ENTRY{&names[i][0], b, i + 1 < SPRITES ? &entries[i + 1] : nullptr,
                                      i ? &entries[i - 1] : nullptr};
        }
        bank = SPRITE_BANK{&entries[0], &entries[0], SPRITES};
        for (int i = 0; i < PAL_SIZE; ++i)
            palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 4),
                             static_cast<unsigned char>(63 - i % 64), 0};
    }
    ~BenchBank() {
        for (SPRITE_ENTRY& e : entries) destroy_bitmap(e.bitmap);
    }
};

BenchBank* bench_bank = nullptr;
std::string scratch_dir;

struct Variant {
    const char* label;
    DatafileLayout layout;
    bool packed;
};
const Variant VARIANTS[] = {{"v22_plain", DatafileLayout::v22, false},
                            {"v22_packed", DatafileLayout::v22, true},
                            {"v21_plain", DatafileLayout::v21, false},
                            {"v21_packed", DatafileLayout::v21, true}};

std::string file_for(const Variant& v) { return scratch_dir + "/" + v.label + ".dat"; }

bool write_variant(const Variant& v) {
    DATAFILE_OPTIONS options{v.layout, v.packed};
    return write_datafile_file(file_for(v).c_str(), bench_bank->bank, bench_bank->palette, options,
                               nullptr) == DatafileWriteResult::ok;
}

void bm_write(benchmark::State& state, Variant v) {
    for (auto _ : state) {
        if (!write_variant(v)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * SPRITES * SIZE * SIZE);
}

void bm_read_ours(benchmark::State& state, Variant v) {
    for (auto _ : state) {
        DatafileContents contents;
        if (read_datafile_file(file_for(v).c_str(), contents) != DatafileError::none ||
            contents.entries.size() != SPRITES) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(contents.entries.data());
    }
    state.SetBytesProcessed(state.iterations() * SPRITES * SIZE * SIZE);
}

void bm_read_allegro(benchmark::State& state, Variant v) {
    for (auto _ : state) {
        DATAFILE* d = load_datafile(file_for(v).c_str());
        if (!d) state.SkipWithError("load_datafile failed");
        benchmark::DoNotOptimize(d);
        if (d) unload_datafile(d);
    }
    state.SetBytesProcessed(state.iterations() * SPRITES * SIZE * SIZE);
}

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    char dir_template[] = "/tmp/pelkin_bench_XXXXXX";
    if (!mkdtemp(dir_template)) return 2;
    scratch_dir = dir_template;
    bench_bank = new BenchBank;

    std::vector<bench::RatioPair> pairs;
    for (const Variant& v : VARIANTS) {
        if (!write_variant(v)) return 2;
        pairs.push_back({std::string("datafile read, ") + v.label + ": ours / Allegro's load_datafile",
                         std::string("read_ours/") + v.label, std::string("read_allegro/") + v.label, "<= 1"});  // the read benchmarks need the files first
        benchmark::RegisterBenchmark((std::string("write/") + v.label).c_str(), bm_write, v)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("read_ours/") + v.label).c_str(), bm_read_ours, v)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("read_allegro/") + v.label).c_str(), bm_read_allegro, v)
            ->Unit(benchmark::kMillisecond);
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);

    delete bench_bank;
    for (const Variant& v : VARIANTS) {
        std::remove(file_for(v).c_str());
        std::remove(header_file_name(file_for(v)).c_str());
    }
    rmdir(scratch_dir.c_str());
    return status;
}
