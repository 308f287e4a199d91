// Bevel, image, repeat and shortcut buttons: drawing, pointer tracking and
// what they answer.
#include <gtest/gtest.h>

#include <vector>

#include "gui/repeat_ticks.h"
#include "gui/text.h"
#include "gui/toolkit_testing.h"
#include "gui/widgets.h"
#include "shell/resources.h"

namespace {

using namespace toolkit_testing;

int pic(int index) { return fake_resources::picture_color(index); }

// The colours one pixel showed while a widget ran, in order, repeats merged.
int sample_x = 0, sample_y = 0;
std::vector<int> samples;
// Runs as a timer callback and is also called by hand. Only neighbouring repeats merge, so a
// colour that comes back is listed again: up, up, down, up is kept as up, down, up.
void sample_tick() {
    const int c = getpixel(screen, sample_x, sample_y);
    if (samples.empty() || samples.back() != c) samples.push_back(c);
}

class ButtonTest : public ToolkitTest {
protected:
    // Draw the widget before calling this: the first sample is taken at once and stands for the
    // look before the click, and the timer adds the rest.
    void start_sampling(int x, int y) {
        sample_x = x;
        sample_y = y;
        samples.clear();
        sample_tick();
        input::install_timer_ms(sample_tick, 1);
    }
    // Also runs for tests that never installed the timer. It goes first so that no tick reads the
    // screen during the base class's clean-up.
    void TearDown() override {
        input::remove_timer(sample_tick);
        ToolkitTest::TearDown();
    }
};

// ---- bevel button --------------------------------------------------------------------

class BevelButtonTest : public ButtonTest {
protected:
    char caption[8] = "Ok";
    // The last three arguments become d1, d2 and dp.
    DIALOG button = object(gui::d_bevel_button_proc, 100, 100, 60, 20, 0, 0, 0, 0, 0, caption);
    // The steps before the script's first wait take effect at once, so the mouse button is already
    // down when the message arrives. The procedure follows the pointer itself and returns after
    // the scripted release.
    int click(const std::string& script) {
        harness::play(script);
        return gui::d_bevel_button_proc(MSG_CLICK, &button, 0);
    }
    // (101, 101) lies just inside the black outline, on the bevel's top-left corner: white when
    // raised, dark grey when pressed.
    bool looks_pressed() const { return getpixel(screen, 101, 101) == slot(gui::SLOT_DARK_GREY); }
};

// The outline takes in x + w and y + h: with the art starting at (9, 9), its K border runs from
// (10, 10) to (16, 15).
TEST_F(BevelButtonTest, RaisedAndPressedFacesAreExact) {
    char none[] = "";
    DIALOG small = object(gui::d_bevel_button_proc, 10, 10, 6, 5, 0, 0, 0, 0, 0, none);
    gui::d_bevel_button_proc(MSG_DRAW, &small, 0);
    EXPECT_EQ(differences_from_art(9, 9,
                                   {".........",
                                    ".KKKKKKK.",
                                    ".KWWWWdK.",
                                    ".KWgggdK.",
                                    ".KWgggdK.",
                                    ".KdddddK.",
                                    ".KKKKKKK.",
                                    "........."}),
              "");
    small.flags |= D_SELECTED;
    gui::d_bevel_button_proc(MSG_DRAW, &small, 0);
    EXPECT_EQ(differences_from_art(9, 9,
                                   {".........",
                                    ".KKKKKKK.",
                                    ".KdddddK.",
                                    ".KdggggK.",
                                    ".KdggggK.",
                                    ".KdggggK.",
                                    ".KKKKKKK.",
                                    "........."}),
              "");
}

TEST_F(BevelButtonTest, CaptionIsCentredAndMovesWhenPressedAndByD1) {
    // "Ok" is 16 wide: centred on x + w/2 = 130 it starts at 122, its top at
    // y + h/2 - 8/2 = 106; each pixel of offset moves it right and down.
    struct { int d1; bool selected; int left, top; } cases[] = {
        {0, false, 122, 106}, {0, true, 123, 107}, {2, false, 124, 108}, {2, true, 125, 109}};
    // A selected button adds one pixel to d1: with d1 = 2 the offset is 3, so the text starts at
    // 122 + 3 = 125 and 106 + 3 = 109.
    for (const auto& c : cases) {
        button.d1 = c.d1;
        button.flags = c.selected ? D_SELECTED : 0;
        char none[] = "";
        // The reference is the button's own face drawn with none for its text, plus the caption
        // written by the test, so only the text's place and colour decide the comparison.
        button.dp = none;
        gui::d_bevel_button_proc(MSG_DRAW, &button, 0);
        BITMAP* ref = harness::copy_screen();
        textout_ex(ref, font, "Ok", c.left, c.top, slot(gui::SLOT_BLACK), -1);
        button.dp = caption;
        gui::text_mode(5);  // the button draws its caption transparent whatever was set
        gui::d_bevel_button_proc(MSG_DRAW, &button, 0);
        EXPECT_EQ(harness::count_differences(screen, ref), 0) << "d1 " << c.d1 << " selected " << c.selected;
        destroy_bitmap(ref);
    }
}

TEST_F(BevelButtonTest, ToggleSwitchesOnEveryClickReleasedOverIt) {
    // No MSG_DRAW is sent here: the face checked after the click is the one the click itself drew.
    EXPECT_EQ(click("move 120 110\npress 1\nwait 30\nrelease"), D_O_K);
    EXPECT_TRUE(button.flags & D_SELECTED);
    EXPECT_TRUE(looks_pressed());
    EXPECT_EQ(click("move 120 110\npress 1\nwait 30\nrelease"), D_O_K);
    EXPECT_FALSE(button.flags & D_SELECTED);
    EXPECT_FALSE(looks_pressed());
}

TEST_F(BevelButtonTest, ReleasedAwayFromItAToggleKeepsItsState) {
    for (int before : {0, D_SELECTED}) {
        button.flags = before;
        gui::d_bevel_button_proc(MSG_DRAW, &button, 0);
        start_sampling(101, 101);
        click("move 120 110\npress 1\nwait 30\nmove 300 300\nwait 30\nrelease");
        // The last redraw may come after the last timer tick, so one more sample is taken by hand;
        // if nothing changed it merges away.
        sample_tick();
        input::remove_timer(sample_tick);
        EXPECT_EQ(button.flags & D_SELECTED, before);
        // It showed the state it would take, then went back.
        const int now = slot(before ? gui::SLOT_DARK_GREY : gui::SLOT_WHITE);
        const int other = slot(before ? gui::SLOT_WHITE : gui::SLOT_DARK_GREY);
        EXPECT_EQ(samples, (std::vector<int>{now, other, now})) << "before " << before;
    }
}

TEST_F(BevelButtonTest, ThePointerCountsAsOverItOnTheOuterEdges) {
    // 100 + 60 = 160 and 100 + 20 = 120 are the far sides of the outline and still count; 161 is
    // the first column outside.
    EXPECT_EQ(click("move 120 110\npress 1\nwait 10\nmove 160 120\nwait 10\nrelease"), D_O_K);
    EXPECT_TRUE(button.flags & D_SELECTED) << "released on (x + w, y + h)";
    // The first click left the button selected, and a release outside would keep that, so the
    // second half starts from a cleared flag.
    button.flags = 0;
    click("move 120 110\npress 1\nwait 10\nmove 161 120\nwait 10\nrelease");
    EXPECT_FALSE(button.flags & D_SELECTED);
}

TEST_F(BevelButtonTest, ExitButtonClosesOnlyWhenReleasedOverIt) {
    button.flags = D_EXIT;
    EXPECT_EQ(click("move 120 110\npress 1\nwait 10\nmove 200 200\nwait 10\nrelease"), D_O_K);
    EXPECT_FALSE(button.flags & D_SELECTED);
    EXPECT_EQ(click("move 120 110\npress 1\nwait 10\nmove 200 200\nwait 10\nmove 121 111\nwait 10\nrelease"),
              D_CLOSE);
    EXPECT_FALSE(button.flags & D_SELECTED) << "an exit button is never left selected";
}

TEST_F(BevelButtonTest, ExitButtonClosesItsDialog) {
    // The array holds a copy of the button, so D_EXIT is set on the copy. The expected answer 0 is
    // the button's index in the array.
    DIALOG dialog[] = {button, end_of_dialog()};
    dialog[0].flags = D_EXIT;
    harness::play("move 120 110\nwait 5\npress 1\nwait 30\nrelease\nwait 500");
    EXPECT_EQ(gui::run_dialog(dialog, -1, true), 0);
    EXPECT_TRUE(gui::gui_running);
}

TEST_F(BevelButtonTest, KeysAndFocus) {
    EXPECT_EQ(gui::d_bevel_button_proc(MSG_WANTFOCUS, &button, 0), D_WANTFOCUS);
    EXPECT_EQ(gui::d_bevel_button_proc(MSG_KEY, &button, 0x430d), D_O_K);
    EXPECT_TRUE(button.flags & D_SELECTED);
    EXPECT_TRUE(looks_pressed()) << "redrawn at once";
    // Assigning also drops the D_SELECTED left by the first key; comparing the whole flags word
    // then shows that the exit button did not leave it set.
    button.flags = D_EXIT;
    EXPECT_EQ(gui::d_bevel_button_proc(MSG_KEY, &button, 0x430d), D_CLOSE);
    EXPECT_EQ(button.flags, D_EXIT);
}

// ---- image buttons -----------------------------------------------------------------

struct ActionCall {
    int buttons;
    int shown;  // the picture colour on screen when the action ran
};
// Kept outside the fixture because the widget calls a plain function that gets no test object;
// SetUp empties it between tests.
std::vector<ActionCall> actions;
int action_probe_x = 0, action_probe_y = 0;
void record_release(DIALOG*, int buttons) {
    actions.push_back({buttons, getpixel(screen, action_probe_x, action_probe_y)});
}

// A 35 x 21 picture pair, framed or not, at (100, 100).
class ImageButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        actions.clear();
    }
    DIALOG make(bool framed) {
        // The frame is two pixels on each side, and w and h are one less than the drawn size: 2 +
        // 35 + 2 = 39 columns give w = 38, and 2 + 21 + 2 = 25 rows give h = 24.
        const int size_w = framed ? 38 : 35, size_h = framed ? 24 : 21;
        return object(framed ? gui::d_framed_image_button_proc : gui::d_image_button_proc, 100, 100, size_w,
                      size_h, 0, gui::SLOT_BLUE, 0, RES_BANK_STORE_UP, RES_BANK_STORE_DOWN,
                      reinterpret_cast<void*>(record_release));
    }
    // A pixel of the picture.
    static int px(bool framed) { return framed ? 110 : 108; }
};

