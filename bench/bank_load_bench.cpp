// Loading a bank of many sprites as the editor loads one (read_datafile: the
// file read and checked to its end, the bank made beside the old one, the
// list's range, the palette, the status line) and drawing the main screen
// for the first time: the time from the start of the load to the end of that
// drawing, and the peak memory the load added, for banks of 100, 10,000 and
// 50,000 sprites of 32 x 32.  Three kinds of file: the editor's own (named,
// plain and packed) and a named one whose sprites carry the properties
// Allegro's grabber gives (a date, the file each came from, positions), which
// the editor keeps for saving.
//
// Each load runs in a process of its own, made afresh for every repetition
// (the repetitions of all loads interleaved at random), so that the memory
// figures are the load's alone.  The headless screen is a 640 x 480 memory
// bitmap; with --window it is the editor's real window (bench/on_xvfb.sh).
// The fade-in of the first drawing, paced by the display, is left out.
//
//   bank_load_bench [--window] [--repetitions N] [--child FILE COUNT]
//
// --child runs one load and prints its figures (for valgrind --tool=callgrind).
#include <allegro.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_screen.h"

#include "app/main_dialog.h"
#include "app/wiring.h"
#include "codec/datafile_writer.h"
#include "files/datafile_commands.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/input.h"
#include "model/bank.h"
#include "model/kept_objects.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "palette/color_match.h"
#include "palette/palette_grid.h"
#include "panels/anim_panel.h"
#include "shell/main_screen.h"
#include "shell/resources.h"

namespace {

constexpr int SIZE = 32;
const int COUNTS[] = {100, 10000, 50000};
constexpr int MAIN_FADE_IN = 41;  // main_dialog's object whose d1 counts the fades to do

struct FileKind {
    const char* label;
    bool packed;
    bool grabber_properties;
};
const FileKind KINDS[] = {{"plain", false, false}, {"packed", true, false}, {"grabber", false, true}};

std::string build_dir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = 0;
    std::string dir(path);
    dir = dir.substr(0, dir.rfind('/'));          // build/bench
    return dir.substr(0, dir.rfind('/'));          // build
}

// ---- the files ---------------------------------------------------------------

// A bank of `count` drawn 32 x 32 sprites, written as `kind` says.
bool write_bank_file(const std::string& path, int count, const FileKind& kind) {
    std::vector<SPRITE_ENTRY> entries(count);
    std::vector<std::string> names(count);
    KeptObjectSet kept;
    kept.from_file = kind.grabber_properties;
    for (int i = 0; i < count; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "SPRITE_%05d", i);
        names[i] = name;
        BITMAP* b = create_bitmap(SIZE, SIZE);
        clear_to_color(b, 0);
        circlefill(b, SIZE / 2, SIZE / 2, SIZE / 2 - 2 - i % 5, 16 + i % 200);
        rectfill(b, 10, 10, 14 + i % 7, 13, 15);
        entries[i] = SPRITE_ENTRY{&names[i][0], b, i + 1 < count ? &entries[i + 1] : nullptr, i ? &entries[i - 1] : nullptr};
        if (!kind.grabber_properties) continue;
        entries[i].file_serial = i + 1;
        const std::string orig = "/home/artist/games/rocket/sprites/" + names[i] + ".pcx";
        kept.sprite_properties.push_back({{static_cast<uint32_t>(DAT_ID('D', 'A', 'T', 'E')), "12-24-2026, 13:49"},
                                          {static_cast<uint32_t>(DAT_NAME), names[i]},
                                          {static_cast<uint32_t>(DAT_ID('O', 'R', 'I', 'G')), orig},
                                          {static_cast<uint32_t>(DAT_ID('X', 'P', 'O', 'S')), std::to_string(i % 640)},
                                          {static_cast<uint32_t>(DAT_ID('Y', 'P', 'O', 'S')), std::to_string(i % 480)}});
    }
    if (kind.grabber_properties) {
        KeptObject palette;
        palette.type = DAT_PALETTE;
        palette.edited_palette = true;
        palette.properties.push_back({static_cast<uint32_t>(DAT_NAME), "GAME_PAL"});
        kept.objects.push_back(palette);
    }
    const SPRITE_BANK bank{&entries[0], &entries[0], count};
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i)
        pal[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 4),
                     static_cast<unsigned char>(63 - i % 64), 0};
    std::memcpy(kept.palette_at_load, pal, sizeof(PALETTE));
    const DatafileOptions options{DatafileLayout::v22, kind.packed};
    const bool ok = encode_datafile_file(path.c_str(), bank, pal, options, nullptr,
                                        kind.grabber_properties ? &kept : nullptr) == DatafileWriteResult::ok;
    for (SPRITE_ENTRY& e : entries) destroy_bitmap(e.bitmap);
    return ok;
}

