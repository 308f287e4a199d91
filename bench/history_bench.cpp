// The history over a session of 1000 steps of a 128 x 128 sprite: what a step
// costs to record, to take back and to take forward (alone, and with the
// canvas and preview redrawn as the Undo button does), and how much memory a
// step holds beside the pixels it changed.  Allegro runs headless and draws
// into a 640 x 480 memory screen.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "edit/canvas.h"
#include "edit/history_actions.h"
#include "model/history.h"
#include "model/sprite.h"
#include "ops/sprite_ops.h"

namespace {

constexpr int SIDE = MAX_SPRITE_SIZE;
constexpr int SESSION_STEPS = 1000;

DIALOG canvas{canvas_proc, 54, 12, 264, 264, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};
DIALOG preview{preview_proc, 333, 12, 136, 136, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};

std::mt19937 random_numbers(2024);
int any(int n) { return static_cast<int>(random_numbers() % static_cast<unsigned>(n)); }
int any_color() { return 1 + any(255); }

// The kinds of change a session is made of, with their share of it.
struct Kind {
    const char* name;
    int share;  // of 100
    std::function<void()> draw;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        {"pen stroke", 40,
         [] {
             int x = any(SIDE), y = any(SIDE);
             const int c = any_color();
             for (int i = 0; i < 6; ++i) {
                 const int nx = std::max(0, std::min(SIDE - 1, x + any(33) - 16));
                 const int ny = std::max(0, std::min(SIDE - 1, y + any(33) - 16));
                 line(edited_sprite().work_bitmap(), x, y, nx, ny, c);
                 x = nx, y = ny;
             }
         }},
        {"box", 15,
         [] {
             const int x = any(96), y = any(96);
             rect(edited_sprite().work_bitmap(), x, y, x + any(32), y + any(32), any_color());
         }},
        {"filled box", 15,
         [] {
             const int x = any(64), y = any(64);
             rectfill(edited_sprite().work_bitmap(), x, y, x + any(64), y + any(64), any_color());
         }},
        {"circle", 10, [] { circle(edited_sprite().work_bitmap(), any(SIDE), any(SIDE), 4 + any(40), any_color()); }},
        {"flip of the sprite", 10,
         [] {
             flip_block(current_target(), Selection{0, 0, SIDE - 1, SIDE - 1}, FLIP_UPSIDE_DOWN);
         }},
        {"fill of the sprite", 10,
         [] { rectfill(edited_sprite().work_bitmap(), 0, 0, SIDE - 1, SIDE - 1, any_color()); }},
    };
    return k;
}

const Kind& pick_kind() {
    int roll = any(100);
    for (const Kind& k : kinds()) {
        if (roll < k.share) return k;
        roll -= k.share;
    }
    return kinds().front();
}

int changed_pixels(const std::vector<unsigned char>& before) {
    int n = 0;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) n += before[y * SIDE + x] != edited_sprite().work_bitmap()->line[y][x];
    return n;
}

std::vector<unsigned char> picture() {
    std::vector<unsigned char> p(SIDE * SIDE);
    for (int y = 0; y < SIDE; ++y) std::memcpy(&p[y * SIDE], edited_sprite().work_bitmap()->line[y], SIDE);
    return p;
}

struct KindFigures {
    int steps = 0;
    long changed = 0;
    size_t held = 0;
};

// Records the session, printing what each kind of step holds against what it
// changed, and what the heap grew by in all.
void record_session() {
    history_clear();
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            edited_sprite().work_bitmap()->line[y][x] = static_cast<unsigned char>((x * 3 + y * 7) & 0xFF);
    std::vector<KindFigures> figures(kinds().size());
    const size_t heap_before = mallinfo2().uordblks;
    long changed = 0;
    for (int i = 0; i < SESSION_STEPS; ++i) {
        const Kind& k = pick_kind();
        const std::vector<unsigned char> before = picture();
        const size_t held_before = history_memory_used();
        record_change(k.draw);
        KindFigures& f = figures[&k - kinds().data()];
        const int n = changed_pixels(before);
        ++f.steps;
        f.changed += n;
        f.held += history_memory_used() - held_before;
        changed += n;
    }
    const size_t heap = mallinfo2().uordblks - heap_before;
    std::printf("Session of %d steps of a %d x %d sprite (a whole copy is %d bytes):\n", history_steps_back(), SIDE,
                SIDE, SIDE * SIDE);
    std::printf("  %-20s %6s %16s %16s\n", "kind", "steps", "changed / step", "held / step");
    for (size_t i = 0; i < kinds().size(); ++i) {
        const KindFigures& f = figures[i];
        if (!f.steps) continue;
        std::printf("  %-20s %6d %16.0f %16.0f\n", kinds()[i].name, f.steps, double(f.changed) / f.steps,
                    double(f.held) / f.steps);
    }
    std::printf("  %-20s %6d %16.0f %16.0f\n", "all", SESSION_STEPS, double(changed) / SESSION_STEPS,
                double(history_memory_used()) / SESSION_STEPS);
    std::printf("  history holds %zu bytes in all; the heap grew by %zu (%.0f a step, allocator's own included)\n",
                history_memory_used(), heap, double(heap) / SESSION_STEPS);
    std::fflush(stdout);
}

// One step per iteration through the session: back to its start, then
// forward to its end, and so on.  `step_back` and `step_forward` take it.
void walk(benchmark::State& state, void (*step_back)(), void (*step_forward)()) {
    bool going_back = true;
    for (auto _ : state) {
        if (going_back && history_steps_back() == 0) going_back = false;
        if (!going_back && history_steps_forward() == 0) going_back = true;
        if (going_back) step_back();
        else step_forward();
        benchmark::ClobberMemory();
    }
}

void back_alone() { history_back(); }
void forward_alone() { history_forward(); }
void back_shown() { undo_action(nullptr, 1); }
void forward_shown() { undo_action(nullptr, 2); }

void BM_WalkTheSession(benchmark::State& state) { walk(state, back_alone, forward_alone); }
BENCHMARK(BM_WalkTheSession)->Unit(benchmark::kMicrosecond);

// As the Undo button does it: the step, then the canvas and the preview.
void BM_WalkTheSessionShown(benchmark::State& state) { walk(state, back_shown, forward_shown); }
BENCHMARK(BM_WalkTheSessionShown)->Unit(benchmark::kMicrosecond);

// Recording one step of each kind (the drawing itself included).  The
// history grows by one step an iteration; past its bound the oldest go.
void BM_RecordStep(benchmark::State& state) {
    const Kind& k = kinds()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        record_change(k.draw);
        benchmark::ClobberMemory();
    }
    state.SetLabel(k.name);
}
BENCHMARK(BM_RecordStep)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    if (!screen || !create_editing_bitmaps()) return 2;
    edited_sprite().set_size(SIDE, SIDE);
    edited_sprite().set_selection(whole_sprite());
    clip_to_sprite();
    canvas_proc(MSG_START, &canvas, 0);
    if (preview_proc(MSG_START, &preview, 0) != D_O_K) return 2;
    canvas_proc(MSG_DRAW, &canvas, 0);
    preview_proc(MSG_DRAW, &preview, 0);
    record_session();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    preview_proc(MSG_END, &preview, 0);
    canvas_proc(MSG_END, &canvas, 0);
    destroy_editing_bitmaps();
    return 0;
}
