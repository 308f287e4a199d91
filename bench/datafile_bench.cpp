// Writing and reading a bank of 2000 sprites of 64 x 64, in both layouts,
// packed and plain; the editor's reader beside Allegro's load_datafile on the
// same file.  Then the same sprites with 200 samples of 100 KB kept beside
// them, loaded and saved as the editor does.  Before the timings, the peak
// memory of reading a file holding one object of 100 MB, and of a short file
// whose object announces 100 MB, each in a process of its own.
//
// The reads are timed twice.  Google Benchmark repeats a load hundreds of
// times in one warm process, where each load finds the memory the last one
// freed ready for reuse.  The editor and a game load a datafile once, in a
// process whose heap is new: so each file is also loaded in processes of
// their own, made afresh for every load (--fresh_repetitions=N of them a side,
// 12 by default, 0 for none), both readers' loads interleaved in random
// order.  Each such process times its one load, then reads the file the other
// way and compares every sprite's pixels; the ratios print beside the warm
// ones, "fresh process" in their labels.
//
//   datafile_bench [--fresh_repetitions=N] [Google Benchmark flags]
//   datafile_bench --fresh_load ours|allegro FILE   (one fresh load: "ms sprites same")
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "codec/datafile_header.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_writer.h"
#include "model/kept_objects.h"
#include "game_files.h"