// ---- one load, in a process of its own ----------------------------------------

long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

// What editor_init sets up for the main screen, on the bench's screen.
bool start_editor(int& argc, char** argv) {
    if (!bench::start_screen(argc, argv)) return false;
    res_data = load_datafile((build_dir() + "/pelkin.dat").c_str());
    if (!res_data) {
        std::fprintf(stderr, "no %s/pelkin.dat\n", build_dir().c_str());
        return false;
    }
    connect_toolkit();
    link_main_screen();
    const RGB* start = res_palette(RES_START_PALETTE);
    for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = start[i];
    display::set_palette(edit_palette);
    remap_gui_colors();
    if (!build_gui_image_copies() || !create_editing_bitmaps() || !anim_create_preview_area()) return false;
    font = res_font(font_index);
    main_dialog[MAIN_FADE_IN].d1 = 0;
    return true;
}

// Loads the file and draws the main screen once; prints "ms growth_kb peak_kb
// entries".
int run_child(int argc, char** argv, const char* path) {
    if (!start_editor(argc, argv)) return 2;
    // The runner ends when the spent script gives it Esc, after its first turn.
    input::play_script(input::parse_script("move 600 10"));
    const long rss_before = status_kb("VmRSS:");
    const auto t0 = std::chrono::steady_clock::now();
    read_datafile(path);
    gui::gui_running = true;
    gui::run_dialog(main_dialog, -1, true);
    const auto t1 = std::chrono::steady_clock::now();
    const long peak = status_kb("VmHWM:");
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    std::printf("%.3f %ld %ld %d\n", ms, peak - rss_before, peak, sprite_bank.count);
    std::fflush(stdout);
    return 0;
}

// ---- the parent: files, repetitions, figures -----------------------------------

struct Load {
    const FileKind* kind;
    int count;
    std::string path;
    std::vector<double> ms;
    std::vector<long> growth_kb, peak_kb;
};

bool run_load(const std::string& self, bool window, Load& load) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        const std::string count = std::to_string(load.count);
        std::vector<const char*> args{self.c_str(), "--child", load.path.c_str(), count.c_str()};
        if (window) args.push_back("--window");
        args.push_back(nullptr);
        execv(self.c_str(), const_cast<char* const*>(args.data()));
        _exit(127);
    }
    close(fds[1]);
    char text[256] = {};
    ssize_t got = 0, n;
    while (got < static_cast<ssize_t>(sizeof text) - 1 && (n = read(fds[0], text + got, sizeof text - 1 - got)) > 0) got += n;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double ms;
    long growth, peak;
    int entries;
    if (std::sscanf(text, "%lf %ld %ld %d", &ms, &growth, &peak, &entries) != 4 || entries != load.count) {
        std::fprintf(stderr, "the load of %s failed\n", load.path.c_str());
        return false;
    }
    load.ms.push_back(ms);
    load.growth_kb.push_back(growth);
    load.peak_kb.push_back(peak);
    return true;
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

const Load& find_load(const std::vector<Load>& loads, const FileKind* kind, int count) {
    for (const Load& l : loads)
        if (l.kind == kind && l.count == count) return l;
    return loads.front();
}

// Time per sprite between two counts, repetition by repetition: the cost of
// the sprites added, without what any load costs.
std::vector<double> marginal_us(const Load& small, const Load& large) {
    std::vector<double> us;
    for (size_t i = 0; i < small.ms.size() && i < large.ms.size(); ++i)
        us.push_back((large.ms[i] - small.ms[i]) * 1000.0 / (large.count - small.count));
    return us;
}

