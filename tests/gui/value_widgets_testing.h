// Shared helpers of the value-widget tests: a fixture with the fake resource
// table and Allegro's own 8x8 font, a sampler that watches one screen pixel
// while a widget tracks the mouse, and an object that records every redraw
// of a linked object.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/colors.h"
#include "gui/input.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace values_testing {

// Allegro's built-in font, taken before any test can replace `font`.
inline FONT* const builtin_font = font;

// Screen colour outside every widget: no slot and no picture uses it.
constexpr int BACKGROUND = 251;

using harness::object;
using harness::slot;
inline int pic(int index) { return fake_resources::picture_color(index); }


// ---- pixel sampler: the colours one pixel showed, in order, repeats merged --
inline int sample_x = 0, sample_y = 0;
inline std::vector<int> samples;

inline void sample_tick() {
    const int c = getpixel(screen, sample_x, sample_y);
    if (samples.empty() || samples.back() != c) samples.push_back(c);
}

// Call after the script is set: every virtual millisecond the pixel is read.
inline void start_sampling(int x, int y) {
    sample_x = x;
    sample_y = y;
    samples.clear();
    sample_tick();
    input::install_timer_ms(sample_tick, 1);
}

// Takes a last sample: what the widget drew after its last wait is seen too.
inline void stop_sampling() {
    input::remove_timer(sample_tick);
    sample_tick();
}

// ---- draw recorder: an object whose dp is the object it watches -------------
struct Draw {
    int value;   // d1 of the watched object when the recorder was drawn
    long at_ms;  // virtual time of the drawing
    bool pointer_shown;  // a redraw outside a broadcast must hide the pointer
};
inline std::vector<Draw> draws;

inline int recorder_proc(int msg, DIALOG* d, int c) {
    if (msg == MSG_DRAW) {
        const DIALOG* watched = static_cast<const DIALOG*>(d->dp);
        draws.push_back({watched ? watched->d1 : 0, input::now_ms(), input::pointer_shown()});
    }
    return D_O_K;
}

inline bool any_drawn_under_pointer() {
    for (const Draw& d : draws)
        if (d.pointer_shown) return true;
    return false;
}

inline std::vector<int> drawn_values() {
    std::vector<int> v;
    for (const Draw& d : draws) v.push_back(d.value);
    return v;
}

// ---- pixels -------------------------------------------------------------------

// Whether the screen shows `text` at (x, y) exactly as Allegro draws it in
// `ink` on `paper` (paper -1: only the ink pixels are compared).
inline bool shows_text(const char* text, int x, int y, int ink, int paper) {
    const int w = text_length(font, text), h = text_height(font);
    BITMAP* ref = create_bitmap(w, h);
    clear_to_color(ref, BACKGROUND);
    textout_ex(ref, font, text, 0, 0, ink, paper);
    bool same = true;
    for (int j = 0; j < h && same; ++j)
        for (int i = 0; i < w && same; ++i) {
            const int want = getpixel(ref, i, j);
            if (paper < 0 && want != ink) continue;
            same = getpixel(screen, x + i, y + j) == want;
        }
    destroy_bitmap(ref);
    return same;
}

// Whether every pixel of the rectangle (edges included) has colour c.
inline bool filled(int x1, int y1, int x2, int y2, int c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (getpixel(screen, x, y) != c) return false;
    return true;
}

inline int count_color(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (getpixel(screen, x, y) == c) ++n;
    return n;
}

// Fake pictures, 8x8 font, a clean screen and a spent script.
class ValueWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_font_ = font;
        font = builtin_font;
        harness::reset_screen(BACKGROUND);
        fake_resources::install();
        samples.clear();
        draws.clear();
    }
    void TearDown() override {
        stop_sampling();
        fake_resources::uninstall();
        harness::reset_screen();
        font = saved_font_;
    }
    // Length of one virtual retrace, as the input module counts it.
    static long retrace_ms() {
        const long t0 = input::now_ms();
        input::wait_retrace();
        return input::now_ms() - t0;
    }

private:
    FONT* saved_font_ = nullptr;
};

}  // namespace values_testing