TEST_F(ImageButtonTest, FramedKindDrawsASunkenBlackFrameAroundItsPicture) {
    DIALOG d = make(true);
    gui::d_framed_image_button_proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(getpixel(screen, 100, 100), slot(gui::SLOT_DARK_BLUE));
    EXPECT_EQ(getpixel(screen, 138, 124), slot(gui::SLOT_LIGHT_BLUE));
    EXPECT_EQ(getpixel(screen, 101, 101), slot(gui::SLOT_BLACK));
    EXPECT_EQ(getpixel(screen, 137, 123), slot(gui::SLOT_BLACK));
    EXPECT_TRUE(filled(102, 102, 136, 122, pic(RES_BANK_STORE_UP))) << "picture at (x + 2, y + 2)";
    EXPECT_EQ(changed_outside(100, 100, 138, 124, BACKGROUND), 0);
}

TEST_F(ImageButtonTest, PlainKindDrawsOnlyItsPicture) {
    DIALOG d = make(false);
    gui::d_image_button_proc(MSG_DRAW, &d, 0);
    EXPECT_TRUE(filled(100, 100, 134, 120, pic(RES_BANK_STORE_UP)));
    EXPECT_EQ(changed_outside(100, 100, 134, 120, BACKGROUND), 0);
}

TEST_F(ImageButtonTest, LeavingAndComingBackBeforeReleaseStillActs) {
    for (bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "framed" : "plain");
        actions.clear();
        DIALOG d = make(framed);
        d.proc(MSG_DRAW, &d, 0);
        action_probe_x = action_probe_y = px(framed);
        start_sampling(px(framed), px(framed));
        harness::play("move 110 110\npress 1\nwait 20\nmove 300 300\nwait 20\nmove 111 111\nwait 20\nrelease");
        EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_O_K);
        sample_tick();
        const int up = pic(RES_BANK_STORE_UP), down = pic(RES_BANK_STORE_DOWN);
        // Up before the press, down when pressed, up while the pointer is at (300, 300), down
        // again on its return and up after the release.
        EXPECT_EQ(samples, (std::vector<int>{up, down, up, down, up}));
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].buttons, 1);
        EXPECT_EQ(actions[0].shown, down) << "the action runs before the up picture returns";
        input::remove_timer(sample_tick);
    }
}

