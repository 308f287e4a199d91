// Cost of the bank list at the top and at the end of banks of growing size:
// a drawing, a scroll step (one row down and back, as the scroll bar's arrows
// move it) and an idle turn with the pointer resting on a cell (which names
// the entry under it).  Each needs the entries of the page it shows; the
// bank remembers where the last of them was found, so none of them should
// cost more at the end of 100,000 sprites than at the top of 8.  Allegro
// runs headless and draws into a 640 x 480 memory screen.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_ratio.h"
#include "edit/bank_list.h"
#include "gui/input.h"
#include "gui/widgets.h"
#include "model/bank.h"

namespace {

constexpr int SPRITE = 32;

DIALOG list_object{};
DIALOG scrollbar{};

bool start_allegro() {
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(8);
    screen = create_bitmap(640, 480);
    if (!screen) return false;
    list_object = DIALOG{sprite_list_proc, 486, 32, 132, 286, 0, 6};
    scrollbar = DIALOG{gui::d_vscrollbar_proc, 621, 51, 15, 249, 4, 4};
    link_sprite_list(&list_object, &scrollbar);
    return true;
}

// A bank of `count` 32 x 32 named pictures.
void fill_bank(int count) {
    bank_clear();
    for (int i = 0; i < count; ++i) {
        if (!bank_insert()) std::abort();
        SPRITE_ENTRY* e = sprite_bank.current_sprite;
        if (e->next) e = sprite_bank.current_sprite = e->next;
        e->bitmap = create_bitmap(SPRITE, SPRITE);
        clear_to_color(e->bitmap, 1 + i % 250);
        e->name = static_cast<char*>(std::malloc(8));
        std::snprintf(e->name, 8, "S%d", i % 100000);
    }
    bank_list_update_scroll();
}

// range(0): entries in the bank; range(1): 1 to show the last page.
void BM_BankListDraw(benchmark::State& state) {
    fill_bank(static_cast<int>(state.range(0)));
    scrollbar.d1 = state.range(1) ? scrollbar.d2 - scrollbar.bg : 0;
    if (scrollbar.d1 < 0) scrollbar.d1 = 0;
    for (auto _ : state) {
        sprite_list_proc(MSG_DRAW, &list_object, 0);
        benchmark::ClobberMemory();
    }
    bank_clear();
}
BENCHMARK(BM_BankListDraw)
    ->ArgNames({"entries", "last_page"})
    ->Args({8, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// One row down and back up, each drawn, at the top or the end of the bank.
void BM_BankListScroll(benchmark::State& state) {
    fill_bank(static_cast<int>(state.range(0)));
    const int top = state.range(1) ? std::max(0, scrollbar.d2 - scrollbar.bg - 1) : 0;
    for (auto _ : state) {
        for (int row : {top + 1, top}) {
            scrollbar.d1 = row;
            sprite_list_proc(MSG_DRAW, &list_object, 0);
        }
        benchmark::ClobberMemory();
    }
    bank_clear();
}
BENCHMARK(BM_BankListScroll)
    ->ArgNames({"entries", "last_page"})
    ->Args({8, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// Idle turns with the pointer resting on the list's last cell.
void BM_BankListIdle(benchmark::State& state) {
    fill_bank(static_cast<int>(state.range(0)));
    scrollbar.d1 = state.range(1) ? std::max(0, scrollbar.d2 - scrollbar.bg) : 0;
    sprite_list_proc(MSG_DRAW, &list_object, 0);
    input::play_script(input::parse_script("move 560 250"));
    for (auto _ : state) {
        sprite_list_proc(MSG_IDLE, &list_object, 0);
        benchmark::ClobberMemory();
    }
    input::play_script({});
    bank_clear();
}
BENCHMARK(BM_BankListIdle)
    ->ArgNames({"entries", "last_page"})
    ->Args({8, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!start_allegro()) return 1;
    const std::vector<bench::RatioPair> pairs{
        {"bank list drawing, last page of 10,000 / first page of 8", "BM_BankListDraw/entries:10000/last_page:1",
         "BM_BankListDraw/entries:8/last_page:0", "<= 1.5"},
        {"bank list drawing, last page of 100,000 / first page of 100,000",
         "BM_BankListDraw/entries:100000/last_page:1", "BM_BankListDraw/entries:100000/last_page:0", "<= 1.5"},
        {"bank list scroll step, end of 100,000 / top of 8", "BM_BankListScroll/entries:100000/last_page:1",
         "BM_BankListScroll/entries:8/last_page:0", "<= 1.5"},
        {"bank list idle turn, end of 100,000 / top of 8", "BM_BankListIdle/entries:100000/last_page:1",
         "BM_BankListIdle/entries:8/last_page:0", "<= 1.5"}};
    return bench::run_benchmarks(argc, argv, pairs);
}