void print_figures(const std::vector<Load>& loads, bool window) {
    std::printf("\nbank load to the first drawing (%s), sprites of %d x %d, %zu repetitions\n",
                window ? "window" : "headless", SIZE, SIZE, loads.front().ms.size());
    std::printf("%-8s %7s  %26s  %12s  %10s  %14s\n", "file", "sprites", "ms min / median / max", "peak MB",
                "added MB", "bytes / sprite");
    for (const Load& l : loads) {
        const auto mm = std::minmax_element(l.ms.begin(), l.ms.end());
        const long growth = median(l.growth_kb);
        std::printf("%-8s %7d  %8.1f / %7.1f / %7.1f  %12.1f  %10.1f  %14.0f\n", l.kind->label, l.count, *mm.first,
                    median(l.ms), *mm.second, median(l.peak_kb) / 1024.0, growth / 1024.0,
                    growth * 1024.0 / l.count);
    }
    std::printf("\n");
    for (const FileKind& kind : KINDS) {
        const Load &a = find_load(loads, &kind, COUNTS[0]), &b = find_load(loads, &kind, COUNTS[1]),
                   &c = find_load(loads, &kind, COUNTS[2]);
        std::vector<double> first = marginal_us(a, b), second = marginal_us(b, c), ratio;
        for (size_t i = 0; i < first.size() && i < second.size(); ++i) ratio.push_back(second[i] / first[i]);
        const auto mm = std::minmax_element(ratio.begin(), ratio.end());
        std::printf("ratio  %-8s time per sprite added, %d to %d / %d to %d: %5.2f / %5.2f / %5.2f   goal <= 1.2"
                    "   (%.2f / %.2f us a sprite)\n",
                    kind.label, COUNTS[1], COUNTS[2], COUNTS[0], COUNTS[1], *mm.first, median(ratio), *mm.second,
                    median(first), median(second));
        const double bytes_b = median(b.growth_kb) * 1024.0 / b.count, bytes_c = median(c.growth_kb) * 1024.0 / c.count;
        std::printf("ratio  %-8s memory per sprite, %d / %d: %5.2f   goal <= 1.1   (%.0f / %.0f bytes a sprite)\n",
                    kind.label, COUNTS[2], COUNTS[1], bytes_c / bytes_b, bytes_c, bytes_b);
    }
    std::fflush(stdout);
}

int take_repetitions(int& argc, char** argv) {
    int repetitions = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--repetitions") != 0) continue;
        repetitions = std::max(1, std::atoi(argv[i + 1]));
        for (int j = i; j + 2 < argc + 1; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    return repetitions;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const char* path = argv[2];
        for (int j = 1; j + 3 <= argc; ++j) argv[j] = argv[j + 3];
        argc -= 3;
        return run_child(argc, argv, path);
    }
    const int repetitions = take_repetitions(argc, argv);
    bool window = false;
    for (int i = 1; i < argc; ++i) window = window || std::strcmp(argv[i], "--window") == 0;

    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    char dir_template[] = "/tmp/pelkin_load_bench_XXXXXX";
    if (!mkdtemp(dir_template)) return 2;
    std::vector<Load> loads;
    for (const FileKind& kind : KINDS) {
        for (int count : COUNTS) {
            Load l{&kind, count, std::string(dir_template) + "/" + kind.label + "_" + std::to_string(count) + ".dat", {}, {}, {}};
            if (!write_bank_file(l.path, count, kind)) return 2;
            loads.push_back(l);
        }
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 2;
    self[n] = 0;
    std::mt19937 shuffle(12345);
    bool ok = true;
    for (int r = 0; r < repetitions && ok; ++r) {
        std::vector<Load*> order;
        for (Load& l : loads) order.push_back(&l);
        std::shuffle(order.begin(), order.end(), shuffle);
        for (Load* l : order) ok = ok && run_load(self, window, *l);
    }
    for (const Load& l : loads) std::remove(l.path.c_str());
    rmdir(dir_template);
    if (!ok) return 1;
    print_figures(loads, window);
    return 0;
}