// Unlike the bevel button, the framed image button does not count x + w as part of itself: a
// release at 100 + 38 = 138 cancels the press.
TEST_F(ImageButtonTest, ReleasedOutsideNothingHappensAndTheUpPictureStays) {
    DIALOG d = make(true);
    d.proc(MSG_DRAW, &d, 0);
    // The frame's edge (x + w) is already outside.
    harness::play("move 110 110\npress 1\nwait 20\nmove 138 110\nwait 20\nrelease");
    d.proc(MSG_CLICK, &d, 0);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(filled(102, 102, 136, 122, pic(RES_BANK_STORE_UP)));
}

TEST_F(ImageButtonTest, TheActionGetsTheButtonsOfThePress) {
    struct { int pressed, expected; } cases[] = {{1, 1}, {2, 2}, {4, 4}, {3, 3}};
    for (const auto& c : cases) {
        actions.clear();
        DIALOG d = make(false);
        // The second press step comes while the first is still held. The action must still get the
        // mask of the first, so the case that starts with 2 reports 2.
        harness::play("move 110 110\npress " + std::to_string(c.pressed) + "\nwait 20\npress 1\nwait 20\nrelease");
        d.proc(MSG_CLICK, &d, 0);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].buttons, c.expected);
    }
}

// Taps with no time held, as a touchpad makes them: each acts once, with the
// button that made it, through the runner as a user clicks.
TEST_F(ImageButtonTest, EveryTapShorterThanALookActsOnce) {
    DIALOG dialog[] = {make(false), end_of_dialog()};
    std::string script = "move 110 110\nwait 20\n";
    // The third tap uses button 2, so a tap lost, doubled or given another tap's button would show
    // in the list.
    for (int i = 0; i < 5; ++i) script += "press " + std::string(i == 2 ? "2" : "1") + "\nrelease\nwait 400\n";
    harness::play(script);
    gui::run_dialog(dialog, -1, false);
    // The runner ended on the Esc a spent script types, which clears gui_running; later dialogs
    // need it set.
    gui::gui_running = true;
    ASSERT_EQ(actions.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(actions[i].buttons, i == 2 ? 2 : 1) << "tap " << i;
}

TEST_F(ImageButtonTest, ANullActionIsSkipped) {
    DIALOG d = make(false);
    d.dp = nullptr;
    harness::play("move 110 110\npress 1\nwait 20\nrelease");
    EXPECT_EQ(d.proc(MSG_CLICK, &d, 0), D_O_K);
    EXPECT_TRUE(filled(100, 100, 134, 120, pic(RES_BANK_STORE_UP)));
}

// ---- repeat button -------------------------------------------------------------------

std::vector<long> repeat_calls;
// The time is noted before the wait, so an entry is the start of its call.
void record_repeat(DIALOG*) {
    repeat_calls.push_back(input::now_ms());
    input::wait_retrace();  // as a real action would: it redraws and waits
}

class RepeatButtonTest : public ButtonTest {
protected:
    DIALOG d = object(gui::d_repeat_button_proc, 100, 100, 15, 15, 0, 0, 0, RES_SLIDER_LEFT_UP,
                      RES_SLIDER_LEFT_DOWN, reinterpret_cast<void*>(record_repeat));
    void SetUp() override {
        ButtonTest::SetUp();
        repeat_calls.clear();
    }
    // The moves go between the press and the wait, so time in them adds to ms: a "wait 50" there
    // makes hold(600) last 650 ms.
    int hold(int ms, const char* moves = "") {
        harness::play(std::string("move 105 105\npress 1\n") + moves + "wait " + std::to_string(ms) +
                      "\nrelease\nwait 100");
        return gui::d_repeat_button_proc(MSG_CLICK, &d, 0);
    }
};

TEST_F(RepeatButtonTest, HeldUnder160MillisecondsItActsOnce) {
    gui::d_repeat_button_proc(MSG_DRAW, &d, 0);
    start_sampling(105, 105);
    EXPECT_EQ(hold(150), D_O_K);
    sample_tick();
    EXPECT_EQ(repeat_calls.size(), 1u);
    const int up = pic(RES_SLIDER_LEFT_UP), down = pic(RES_SLIDER_LEFT_DOWN);
    EXPECT_EQ(samples, (std::vector<int>{up, down, up}));
}

TEST_F(RepeatButtonTest, HeldLongerItRepeatsAfter160Milliseconds) {
    hold(600);
    // After the 160 ms delay, calls 2 to 10 have to fit in the remaining 440 ms: eight gaps of 55
    // ms at most on average.
    ASSERT_GE(repeat_calls.size(), 10u);
    // The delay is counted from after the first call.
    EXPECT_GE(repeat_calls[1] - repeat_calls[0], 160);
    EXPECT_LT(repeat_calls[1] - repeat_calls[0], 200);
    for (long t : repeat_calls) EXPECT_LT(t, 600);
}

TEST_F(RepeatButtonTest, ItKeepsActingWhereverThePointerGoes) {
    // The pointer leaves at 50 ms, before the first repeat is due, so the repeats counted here
    // happen with it elsewhere.
    hold(600, "wait 50\nmove 400 400\n");
    EXPECT_GE(repeat_calls.size(), 10u);
}

TEST_F(RepeatButtonTest, TheTickStopsWithTheRelease) {
    hold(300);
    // A timer advances repeat_ticks while the button is held. Left installed after the click, it
    // could count on during the 50 pauses of 1 ms.
    const int ticks = repeat_ticks;
    for (int i = 0; i < 50; ++i) input::pause();
    EXPECT_EQ(repeat_ticks, ticks);
}

TEST_F(RepeatButtonTest, WithoutActionItWaitsForTheRelease) {
    d.dp = nullptr;
    hold(200);
    EXPECT_GE(input::now_ms(), 200);
    EXPECT_EQ(input::mouse_b(), 0);
    EXPECT_TRUE(filled(100, 100, 114, 114, pic(RES_SLIDER_LEFT_UP)));
}

// ---- shortcut --------------------------------------------------------------------------

int shortcut_calls = 0;
int shortcut_answer = D_O_K;
int count_shortcut() {
    ++shortcut_calls;
    return shortcut_answer;
}

class ShortcutTest : public ButtonTest {
protected:
    DIALOG d = object(gui::d_shortcut_proc, 10, 10, 30, 30, 0, 0, 0, KEY_F1, KEY_F2,
                      reinterpret_cast<void*>(count_shortcut));
    void SetUp() override {
        ButtonTest::SetUp();
        shortcut_calls = 0;
        shortcut_answer = D_O_K;
    }
};

TEST_F(ShortcutTest, StartMakesItZeroSized) {
    gui::d_shortcut_proc(MSG_START, &d, 0);
    EXPECT_EQ(d.w, 0);
    EXPECT_EQ(d.h, 0);
}

TEST_F(ShortcutTest, ActsOnEitherScancode) {
    shortcut_answer = D_REDRAW;
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, KEY_F1 << 8), D_USED_CHAR | D_REDRAW);
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, KEY_F2 << 8), D_USED_CHAR | D_REDRAW);
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, KEY_F3 << 8), D_O_K);
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, KEY_F1), D_O_K) << "the scancode, not the ASCII code";
    EXPECT_EQ(shortcut_calls, 2);
    EXPECT_EQ(gui::d_shortcut_proc(MSG_KEY, &d, 0), D_REDRAW);
    EXPECT_EQ(shortcut_calls, 3);
}