namespace {

constexpr int SPRITES = 2000;
constexpr int SIZE = 64;
constexpr int SAMPLES = 200;
constexpr size_t SAMPLE_BYTES = 100 * 1024;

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

// The bank's sprites with SAMPLES samples kept beside them, one after every
// tenth sprite, as a game's datafile may hold them.
struct BenchKept {
    KeptObjectSet kept;
    BenchKept() {
        kept.from_file = true;
        KeptObject palette;
        palette.type = DAT_PALETTE;
        palette.properties.push_back({static_cast<uint32_t>(DAT_NAME), "GAME_PAL"});
        palette.edited_palette = true;
        kept.objects.push_back(palette);
        for (int i = 0; i < SAMPLES; ++i) {
            KeptObject sample;
            sample.type = DAT_SAMPLE;
            sample.properties.push_back({static_cast<uint32_t>(DAT_NAME), "SOUND_" + std::to_string(i)});
            // An 8-bit mono sample at 11025 Hz, as Allegro's loader reads one.
            const uint32_t length = SAMPLE_BYTES - 8;
            sample.data = {0, 8, 0x2b, 0x11, static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                           static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
            sample.data.resize(SAMPLE_BYTES);
            for (size_t j = 8; j < SAMPLE_BYTES; ++j) sample.data[j] = static_cast<unsigned char>((j * (i + 3)) >> 4);
            sample.after = 10 * i + 1;
            kept.objects.push_back(sample);
        }
        kept.sprite_properties.resize(SPRITES);
        for (int i = 0; i < SPRITES; ++i) {
            bench_bank->entries[i].file_serial = i + 1;
            kept.sprite_properties[i].push_back({static_cast<uint32_t>(DAT_NAME), bench_bank->names[i]});
        }
        std::memcpy(kept.palette_at_load, bench_bank->palette, sizeof(PALETTE));
    }
};
BenchKept* bench_kept = nullptr;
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

const Variant MIXED_VARIANTS[] = {{"mixed_v22_plain", DatafileLayout::v22, false},
                                  {"mixed_v22_packed", DatafileLayout::v22, true}};

// Files built by Allegro's dat as a game's (bench/game_files.h): plain, packed
// per object, packed as a whole.  Labels match the files' names.
const Variant GAME_VARIANTS[] = {{"game_c0", DatafileLayout::v22, false},
                                 {"game_c1", DatafileLayout::v22, true},
                                 {"game_c2", DatafileLayout::v22, true}};
bench::GameFiles game_files;
size_t game_sprites = 0;  // the 8-bit bitmaps at the top of the game's files
size_t game_bytes = 0;    // what load_datafile makes of a game file

std::string file_for(const Variant& v) { return scratch_dir + "/" + v.label + ".dat"; }

bool is_mixed(const Variant& v) { return std::string(v.label).compare(0, 5, "mixed") == 0; }
bool is_game(const Variant& v) { return std::string(v.label).compare(0, 4, "game") == 0; }

bool write_variant(const Variant& v) {
    DatafileOptions options{v.layout, v.packed};
    return encode_datafile_file(file_for(v).c_str(), bench_bank->bank, bench_bank->palette, options, nullptr,
                               is_mixed(v) ? &bench_kept->kept : nullptr) == DatafileWriteResult::ok;
}

size_t bytes_of(const Variant& v) {
    if (is_game(v)) return game_bytes;
    return size_t(SPRITES) * SIZE * SIZE + (is_mixed(v) ? size_t(SAMPLES) * SAMPLE_BYTES : 0);
}

void bm_write(benchmark::State& state, Variant v) {
    for (auto _ : state) {
        if (!write_variant(v)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes_of(v));
}

void bm_read_ours(benchmark::State& state, Variant v) {
    const size_t kept = is_mixed(v) ? SAMPLES + 1 : 1;
    const size_t sprites = is_game(v) ? game_sprites : SPRITES;
    for (auto _ : state) {
        DatafileContents contents;
        if (decode_datafile_file(file_for(v).c_str(), contents) != DatafileError::none ||
            contents.entries.size() != sprites ||
            (v.layout == DatafileLayout::v22 && !is_game(v) && contents.kept.size() != kept)) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(contents.entries.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes_of(v));
}

void bm_read_allegro(benchmark::State& state, Variant v) {
    for (auto _ : state) {
        DATAFILE* d = load_datafile(file_for(v).c_str());
        if (!d) state.SkipWithError("load_datafile failed");
        benchmark::DoNotOptimize(d);
        if (d) unload_datafile(d);
    }
    state.SetBytesProcessed(state.iterations() * bytes_of(v));
}

// ---- memory of reading one large object -------------------------------------

// A plain named datafile of one DATA object: `announced` bytes said, `real`
// bytes there.
void write_one_object(const std::string& path, uint32_t announced, size_t real) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    auto put32 = [&](uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        std::fwrite(b, 1, 4, f);
    };
    std::fwrite("slh.ALL.", 1, 8, f);
    put32(1);
    std::fwrite("DATA", 1, 4, f);
    put32(announced);
    put32(announced);
    std::vector<unsigned char> piece(1 << 20, 0x5a);
    for (size_t left = real; left > 0;) {
        const size_t n = std::min(left, piece.size());
        std::fwrite(piece.data(), 1, n, f);
        left -= n;
    }
    std::fclose(f);
}

// Peak resident memory of a child process that reads the file, in MB, and
// whether the read succeeded.
void print_read_memory(const char* what, const std::string& path) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return;
    const pid_t child = fork();
    if (child == 0) {
        struct rusage before;
        getrusage(RUSAGE_SELF, &before);
        DatafileContents contents;
        const DatafileError e = decode_datafile_file(path.c_str(), contents);
        struct rusage after;
        getrusage(RUSAGE_SELF, &after);
        const long figures[2] = {after.ru_maxrss - before.ru_maxrss, e == DatafileError::none};
        if (write(pipe_fds[1], figures, sizeof figures) != sizeof figures) _exit(1);
        _exit(0);
    }
    long figures[2] = {0, 0};
    if (read(pipe_fds[0], figures, sizeof figures) != sizeof figures) figures[0] = -1;
    waitpid(child, nullptr, 0);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    std::printf("%-46s file %7.1f MB  peak memory grew %7.1f MB  %s\n", what,
                static_cast<double>(file_size_ex(path.c_str())) / (1 << 20), figures[0] / 1024.0,
                figures[1] ? "read" : "refused");
}

void print_memory_figures() {
    const std::string big = scratch_dir + "/big_object.dat";
    write_one_object(big, 100u << 20, 100u << 20);
    print_read_memory("one object of 100 MB", big);
    write_one_object(big, 100u << 20, 1000);
    print_read_memory("an object announcing 100 MB, 1000 bytes there", big);
    write_one_object(big, 0x7fffffffu, 1 << 20);
    print_read_memory("an object announcing 2 GB, 1 MB there", big);
    std::remove(big.c_str());
    std::fflush(stdout);
}

// The sprites the bank takes from a game file, and the bytes of everything
// Allegro's loader makes of it.
bool count_game_file() {
    DATAFILE* d = load_datafile(game_files.plain.c_str());
    if (!d) return false;
    for (DATAFILE* o = d; o->type != DAT_END; ++o) {
        if (o->type == DAT_BITMAP && bitmap_color_depth(static_cast<BITMAP*>(o->dat)) == 8) ++game_sprites;
        game_bytes += static_cast<size_t>(o->size);
    }
    unload_datafile(d);
    return game_sprites > 0;
}

// ---- loads in fresh processes --------------------------------------------------

constexpr int FRESH_REPETITIONS = 12;
const char* const OURS = "ours";
const char* const ALLEGRO = "allegro";

// The 8-bit bitmaps at the top of what load_datafile made, in file order: the
// objects the editor's reader makes sprites of.
std::vector<BITMAP*> allegro_sprites(DATAFILE* d) {
    std::vector<BITMAP*> out;
    for (DATAFILE* o = d; o && o->type != DAT_END; ++o)
        if (o->type == DAT_BITMAP && bitmap_color_depth(static_cast<BITMAP*>(o->dat)) == 8)
            out.push_back(static_cast<BITMAP*>(o->dat));
    return out;
}

bool same_sprites(const DatafileContents& ours, DATAFILE* allegro) {
    const std::vector<BITMAP*> theirs = allegro_sprites(allegro);
    if (theirs.size() != ours.entries.size()) return false;
    for (size_t i = 0; i < theirs.size(); ++i) {
        const BITMAP *a = ours.entries[i].bitmap.get(), *b = theirs[i];
        if (!a || a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(a->line[y], b->line[y], static_cast<size_t>(a->w)) != 0) return false;
    }
    return true;
}

// One load of `path` by `side`, timed, in this process started for it alone;
// then the other reader's, untimed, and the sprites of both compared.
int run_fresh_load(const std::string& side, const char* path) {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    DatafileContents contents;
    DATAFILE* d = nullptr;
    const auto t0 = std::chrono::steady_clock::now();
    if (side == OURS) {
        if (decode_datafile_file(path, contents) != DatafileError::none) return 1;
    } else {
        d = load_datafile(path);
        if (!d) return 1;
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (side == OURS) d = load_datafile(path);
    else if (decode_datafile_file(path, contents) != DatafileError::none) return 1;
    const bool same = d && same_sprites(contents, d);
    std::printf("%.4f %zu %d\n", std::chrono::duration<double, std::milli>(t1 - t0).count(), contents.entries.size(),
                same ? 1 : 0);
    if (d) unload_datafile(d);
    return 0;
}

// A load's milliseconds, from a process of its own; false when it failed or
// its sprites differed from the other reader's.
bool fresh_load_ms(const std::string& self, const char* side, const Variant& v, double& ms) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string path = file_for(v);
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        const char* const args[] = {self.c_str(), "--fresh_load", side, path.c_str(), nullptr};
        execv(self.c_str(), const_cast<char* const*>(args));
        _exit(127);
    }
    close(fds[1]);
    char text[128] = {};
    ssize_t got = 0, n;
    while (got < static_cast<ssize_t>(sizeof text) - 1 && (n = read(fds[0], text + got, sizeof text - 1 - got)) > 0)
        got += n;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    size_t sprites = 0;
    int same = 0;
    if (std::sscanf(text, "%lf %zu %d", &ms, &sprites, &same) != 3 || !same || sprites == 0) {
        std::fprintf(stderr, "the fresh load of %s by %s failed or its sprites differ from the other reader's\n",
                     path.c_str(), side);
        return false;
    }
    return true;
}

struct FreshFigures {
    std::vector<double> ours_ms, allegro_ms;
};

// Every variant's loads, each in a fresh process, in random order; the ratios
// of each repetition's two loads.
bool measure_fresh(const std::vector<Variant>& variants, int repetitions, std::vector<FreshFigures>& out) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = 0;
    out.assign(variants.size(), FreshFigures{});
    std::vector<std::pair<size_t, const char*>> loads;
    for (size_t i = 0; i < variants.size(); ++i) {
        loads.push_back({i, OURS});
        loads.push_back({i, ALLEGRO});
    }
    std::mt19937 shuffle(2026);
    for (int r = 0; r < repetitions; ++r) {
        std::shuffle(loads.begin(), loads.end(), shuffle);
        for (const auto& [i, side] : loads) {
            double ms = 0;
            if (!fresh_load_ms(self, side, variants[i], ms)) return false;
            (side == OURS ? out[i].ours_ms : out[i].allegro_ms).push_back(ms);
        }
    }
    return true;
}

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void print_fresh_times(const std::vector<Variant>& variants, const std::vector<FreshFigures>& figures) {
    std::printf("\nloads in fresh processes, ms (median of %zu): ours, Allegro's load_datafile\n",
                figures.empty() ? size_t(0) : figures.front().ours_ms.size());
    for (size_t i = 0; i < variants.size(); ++i)
        std::printf("  %-18s %9.2f %9.2f\n", variants[i].label, median_of(figures[i].ours_ms),
                    median_of(figures[i].allegro_ms));
    std::printf("\n");
    std::fflush(stdout);
}

