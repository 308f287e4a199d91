// Writing an animated GIF: the editor's writer beside ImageMagick assembling
// the same frames from PNG files (`convert -delay 10 -loop 0 frame_*.png
// out.gif`), for an animation of 16 frames of 128 x 128.
//
// Each side is timed as a whole command, a process of its own from its start
// to its end, reading the 16 PNG files made here and writing the GIF into a
// temporary folder: ImageMagick's convert, and this program started again as
// `gif_bench --write_gif FOLDER PREFIX OUT.gif 0|1`, which reads the frames
// with the editor's PNG reader and writes the GIF (index 0 transparent or
// not) through the safe writer as the command line will.  A third benchmark
// times the writer alone in this process, from frames in memory to the file
// in place.
//
// Two sets of the same frames: `transparent`, the editor's PNG files with
// index 0 transparent, as an export makes them (on which ImageMagick spends
// about 60 ms a frame, most of it in the system), and `opaque`, the same
// pictures made opaque by ImageMagick (`-alpha off PNG8:`), which it
// assembles in a few milliseconds.
//
//   gif_bench [Google Benchmark flags]
//   gif_bench --write_gif FOLDER PREFIX OUT.gif 0|1   (one whole command of ours)
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "codec/gif_codec.h"
#include "codec/memory_packfile.h"
#include "codec/png_codec.h"

namespace {

constexpr int FRAMES = 16;
constexpr int SIDE = 128;
constexpr int DURATION_MS = 100;  // convert's -delay 10

std::string folder;  // the temporary folder of this run
std::string self;    // this program, for the whole command of ours

// The frame sets: range(0) of the benchmarks.
constexpr int OPAQUE = 0, TRANSPARENT = 1;
const char* const PREFIXES[] = {"opaque", "frame"};

std::string frame_file(const std::string& in, const std::string& prefix, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "_%02d.png", i);
    return in + "/" + prefix + name;
}

// A ball bouncing over a shaded, dithered floor, as a sprite artist draws a
// frame: flat areas, outlines and dithering, some forty colours.
BitmapPtr drawn_frame(int i) {
    BitmapPtr b(create_bitmap(SIDE, SIDE));
    if (!b) std::abort();
    clear_to_color(b.get(), 0);
    for (int y = SIDE / 2; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) putpixel(b.get(), x, y, 16 + (y - SIDE / 2) / 4 + ((x + y) & 1));
    const int cx = 20 + i * 88 / (FRAMES - 1);
    const int cy = 90 - static_cast<int>(60 * std::fabs(std::sin(i * 3.14159 / (FRAMES / 2))));
    circlefill(b.get(), cx, cy, 18, 40);
    circlefill(b.get(), cx - 5, cy - 5, 8, 41);
    circle(b.get(), cx, cy, 18, 1);
    ellipsefill(b.get(), cx, 110, 14, 3, 2);
    return b;
}

bool run_command(const std::vector<std::string>& args);

void write_frames() {
    for (int i = 0; i < FRAMES; ++i) {
        BitmapPtr b = drawn_frame(i);
        const std::string transparent = frame_file(folder, PREFIXES[TRANSPARENT], i);
        PACKFILE* f = pack_fopen(transparent.c_str(), "w");
        if (!f || !write_png(f, b.get(), SIDE, SIDE, default_palette)) std::abort();
        pack_fclose(f);
        if (!run_command({"/usr/bin/convert", transparent, "-alpha", "off",
                          "PNG8:" + frame_file(folder, PREFIXES[OPAQUE], i)}))
            std::abort();
    }
}

// Ours is asked for index 0 transparent where the PNG files have it, as
// ImageMagick's GIF has it then.
GifAnimation animation_of(const std::vector<BitmapPtr>& pictures, const RGB* palette, bool transparent) {
    GifAnimation a;
    a.palette = palette;
    a.transparent_zero = transparent;
    for (const BitmapPtr& p : pictures) a.frames.push_back({p.get(), DURATION_MS});
    return a;
}

