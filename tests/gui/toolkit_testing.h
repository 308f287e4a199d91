// Shared helpers of the toolkit's engine, frame, button and message-box tests:
// a fixture with a clean screen, the fake resource table and Allegro's own 8x8
// font, and a probe object that logs every message it gets.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace toolkit_testing {

// Allegro's built-in font, taken before any test can replace `font`.
inline FONT* const builtin_font = font;

// Screen colour outside every widget: no slot and no fake picture uses it.
constexpr int BACKGROUND = 251;

using harness::object;
using harness::slot;


inline DIALOG end_of_dialog() { return DIALOG{}; }

// ---- probe: an object that logs its messages ---------------------------------

struct Logged {
    int msg;
    int c;
    bool pointer_shown;  // pointer visibility when the message arrived
    long at_ms;
};

struct Probe {
    std::vector<Logged> log;
    std::map<int, int> answers;  // fixed answer per message
    // Optional behaviour; its answer replaces the fixed one.
    std::function<int(int msg, DIALOG* d, int c)> hook;

    int count(int msg) const {
        int n = 0;
        for (const Logged& l : log) n += l.msg == msg;
        return n;
    }
    // The messages received, MSG_IDLE left out.
    std::vector<int> messages() const {
        std::vector<int> v;
        for (const Logged& l : log)
            if (l.msg != MSG_IDLE) v.push_back(l.msg);
        return v;
    }
};

inline int probe_proc(int msg, DIALOG* d, int c) {
    Probe* p = static_cast<Probe*>(d->dp);
    p->log.push_back({msg, c, input::pointer_shown(), input::now_ms()});
    if (p->hook) return p->hook(msg, d, c);
    const auto it = p->answers.find(msg);
    return it == p->answers.end() ? D_O_K : it->second;
}

inline DIALOG probe(Probe& p, int x, int y, int w, int h, int flags = 0) {
    return object(probe_proc, x, y, w, h, 0, 0, flags, 0, 0, &p);
}

// A widget that tracks the pointer until every button is up, as real ones do.
inline void wait_for_release() {
    while (input::mouse_b()) input::pause();
}

// ---- pixels ---------------------------------------------------------------------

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

// Number of pixels outside the rectangle (edges included) that differ from c.
inline int changed_outside(int x1, int y1, int x2, int y2, int c) {
    int n = 0;
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
            if (getpixel(screen, x, y) != c) ++n;
        }
    return n;
}

// A screen whose every pixel differs from its neighbours and from every slot.
inline void paint_pattern() {
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) putpixel(screen, x, y, 16 + (x * 7 + y * 13) % 200);
}

// Colour of an art character: '.' the background, K black, d dark grey,
// g grey, W white, Y yellow, b dark blue, B blue, l light blue.
inline int art_color(char ch) {
    switch (ch) {
    case 'K': return slot(gui::SLOT_BLACK);
    case 'd': return slot(gui::SLOT_DARK_GREY);
    case 'g': return slot(gui::SLOT_GREY);
    case 'W': return slot(gui::SLOT_WHITE);
    case 'Y': return slot(gui::SLOT_YELLOW);
    case 'b': return slot(gui::SLOT_DARK_BLUE);
    case 'B': return slot(gui::SLOT_BLUE);
    case 'l': return slot(gui::SLOT_LIGHT_BLUE);
    default: return BACKGROUND;
    }
}

// Compares the screen from (x, y) on with a picture drawn in art characters;
// answers a description of the first few differences ("" when none).
inline std::string differences_from_art(int x, int y, const std::vector<std::string>& art) {
    std::string out;
    int n = 0;
    for (size_t j = 0; j < art.size(); ++j)
        for (size_t i = 0; i < art[j].size(); ++i) {
            const int px = x + static_cast<int>(i), py = y + static_cast<int>(j);
            const int want = art_color(art[j][i]), got = getpixel(screen, px, py);
            if (want == got) continue;
            if (n++ < 6)
                out += "(" + std::to_string(px) + "," + std::to_string(py) + ") want '" + art[j][i] + "' " +
                       std::to_string(want) + " got " + std::to_string(got) + "; ";
        }
    if (n > 6) out += std::to_string(n) + " differences in all";
    return out;
}

struct ScreenCopy {
    BITMAP* bmp = harness::copy_screen();
    ~ScreenCopy() { destroy_bitmap(bmp); }
    int differences() const { return harness::count_differences(bmp, screen); }
};

// Fake pictures, 8x8 font, a clean screen and a spent script; allocations
// succeed unless a test says otherwise.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_font_ = font;
        font = builtin_font;
        harness::reset_screen(BACKGROUND);
        fake_resources::install();
        fail_allocation(0);
    }
    void TearDown() override {
        fail_allocation(0);
        fake_resources::uninstall();
        harness::reset_screen();
        font = saved_font_;
        EXPECT_EQ(gui::dialog_depth, 0) << "a runner was left active";
    }

private:
    FONT* saved_font_ = nullptr;
};

// A test that renders what the screen should show into `ref` (the screen's
// size, BACKGROUND to start with) and compares the two.
class ReferenceTest : public ToolkitTest {
protected:
    BITMAP* ref = nullptr;
    void SetUp() override {
        ToolkitTest::SetUp();
        ref = create_bitmap(screen->w, screen->h);
        clear_to_color(ref, BACKGROUND);
    }
    void TearDown() override {
        destroy_bitmap(ref);
        ToolkitTest::TearDown();
    }
};

}  // namespace toolkit_testing
