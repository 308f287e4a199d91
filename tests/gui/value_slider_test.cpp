// Slider, scroll bar, arrow buttons and value box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/widgets.h"
#include "shell/resources.h"
#include "value_widgets_testing.h"

using namespace values_testing;
using gui::SLOT_BLACK;
using gui::SLOT_WHITE;
using gui::SLOT_YELLOW;

namespace {

// The palette panel's colour slider: values 0 … 63 with a 16-unit thumb.
constexpr int SX = 100, SY = 50, SW = 167, SH = 10;

DIALOG color_slider(int d1, DIALOG* linked = nullptr) {
    return object(gui::d_hslider_proc, SX, SY, SW, SH, SLOT_YELLOW, 16, 0, d1, 79, linked);
}

// A slider with a recorder linked to it, so every redraw is seen.
struct Linked {
    DIALOG slider;
    DIALOG recorder;
    explicit Linked(DIALOG s) : slider(s), recorder(object(recorder_proc, 0, 0, 0, 0)) {
        slider.dp = &recorder;
        recorder.dp = &slider;
    }
};

std::string drag_script(int press_x, int press_y, const std::vector<std::pair<int, int>>& path) {
    std::string s = "move " + std::to_string(press_x) + " " + std::to_string(press_y) + "\npress 1\nwait 5\n";
    for (auto [x, y] : path) s += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\n";
    return s + "release\n";
}

using ValueSliderTest = ValueWidgetTest;

TEST_F(ValueSliderTest, ValueStaysInRangeWhateverThePointerDoes) {
    Linked l(color_slider(30));
    input::show_pointer();  // as inside a runner
    harness::play(drag_script(150, 55, {{-300, 55}, {0, 400}, {99, 55}, {100, 55}, {267, 0}, {268, 55},
                                         {400, 55}, {639, 479}, {2000, 55}, {-2000, 55}, {180, 55}}));
    EXPECT_EQ(gui::d_hslider_proc(MSG_CLICK, &l.slider, 0), D_O_K);
    const std::vector<int> seen = drawn_values();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 0);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 63);
    EXPECT_EQ(l.slider.d1, seen.back());
    EXPECT_FALSE(any_drawn_under_pointer());
    EXPECT_TRUE(input::pointer_shown());
}

TEST_F(ValueSliderTest, ThumbCentreFollowsThePointer) {
    // v = (mouse_x - x - t/2) * d2 / w with t = 33, clamped to 0 … 63.
    const struct { int mouse_x, value; } cases[] = {
        {50, 0}, {116, 0}, {150, 16}, {200, 39}, {249, 62}, {250, 63}, {600, 63},
    };
    for (const auto& c : cases) {
        Linked l(color_slider(30));
        harness::play(drag_script(150, 55, {{c.mouse_x, 55}}));
        gui::d_hslider_proc(MSG_CLICK, &l.slider, 0);
        EXPECT_EQ(l.slider.d1, c.value) << "pointer at x " << c.mouse_x;
    }
}

TEST_F(ValueSliderTest, UnchangedValueIsNotRedrawn) {
    Linked l(color_slider(16));
    harness::play(drag_script(150, 55, {{150, 40}, {151, 55}}));  // all give 16
    gui::d_hslider_proc(MSG_CLICK, &l.slider, 0);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(l.slider.d1, 16);
}

// Pixel layout along the slider: black before the thumb, t + 1 columns of
// thumb from x + p, black to x + w, nothing outside columns x … x + w.
struct HGeometry {
    int w, bg, d2, d1;
    int p, t;  // expected offset and thumb length
};

class ValueSliderGeometry : public ValueWidgetTest, public ::testing::WithParamInterface<HGeometry> {};