TEST_F(ShortcutTest, ASecondScancodeOfZeroMeansNone) {
    d.d2 = 0;
    // 'a' alone has scancode 0, which equals d2, so comparing without a check for zero would act
    // on it.
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, 'a'), D_O_K) << "a key code with scancode 0";
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, KEY_F2 << 8), D_O_K);
    EXPECT_EQ(shortcut_calls, 0);
    EXPECT_EQ(gui::d_shortcut_proc(MSG_XCHAR, &d, KEY_F1 << 8), D_USED_CHAR);
    EXPECT_EQ(shortcut_calls, 1);
}

TEST_F(ShortcutTest, EveryShortcutOfTheKeyActsAndIsNeverUnderThePointer) {
    DIALOG dialog[] = {d, d, end_of_dialog()};
    // Both objects listen for F1, and the first one's D_USED_CHAR does not keep the key from the
    // second.
    dialog[1].d2 = 0;
    // 0x2f00 is F1 with no ASCII code. The press at (20, 20) falls inside the 30 x 30 area the
    // objects had before MSG_START.
    harness::play("move 20 20\nwait 5\nkey 0x2f00\nwait 5\npress 1\nwait 5\nrelease\nwait 300");
    gui::run_dialog(dialog, -1, false);
    EXPECT_EQ(shortcut_calls, 2);
    EXPECT_EQ(dialog[0].w, 0);
}

TEST_F(ShortcutTest, ItsAnswerReachesTheRunner) {
    shortcut_answer = D_CLOSE;
    DIALOG dialog[] = {object(gui::d_panel_proc, 0, 0, 5, 5), d, end_of_dialog()};
    // 0x3000 is F2, the second scancode. The runner closes on the action's D_CLOSE and answers 1,
    // the shortcut's index behind the panel.
    harness::play("move 300 300\nkey 0x3000\nwait 100");
    EXPECT_EQ(gui::run_dialog(dialog, -1, false), 1);
}

}  // namespace