// --fresh_repetitions=N, taken out of the arguments.
int take_fresh_repetitions(int& argc, char** argv) {
    const std::string flag = "--fresh_repetitions=";
    int repetitions = FRESH_REPETITIONS;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).compare(0, flag.size(), flag) != 0) continue;
        repetitions = std::max(0, std::atoi(argv[i] + flag.size()));
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return repetitions;
}

// Whether --benchmark_filter (when given, as a regular expression to find)
// picks a read of the variant: the fresh loads follow the same choice.
bool filter_takes(int argc, char** argv, const Variant& v) {
    const std::string flag = "--benchmark_filter=";
    std::string filter;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).compare(0, flag.size(), flag) == 0) filter = argv[i] + flag.size();
    if (filter.empty() || filter == "all" || filter[0] == '-') return true;
    const std::regex re(filter);
    return std::regex_search(std::string("read_ours/") + v.label, re) ||
           std::regex_search(std::string("read_allegro/") + v.label, re);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--fresh_load") == 0) return run_fresh_load(argv[2], argv[3]);
    const int fresh_repetitions = take_fresh_repetitions(argc, argv);
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    char dir_template[] = "/tmp/pelkin_bench_XXXXXX";
    if (!mkdtemp(dir_template)) return 2;
    scratch_dir = dir_template;
    bench_bank = new BenchBank;
    bench_kept = new BenchKept;
    print_memory_figures();

    std::vector<Variant> all(std::begin(VARIANTS), std::end(VARIANTS));
    all.insert(all.end(), std::begin(MIXED_VARIANTS), std::end(MIXED_VARIANTS));
    const bool games = bench::make_game_files(scratch_dir, game_files) && count_game_file();
    if (games) all.insert(all.end(), std::begin(GAME_VARIANTS), std::end(GAME_VARIANTS));
    for (const Variant& v : all)
        if (!is_game(v) && !write_variant(v)) return 2;  // the reads need the files first
    std::vector<Variant> fresh;
    for (const Variant& v : all)
        if (fresh_repetitions > 0 && filter_takes(argc, argv, v)) fresh.push_back(v);
    std::vector<FreshFigures> fresh_figures;
    if (!fresh.empty()) {
        if (!measure_fresh(fresh, fresh_repetitions, fresh_figures)) return 1;
        print_fresh_times(fresh, fresh_figures);
    }
    std::vector<bench::RatioPair> pairs;
    for (const Variant& v : all) {
        pairs.push_back({std::string("datafile read, ") + v.label + ": ours / Allegro's load_datafile",
                         std::string("read_ours/") + v.label, std::string("read_allegro/") + v.label, "<= 1"});
        for (size_t i = 0; i < fresh.size(); ++i) {
            if (std::strcmp(fresh[i].label, v.label) != 0) continue;
            bench::RatioPair p{std::string("datafile read, ") + v.label + ", fresh process: ours / load_datafile",
                               "", "", "<= 1"};
            for (size_t r = 0; r < fresh_figures[i].ours_ms.size(); ++r)
                p.measured.push_back(fresh_figures[i].ours_ms[r] / fresh_figures[i].allegro_ms[r]);
            pairs.push_back(p);
        }
        if (!is_game(v))
            benchmark::RegisterBenchmark((std::string("write/") + v.label).c_str(), bm_write, v)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("read_ours/") + v.label).c_str(), bm_read_ours, v)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("read_allegro/") + v.label).c_str(), bm_read_allegro, v)
            ->Unit(benchmark::kMillisecond);
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);

    delete bench_kept;
    delete bench_bank;
    for (const Variant& v : all) {
        std::remove(file_for(v).c_str());
        std::remove(header_file_name(file_for(v)).c_str());
    }
    rmdir(scratch_dir.c_str());
    return status;
}