TEST_P(ValueSliderGeometry, Pixels) {
    const HGeometry g = GetParam();
    DIALOG s = object(gui::d_hslider_proc, SX, SY, g.w, SH, SLOT_YELLOW, g.bg, 0, g.d1, g.d2);
    gui::d_hslider_proc(MSG_DRAW, &s, 0);
    EXPECT_TRUE(filled(SX - 1, SY - 1, SX + g.w + 1, SY - 1, BACKGROUND));
    EXPECT_TRUE(filled(SX - 1, SY + SH + 1, SX + g.w + 1, SY + SH + 1, BACKGROUND));
    EXPECT_TRUE(filled(SX - 1, SY, SX - 1, SY + SH, BACKGROUND)) << "drew left of the slider";
    EXPECT_TRUE(filled(SX + g.w + 1, SY, SX + g.w + 1, SY + SH, BACKGROUND)) << "drew right of the slider";
    if (g.p > 0) {
        EXPECT_TRUE(filled(SX, SY, SX + g.p - 1, SY + SH, slot(SLOT_BLACK)));
    }
    const int thumb_end = std::min(SX + g.p + g.t, SX + g.w);
    EXPECT_TRUE(filled(SX + g.p, SY, thumb_end, SY + SH, slot(SLOT_YELLOW)));
    if (g.p + g.t < g.w) {
        EXPECT_TRUE(filled(SX + g.p + g.t + 1, SY, SX + g.w, SY + SH, slot(SLOT_BLACK)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueSliderGeometry,
                         ::testing::Values(HGeometry{167, 16, 79, 39, 82, 33},  // colour slider, middle
                                           HGeometry{167, 16, 79, 0, 0, 33},    // at the left end
                                           HGeometry{167, 16, 79, 63, 133, 33}, // at the right end
                                           HGeometry{50, 8, 128, 1, 0, 3},      // d1 > 0 but p = 0
                                           HGeometry{60, 8, 0, 0, 0, 60}));     // empty range: full thumb

// ---- scroll bar --------------------------------------------------------------

constexpr int BX = 300, BY = 100, BW = 8, BH = 100;

DIALOG list_bar(int d1, int visible, int total) {
    return object(gui::d_vscrollbar_proc, BX, BY, BW, BH, SLOT_YELLOW, visible, 0, d1, total);
}

// Rows of the bar from y - 1 to y + h + 1, one colour each (checked over the
// whole width, x … x + w).
std::vector<int> bar_rows() {
    std::vector<int> rows;
    for (int y = BY - 1; y <= BY + BH + 1; ++y) {
        const int c = getpixel(screen, BX, y);
        rows.push_back(filled(BX, y, BX + BW, y, c) ? c : -1);
    }
    return rows;
}

// The expected rows: background, black, thumb rows [from, to], black, background.
std::vector<int> expected_rows(int thumb_from, int thumb_to) {
    std::vector<int> rows;
    for (int y = BY - 1; y <= BY + BH + 1; ++y) {
        if (y < BY || y > BY + BH) rows.push_back(BACKGROUND);
        else if (y >= thumb_from && y <= thumb_to) rows.push_back(slot(SLOT_YELLOW));
        else rows.push_back(slot(SLOT_BLACK));
    }
    return rows;
}

using ValueScrollBarTest = ValueWidgetTest;

TEST_F(ValueScrollBarTest, ThumbGeometry) {
    // t = h * bg / d2 = 25 rows, p = h * d1 / d2.
    DIALOG b = list_bar(0, 50, 200);
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    EXPECT_EQ(bar_rows(), expected_rows(BY, BY + 24));
    b.d1 = 150;  // last position: p = 75
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    EXPECT_EQ(bar_rows(), expected_rows(BY + 75, BY + 99));
    EXPECT_EQ(b.x, BX);
    EXPECT_EQ(getpixel(screen, BX - 1, BY + 80), BACKGROUND);
    EXPECT_EQ(getpixel(screen, BX + BW + 1, BY + 80), BACKGROUND);
}

TEST_F(ValueScrollBarTest, MovingUpFromTheBottomLeavesNoThumbRowBehind) {
    DIALOG b = list_bar(150, 50, 200);
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    b.d1 = 149;  // p = 74: the thumb now ends one row higher
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    EXPECT_EQ(bar_rows(), expected_rows(BY + 74, BY + 98));
}

TEST_F(ValueScrollBarTest, VeryLongListStillShowsOneThumbRow) {
    DIALOG b = list_bar(0, 5, 1000);  // h * bg / d2 rounds to no rows
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    EXPECT_EQ(bar_rows(), expected_rows(BY, BY));
    b.d1 = 995;  // the last position: p = 99
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    EXPECT_EQ(bar_rows(), expected_rows(BY + 99, BY + 99));
}

TEST_F(ValueScrollBarTest, ShortListShowsFullThumbAndCannotMove) {
    DIALOG b = list_bar(0, 10, 5);  // 5 rows, 10 fit
    DIALOG rec = object(recorder_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, &b);
    b.dp = &rec;
    gui::d_vscrollbar_proc(MSG_DRAW, &b, 0);
    EXPECT_TRUE(filled(BX, BY, BX + BW, BY + BH - 1, slot(SLOT_YELLOW)));
    draws.clear();

    harness::play(drag_script(BX + 2, BY + 50, {{BX, BY + 99}, {BX, BY + 300}, {BX, -50}, {BX, BY + 10}}));
    gui::d_vscrollbar_proc(MSG_CLICK, &b, 0);
    EXPECT_EQ(b.d1, 0);
    EXPECT_TRUE(draws.empty());

    DIALOG up = object(gui::d_arrow_inc_proc, 320, 100, 16, 16, 0, 0, 0, RES_SCROLL_DOWN_UP,
                       RES_SCROLL_DOWN_DOWN, &b);
    harness::play("move 322 102\npress 1\nwait 400\nrelease");
    gui::d_arrow_inc_proc(MSG_CLICK, &up, 0);
    EXPECT_EQ(b.d1, 0);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ValueScrollBarTest, DragMovesListThroughLinkedObject) {
    // v = (mouse_y - y - t/2) * d2 / h with t = 25: y = 162 gives 100.
    DIALOG b = list_bar(0, 50, 200);
    DIALOG rec = object(recorder_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, &b);
    b.dp = &rec;
    harness::play(drag_script(BX + 2, BY + 5, {{BX + 2, 162}, {BX + 40, 300}}));
    gui::d_vscrollbar_proc(MSG_CLICK, &b, 0);
    EXPECT_EQ(drawn_values(), (std::vector<int>{100, 150}));
    EXPECT_EQ(b.d1, 150);
}

// ---- arrows ----------------------------------------------------------------------

constexpr int AX = 280, AY = 48;

DIALOG right_arrow(DIALOG* target) {
    return object(gui::d_arrow_inc_proc, AX, AY, 15, 15, 0, 0, 0, RES_SLIDER_RIGHT_UP, RES_SLIDER_RIGHT_DOWN,
                  target);
}

DIALOG left_arrow(DIALOG* target) {
    return object(gui::d_arrow_dec_proc, AX, AY, 15, 15, 0, 0, 0, RES_SLIDER_LEFT_UP, RES_SLIDER_LEFT_DOWN,
                  target);
}

using ValueArrowTest = ValueWidgetTest;

TEST_F(ValueArrowTest, IncrementStopsAtTheLastValue) {
    Linked l(color_slider(60));
    DIALOG arrow = right_arrow(&l.slider);
    input::show_pointer();
    harness::play("move 282 50\npress 1\nwait 1500\nrelease");
    gui::d_arrow_inc_proc(MSG_CLICK, &arrow, 0);
    EXPECT_EQ(l.slider.d1, 63);
    EXPECT_EQ(drawn_values(), (std::vector<int>{61, 62, 63}));
    EXPECT_FALSE(any_drawn_under_pointer());
}

TEST_F(ValueArrowTest, DecrementStopsAtZero) {
    Linked l(color_slider(2));
    DIALOG arrow = left_arrow(&l.slider);
    harness::play("move 282 50\npress 1\nwait 1500\nrelease");
    gui::d_arrow_dec_proc(MSG_CLICK, &arrow, 0);
    EXPECT_EQ(l.slider.d1, 0);
    EXPECT_EQ(drawn_values(), (std::vector<int>{1, 0}));
}

TEST_F(ValueArrowTest, ShortPressStepsOnce) {
    for (int held_ms : {1, 50, 150}) {
        Linked l(object(gui::d_hslider_proc, SX, SY, SW, SH, SLOT_YELLOW, 0, 0, 100, 1000));
        DIALOG arrow = right_arrow(&l.slider);
        draws.clear();
        harness::play("move 282 50\npress 1\nwait " + std::to_string(held_ms) + "\nrelease");
        gui::d_arrow_inc_proc(MSG_CLICK, &arrow, 0);
        EXPECT_EQ(l.slider.d1, 101) << "held " << held_ms << " ms";
    }
}

TEST_F(ValueArrowTest, LongPressStepsOncePerRetraceAfterTheDelay) {
    const long retrace = retrace_ms();
    Linked l(object(gui::d_hslider_proc, SX, SY, SW, SH, SLOT_YELLOW, 0, 0, 100, 1000));
    DIALOG arrow = right_arrow(&l.slider);
    // The pointer leaves the arrow: the arrow goes on stepping all the same.
    harness::play("move 282 50\npress 1\nwait 100\nmove 500 400\nwait 700\nrelease");
    gui::d_arrow_inc_proc(MSG_CLICK, &arrow, 0);

    ASSERT_GT(draws.size(), 10u);
    EXPECT_LT(draws[0].at_ms, 10);    // the first step comes with the press
    EXPECT_GE(draws[1].at_ms, 160);   // then nothing until the repeat delay
    for (size_t i = 2; i < draws.size(); ++i)
        EXPECT_EQ(draws[i].at_ms - draws[i - 1].at_ms, retrace) << "step " << i;
    EXPECT_EQ(l.slider.d1, 100 + static_cast<int>(draws.size()));
}

TEST_F(ValueArrowTest, ShowsDownPictureWhileHeld) {
    Linked l(color_slider(10));
    DIALOG arrow = right_arrow(&l.slider);
    gui::d_arrow_inc_proc(MSG_DRAW, &arrow, 0);
    EXPECT_TRUE(filled(AX, AY, AX + 14, AY + 14, pic(RES_SLIDER_RIGHT_UP)));
    harness::play("move 282 50\npress 1\nwait 300\nrelease");
    start_sampling(AX + 3, AY + 3);
    gui::d_arrow_inc_proc(MSG_CLICK, &arrow, 0);
    stop_sampling();
    const int up = pic(RES_SLIDER_RIGHT_UP), down = pic(RES_SLIDER_RIGHT_DOWN);
    EXPECT_EQ(samples, (std::vector<int>{up, down, up}));
}

TEST_F(ValueArrowTest, WithoutTargetOnlyAnimates) {
    DIALOG arrow = left_arrow(nullptr);
    harness::play("move 282 50\npress 1\nwait 300\nrelease");
    EXPECT_EQ(gui::d_arrow_dec_proc(MSG_CLICK, &arrow, 0), D_O_K);
    EXPECT_TRUE(filled(AX, AY, AX + 14, AY + 14, pic(RES_SLIDER_LEFT_UP)));
}

// ---- value box ---------------------------------------------------------------------

using ValueBoxTest = ValueWidgetTest;

TEST_F(ValueBoxTest, ShowsLinkedValueInTwoColumns) {
    const struct { int value; const char* text; } cases[] = {{7, " 7"}, {63, "63"}, {0, " 0"}};
    for (const auto& c : cases) {
        DIALOG slider = color_slider(c.value);
        DIALOG box = object(gui::d_value_box_proc, 400, 300, 40, 14, SLOT_WHITE, 6, 0, 0, 0, &slider);
        gui::d_value_box_proc(MSG_DRAW, &box, 0);
        // Text at (x + w/2 - 8, y + 3), white on the black inside of the well.
        EXPECT_TRUE(shows_text(c.text, 412, 303, slot(SLOT_WHITE), slot(SLOT_BLACK))) << c.text;
        EXPECT_EQ(getpixel(screen, 402, 302), slot(SLOT_BLACK));
    }
}

}  // namespace