// One whole command of ours: the frames read from their PNG files, the GIF
// written.  Exit status 0 when it was.
int run_write_gif(const char* in, const char* prefix, const char* out, bool transparent) {
    std::vector<BitmapPtr> pictures;
    PALETTE palette;
    for (int i = 0; i < FRAMES; ++i) {
        PackfilePtr f(pack_fopen(frame_file(in, prefix, i).c_str(), "r"));
        PngImage image;
        if (!f || read_png(f.get(), image) != PngRead::ok || !image.indexed) return 1;
        std::memcpy(palette, image.palette, sizeof palette);
        pictures.push_back(std::move(image.indexed));
    }
    const GifWriteResult r = write_gif_file(out, animation_of(pictures, palette, transparent));
    if (!r.ok()) std::fprintf(stderr, "gif_bench: %s: %s\n", out, r.reason.c_str());
    return r.ok() ? 0 : 1;
}

// Runs the program with its arguments to its end; false unless it ended with 0.
bool run_command(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void time_command(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!run_command(args)) {
            state.SkipWithError(("failed: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_GifCommandOurs(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0));
    time_command(state, {self, "--write_gif", folder, PREFIXES[set], folder + "/ours.gif", std::to_string(set)});
}
BENCHMARK(BM_GifCommandOurs)
    ->ArgName("transparent")
    ->Arg(OPAQUE)
    ->Arg(TRANSPARENT)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

void BM_GifCommandImageMagick(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0));
    std::vector<std::string> args{"/usr/bin/convert", "-delay", "10", "-loop", "0"};
    for (int i = 0; i < FRAMES; ++i) args.push_back(frame_file(folder, PREFIXES[set], i));
    args.push_back(folder + "/magick.gif");
    time_command(state, args);
}
BENCHMARK(BM_GifCommandImageMagick)
    ->ArgName("transparent")
    ->Arg(OPAQUE)
    ->Arg(TRANSPARENT)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// The writer alone: frames in memory to the GIF in place on the disk.
void BM_GifWriterInProcess(benchmark::State& state) {
    std::vector<BitmapPtr> pictures;
    for (int i = 0; i < FRAMES; ++i) pictures.push_back(drawn_frame(i));
    const GifAnimation a = animation_of(pictures, default_palette, state.range(0) == TRANSPARENT);
    const std::string out = folder + "/in_process.gif";
    for (auto _ : state)
        if (!write_gif_file(out, a).ok()) state.SkipWithError("the GIF was not written");
}
BENCHMARK(BM_GifWriterInProcess)->ArgName("transparent")->Arg(OPAQUE)->Arg(TRANSPARENT)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(8);
    if (argc == 6 && std::strcmp(argv[1], "--write_gif") == 0)
        return run_write_gif(argv[2], argv[3], argv[4], std::strcmp(argv[5], "1") == 0);
    if (access("/usr/bin/convert", X_OK) != 0) {
        std::fprintf(stderr, "gif_bench: ImageMagick's /usr/bin/convert is not installed\n");
        return 1;
    }
    char made[] = "/tmp/gif_bench_XXXXXX";
    if (!mkdtemp(made)) return 1;
    folder = made;
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return 1;
    self.assign(path, static_cast<size_t>(n));
    write_frames();

    std::vector<bench::RatioPair> pairs;
    for (const int set : {TRANSPARENT, OPAQUE}) {
        const std::string arg = "/transparent:" + std::to_string(set);
        const std::string magick = "BM_GifCommandImageMagick" + arg + "/iterations:4/manual_time";
        const std::string frames = set == TRANSPARENT ? "index 0 transparent" : "opaque";
        pairs.push_back({"GIF of 16 frames of 128 x 128, " + frames + ", whole command: ours / ImageMagick's convert",
                         "BM_GifCommandOurs" + arg + "/iterations:4/manual_time", magick, "<= 2"});
        pairs.push_back({"the same, our writer alone in this process (frames in memory) / ImageMagick's convert",
                         "BM_GifWriterInProcess" + arg, magick, "<= 2"});
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);
    for (const char* name : {"/ours.gif", "/magick.gif", "/in_process.gif"}) std::remove((folder + name).c_str());
    for (const char* prefix : PREFIXES)
        for (int i = 0; i < FRAMES; ++i) std::remove(frame_file(folder, prefix, i).c_str());
    rmdir(made);
    return status;
}
