// What a moving two-point preview costs: one line preview step (the old line
// taken away, the new one shown, pixel by pixel) beside one full canvas redraw,
// which is what every step of a box or filled preview costs.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_ratio.h"
#include "bench_screen.h"

#include "app/wiring.h"
#include "edit/canvas.h"
#include "edit/stroke_overlay.h"
#include "edit/tools.h"
#include "model/sprite.h"

namespace {

// The canvas and the main preview where the main screen has them.
DIALOG canvas{canvas_proc, 54, 12, 264, 264, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};
DIALOG preview{preview_proc, 333, 12, 136, 136, 0, 6, 0, 0, 0, 0, nullptr, nullptr, nullptr};

// A sprite of the given size with some content, shown on the canvas.
void set_up_sprite(int size) {
    edited_sprite().set_size(size, size);
    edited_sprite().set_selection(whole_sprite());
    clip_to_sprite();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) putpixel(edited_sprite().work_bitmap(), x, y, (x * 7 + y * 3) & 0xff);
    canvas_proc(MSG_DRAW, &canvas, 0);
    preview_proc(MSG_DRAW, &preview, 0);
}

// One pointer step of the line tool: the line to the old end point is taken
// away and the line to the new one shown.
void BM_LinePreviewStep(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    set_up_sprite(size);
    const int last = size - 1;
    int end = last / 2;
    draw_line_shape(nullptr, 0, 0, last, end, 15, 1);
    for (auto _ : state) {
        draw_line_shape(nullptr, 0, 0, last, end, TAKE_AWAY, 0);
        end = end == last ? last / 2 : end + 1;
        draw_line_shape(nullptr, 0, 0, last, end, 15, 0);
    }
    state.SetLabel("sprite " + std::to_string(size) + " x " + std::to_string(size));
}
BENCHMARK(BM_LinePreviewStep)->Arg(32)->Arg(128);

// The same step for the circle tool: its preview is drawn on the screen only too.
void BM_CirclePreviewStep(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    set_up_sprite(size);
    const int c = size / 2;
    int r = 1;
    for (auto _ : state) {
        draw_circle_shape(nullptr, c, c, c + r, c, TAKE_AWAY, 0);
        r = r >= c ? 1 : r + 1;
        draw_circle_shape(nullptr, c, c, c + r, c, 15, 0);
    }
}
BENCHMARK(BM_CirclePreviewStep)->Arg(32)->Arg(128);

// The same step for the box tool, whose preview lives in a scratch copy shown
// in the sprite's place: the old box taken away from the scratch, the new one
// drawn, the canvas redrawn.
void BM_BoxPreviewStep(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    set_up_sprite(size);
    BITMAP* scratch = copy_of_sprite();
    set_overlay_picture(scratch);
    const int last = size - 1;
    int end = last / 2;
    draw_box_shape(scratch, 0, 0, last, end, 15, 1);
    for (auto _ : state) {
        draw_box_shape(scratch, 0, 0, last, end, TAKE_AWAY, 0);
        end = end == last ? last / 2 : end + 1;
        draw_box_shape(scratch, 0, 0, last, end, 15, 0);
    }
    set_overlay_picture(nullptr);
    destroy_bitmap(scratch);
}
BENCHMARK(BM_BoxPreviewStep)->Arg(32)->Arg(128);

// One full redraw of the canvas and the main preview.
void BM_CanvasRedraw(benchmark::State& state) {
    set_up_sprite(static_cast<int>(state.range(0)));
    for (auto _ : state) redraw_canvas();
}
BENCHMARK(BM_CanvasRedraw)->Arg(32)->Arg(128);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_screen(argc, argv) || !create_editing_bitmaps()) return 2;
    // The tools tell the model's listeners what to show; the canvas and the
    // preview draw only once they listen.
    connect_model_views();
    canvas_proc(MSG_START, &canvas, 0);
    if (preview_proc(MSG_START, &preview, 0) != D_O_K) return 2;
    // A preview drawn pixel by pixel must cost less than the full redraw that
    // a box step pays, and a box step little more than that redraw.
    std::vector<bench::RatioPair> pairs;
    for (const char* size : {"32", "128"}) {
        const std::string redraw = std::string("BM_CanvasRedraw/") + size;
        pairs.push_back({std::string("line preview step, ") + size + " x " + size + " / full canvas redraw",
                         std::string("BM_LinePreviewStep/") + size, redraw, "< 1"});
        pairs.push_back({std::string("circle preview step, ") + size + " x " + size + " / full canvas redraw",
                         std::string("BM_CirclePreviewStep/") + size, redraw, "< 1"});
        pairs.push_back({std::string("box preview step, ") + size + " x " + size + " / full canvas redraw",
                         std::string("BM_BoxPreviewStep/") + size, redraw, "<= 1.5"});
    }
    const int status = bench::run_benchmarks(argc, argv, pairs);
    preview_proc(MSG_END, &preview, 0);
    canvas_proc(MSG_END, &canvas, 0);
    destroy_editing_bitmaps();
    bench::stop_screen();
    return status;
}
