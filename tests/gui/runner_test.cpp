// The dialog runners: one turn's order of work, the double-click detector,
// keys, Esc through nested runners, the area runner and the pop-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "gui/toolkit_testing.h"
#include "gui/widgets.h"

namespace {

using namespace toolkit_testing;

// The shift binds tighter than the bitwise or, so the scancode fills the high byte and ASCII 27
// the low one, the same layout as the hexadecimal codes in the key scripts below.
constexpr int ESC = KEY_ESC << 8 | 27;

// Each piece of script ends in its own newline, so pieces can be joined with a plain + in the
// order they are to play.
std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
// Turns an absolute time into the relative wait a script needs and moves `now` on to it: with now
// at 10 and t at 50 it gives "wait 40". Times must be asked for in rising order, or the wait comes
// out negative.
std::string wait_until(long& now, long t) {
    const std::string s = "wait " + std::to_string(t - now) + "\n";
    now = t;
    return s;
}

class RunnerTest : public ToolkitTest {};

// ---- start, end, mouse and focus ------------------------------------------------

TEST_F(RunnerTest, StartAndEndReachVisibleObjectsAndTheClosingObjectIsReturned) {
    Probe shown, hidden, closer;
    closer.answers[MSG_IDLE] = D_CLOSE;
    DIALOG dialog[] = {probe(shown, 0, 0, 10, 10), probe(hidden, 0, 0, 10, 10, D_HIDDEN),
                       probe(closer, 300, 300, 10, 10), end_of_dialog()};
    harness::play("wait 100");  // no Esc from a spent script
    // The result is the closing object's index in the array, and the hidden object still takes up
    // index 1, so the closer is 2.
    EXPECT_EQ(gui::run_dialog(dialog, -1, false), 2);
    EXPECT_EQ(shown.messages(), (std::vector<int>{MSG_START, MSG_END})) << "nothing drawn without draw_first";
    EXPECT_TRUE(hidden.log.empty());
    EXPECT_TRUE(gui::gui_running);
}

TEST_F(RunnerTest, DrawFirstDrawsEveryVisibleObjectInTheFirstTurn) {
    Probe a, b;
    // The answer to the drawing message itself closes the dialog, so the run ends in its first
    // turn with this object's index, 1, as the result.
    b.answers[MSG_DRAW] = D_CLOSE;
    DIALOG dialog[] = {probe(a, 0, 0, 10, 10), probe(b, 300, 0, 10, 10), end_of_dialog()};
    harness::play("wait 100");
    EXPECT_EQ(gui::run_dialog(dialog, -1, true), 1);
    EXPECT_EQ(a.count(MSG_DRAW), 1);
    // Entry 0 of the log is MSG_START and entry 1 the drawing, during which the pointer has to be
    // off the screen.
    EXPECT_FALSE(a.log[1].pointer_shown);
}

TEST_F(RunnerTest, StartFlagsAndTheirStateAtTheEnd) {
    Probe a, b;
    // Object 0 starts with a focus flag left set, although the runner is told to focus object 1.
    // The hook checks that the old mark is gone.
    DIALOG dialog[] = {probe(a, 0, 0, 10, 10, D_GOTFOCUS), probe(b, 100, 100, 10, 10), end_of_dialog()};
    b.hook = [&dialog](int msg, DIALOG* d, int) {
        // The flags are looked at from the message after MSG_START onwards. That includes MSG_END,
        // so D_GOTMOUSE must still be set then and is cleared only after that message has gone
        // out.
        if (msg == MSG_START) return D_O_K;
        EXPECT_TRUE(d->flags & D_GOTFOCUS) << "focus object marked from the start";
        EXPECT_TRUE(d->flags & D_GOTMOUSE) << "object under the pointer marked from the start";
        EXPECT_FALSE(dialog[0].flags & D_GOTFOCUS);
        return msg == MSG_IDLE ? D_CLOSE : D_O_K;
    };
    harness::play(at(105, 105) + "wait 100");
    gui::run_dialog(dialog, 1, false);
    EXPECT_FALSE(dialog[1].flags & D_GOTMOUSE) << "cleared at the end";
    EXPECT_TRUE(dialog[1].flags & D_GOTFOCUS) << "left as it was";
    // The dialog closed on a MSG_IDLE that does not appear here: messages() leaves the idle
    // messages out, while `log` keeps them.
    EXPECT_EQ(b.messages(), (std::vector<int>{MSG_START, MSG_END})) << "no messages for the start flags";
}

TEST_F(RunnerTest, FocusFollowsThePointer) {
    Probe taker, refuser;
    taker.answers[MSG_WANTFOCUS] = D_WANTFOCUS;
    DIALOG dialog[] = {probe(taker, 0, 0, 50, 50), probe(refuser, 100, 0, 50, 50), end_of_dialog()};
    // The pointer starts on empty ground, then visits the taker for 5 ms and the refuser for 5 ms.
    // After that the script is spent and an Esc closes the dialog.
    harness::play(at(300, 300) + "wait 5\n" + at(10, 10) + "wait 5\n" + at(110, 10) + "wait 5\n");
    gui::run_dialog(dialog, -1, false);
    // Moving onto the refuser takes the focus away from the taker even though nobody else accepts
    // it. With no focus object left, the closing Esc arrives as MSG_XCHAR and not as MSG_CHAR.
    EXPECT_EQ(taker.messages(), (std::vector<int>{MSG_START, MSG_GOTMOUSE, MSG_WANTFOCUS, MSG_GOTFOCUS, MSG_DRAW,
                                                  MSG_LOSTMOUSE, MSG_LOSTFOCUS, MSG_DRAW, MSG_XCHAR, MSG_END}));
    // The refuser answers MSG_WANTFOCUS with zero, so it gets neither MSG_GOTFOCUS nor the redraw
    // that goes with it.
    EXPECT_EQ(refuser.messages(),
              (std::vector<int>{MSG_START, MSG_GOTMOUSE, MSG_WANTFOCUS, MSG_XCHAR, MSG_END}));
}

TEST_F(RunnerTest, ARunnerStartedInsideARedrawShowsThePointerWhileItWaits) {
    Probe inner_probe;
    inner_probe.answers[MSG_IDLE] = D_CLOSE;
    DIALOG inner[] = {probe(inner_probe, 0, 0, 10, 10), end_of_dialog()};
    Probe drawer, after;
    bool hidden_after_inner = false;
    drawer.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_DRAW) {
            // This runs while the outer broadcast has the pointer hidden. The inner runner must
            // show it for its own idle turn, then hand it back hidden, because the outer drawing
            // has not finished.
            gui::run_dialog(inner, -1, true);
            hidden_after_inner = !input::pointer_shown();
        }
        return D_O_K;
    };
    DIALOG outer[] = {probe(drawer, 0, 0, 10, 10), probe(after, 20, 0, 10, 10), end_of_dialog()};
    harness::play("wait 100");
    input::show_pointer();
    // The broadcast is sent directly, with no outer runner, so the first entry in the log of
    // `after` is its MSG_DRAW and not a MSG_START.
    gui::dialog_broadcast(outer, MSG_DRAW, 0);
    ASSERT_EQ(inner_probe.count(MSG_IDLE), 1);
    bool shown_at_idle = false;
    for (const Logged& l : inner_probe.log)
        if (l.msg == MSG_IDLE) shown_at_idle = l.pointer_shown;
    EXPECT_TRUE(shown_at_idle) << "the inner dialog's drawing showed the pointer";
    EXPECT_TRUE(hidden_after_inner) << "back as it was when the inner runner started";
    EXPECT_FALSE(after.log[0].pointer_shown) << "the rest of the outer drawing is still hidden";
    EXPECT_TRUE(input::pointer_shown());
}

// ---- keys -------------------------------------------------------------------------

class RunnerKeyTest : public RunnerTest {
protected:
    // The probes are declared ahead of `dialog` because members are initialised in order of
    // declaration and the array is built from them. The hidden shortcut stands before the visible
    // one, so a search that failed to skip hidden objects would stop at it.
    Probe focus_obj, shortcut, hidden_shortcut, other;
    DIALOG dialog[5] = {probe(focus_obj, 0, 0, 10, 10), probe(hidden_shortcut, 20, 0, 10, 10, D_HIDDEN),
                        probe(shortcut, 40, 0, 10, 10), probe(other, 60, 0, 10, 10), end_of_dialog()};
    void SetUp() override {
        RunnerTest::SetUp();
        // One key is lower case and the other upper case, so a typed 'q' reaches the visible
        // object only if case is ignored.
        dialog[1].key = 'q';
        dialog[2].key = 'Q';
        harness::play(at(300, 300));
    }
    // Parks the pointer clear of every object, so the focus stays on object 0 until a key moves
    // it. Unless the keys close the dialog themselves, the spent script's Esc does, and it adds
    // one to the key counts in these tests.
    int run_with_keys(const std::string& keys) {
        harness::play(at(300, 300) + keys);
        return gui::run_dialog(dialog, 0, false);
    }
};

TEST_F(RunnerKeyTest, AKeyTheFocusObjectUsesGoesNowhereElse) {
    // The hook uses up the 'a' alone and answers zero to Esc, which therefore still travels on to
    // the other objects.
    focus_obj.hook = [](int msg, DIALOG*, int c) { return msg == MSG_CHAR && c == 0x1e61 ? D_USED_CHAR : 0; };
    run_with_keys("key 0x1e61\nwait 5\n");
    ASSERT_EQ(focus_obj.count(MSG_CHAR), 2) << "the 'a', then the closing Esc";
    // Entry 0 is MSG_START. The key has no wait before it, so it is read in the first turn, ahead
    // of any MSG_IDLE.
    EXPECT_EQ(focus_obj.log[1].c, 0x1e61);
    EXPECT_EQ(other.count(MSG_XCHAR), 1) << "only the closing Esc went round";
    EXPECT_EQ(shortcut.count(MSG_XCHAR), 1);
}

TEST_F(RunnerKeyTest, ShortcutLettersIgnoreCaseAndHiddenObjects) {
    // The focus object answers zero to MSG_CHAR, which lets the key go on to the shortcut search.
    // The match ends its journey there, so no object sees the 'q' as MSG_XCHAR.
    run_with_keys("key 0x1071\nwait 5\n");  // 'q'
    ASSERT_EQ(shortcut.count(MSG_KEY), 1);
    EXPECT_EQ(hidden_shortcut.log.size(), 0u);
    EXPECT_EQ(other.count(MSG_XCHAR), 1) << "only the closing Esc went round";
}

TEST_F(RunnerKeyTest, UnusedKeysGoToEveryVisibleObjectThenEnterPressesTheFocus) {
    run_with_keys("key 0x430d\nwait 5\n");  // Enter
    // Both counts of two are Enter and the closing Esc. MSG_KEY below comes once, since Esc
    // presses nothing.
    EXPECT_EQ(focus_obj.count(MSG_CHAR), 2);
    EXPECT_EQ(other.count(MSG_XCHAR), 2);
    EXPECT_EQ(shortcut.count(MSG_XCHAR), 2);
    ASSERT_EQ(focus_obj.count(MSG_KEY), 1);
    EXPECT_EQ(other.count(MSG_KEY), 0);
}

TEST_F(RunnerKeyTest, EscClosesWithMinusOneAndClearsTheRunningFlag) {
    other.answers[MSG_XCHAR] = D_USED_CHAR;  // does not stop Esc
    EXPECT_EQ(run_with_keys("key 0x3b1b\nwait 100\n"), -1);
    EXPECT_FALSE(gui::gui_running);
    // A count of one shows that the scripted Esc ended the run, with no second Esc from a spent
    // script needed.
    EXPECT_EQ(other.count(MSG_XCHAR), 1);
}

TEST_F(RunnerKeyTest, ArrowKeysMoveTheFocusAndTheTurnGoesOnToIdle) {
    // The object that holds the focus would accept it again, so the test also shows that the
    // search moves on from it.
    focus_obj.answers[MSG_WANTFOCUS] = D_WANTFOCUS;
    other.answers[MSG_WANTFOCUS] = D_WANTFOCUS;
    run_with_keys("key 0x5300\nwait 5\n");  // Right: object 3, the hidden one and a refuser skipped
    EXPECT_TRUE(dialog[3].flags & D_GOTFOCUS);
    EXPECT_EQ(other.count(MSG_GOTFOCUS), 1);
}

// ---- double click -------------------------------------------------------------------

// The probe covers (100, 100)-(140, 140); the double-click timer starts with
// the runner at 0 ms and ticks every 20 ms.
struct DclickCase {
    const char* name;
    long release;        // first release, ms (first press at 10)
    long second_press;   // ms; released 20 ms later
    int dx, dy;          // pointer movement before the second press
    int first_x;         // where the first press is
    int expected;        // MSG_DCLICK count
};

// The cases come in pairs on either side of a limit. The 8-pixel limit holds for each axis by
// itself: 8 left and 8 down is more than 11 pixels in a straight line and still counts. In the
// last two cases the movement is 6 pixels, within that limit, so only the landing place decides:
// 134 + 6 = 140 is the object's right edge, 135 + 6 = 141 is past it.
const DclickCase dclick_cases[] = {
    {"quick double click", 50, 90, 0, 0, 120, 1},
    // Held: ticks 20 … 220 count 11, tick 240 must see the release.
    {"first press released by the 11th tick", 235, 255, 0, 0, 120, 1},
    {"first press held past the 11th tick", 245, 265, 0, 0, 120, 0},
    // Released at tick 40; ticks 60 … 260 count 11, tick 280 must see the press.
    {"second press by the 11th tick", 30, 275, 0, 0, 120, 1},
    {"second press after the 11th tick", 30, 285, 0, 0, 120, 0},
    {"moved 8 pixels right", 30, 50, 8, 0, 120, 1},
    {"moved 9 pixels right", 30, 50, 9, 0, 120, 0},
    {"moved 8 pixels down and left", 30, 50, -8, 8, 120, 1},
    {"moved 9 pixels up", 30, 50, 0, -9, 120, 0},
    // The second press must be on the object, right and bottom edges included.
    {"second press on the right edge", 30, 50, 6, 0, 134, 1},
    {"second press just right of the object", 30, 50, 6, 0, 135, 0},
};

// Builds the script for one case. The first gives: wait 10, press, wait 40, release, wait 10,
// move, wait 30, press, wait 20, release. The move comes 10 ms after the release, so second_press
// must be at least release + 10. Keep to one wait_until per statement: each call changes `now`,
// and C++ does not fix the order in which the operands of + are evaluated.
std::string dclick_script(const DclickCase& c) {
    long now = 0;
    std::string s = at(c.first_x, 120) + wait_until(now, 10) + "press 1\n";
    s += wait_until(now, c.release) + "release\n";
    s += wait_until(now, c.release + 10) + at(c.first_x + c.dx, 120 + c.dy);
    s += wait_until(now, c.second_press) + "press 1\n";
    s += wait_until(now, c.second_press + 20) + "release\n";
    return s;
}

TEST_F(RunnerTest, DoubleClickDetector) {
    for (const DclickCase& c : dclick_cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        p.hook = [](int msg, DIALOG*, int) {
            // The click is answered once the button is up again, and the zero answer is what lets
            // the runner wait for a second press.
            if (msg == MSG_CLICK) wait_for_release();
            return D_O_K;
        };
        DIALOG dialog[] = {probe(p, 100, 100, 40, 40), end_of_dialog()};
        harness::play(dclick_script(c));
        gui::run_dialog(dialog, -1, false);
        EXPECT_EQ(p.count(MSG_DCLICK), c.expected);
        // Not an exact count, because the second press is a click of its own when it lands on the
        // object and none when it misses, as in the last case.
        EXPECT_GE(p.count(MSG_CLICK), 1);
        // The closing Esc cleared the flag, and a cleared flag ends runners, so it is set again
        // before the next case.
        gui::gui_running = true;
    }
}

// A tap is one click to the double-click wait; two quick taps are a double click.
TEST_F(RunnerTest, TheDoubleClickWaitSeesEachTapOnce) {
    struct Case {
        const char* what;
        // Press and release follow each other with no wait, so both fall in the same millisecond
        // and the button is never seen held for a whole tick.
        const char* taps;
        int clicks, double_clicks;
    } cases[] = {
        {"one tap", "press 1\nrelease\nwait 500\n", 1, 0},
        {"two taps 60 ms apart", "press 1\nrelease\nwait 60\npress 1\nrelease\nwait 500\n", 2, 1},
        {"two taps 400 ms apart", "press 1\nrelease\nwait 400\npress 1\nrelease\nwait 500\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe p;
        p.hook = [](int msg, DIALOG*, int) {
            if (msg == MSG_CLICK) wait_for_release();
            return D_O_K;
        };
        DIALOG dialog[] = {probe(p, 100, 100, 40, 40), end_of_dialog()};
        harness::play(at(120, 120) + "wait 10\n" + c.taps);
        gui::run_dialog(dialog, -1, false);
        // The second tap of a double click is counted here too: it brings both MSG_CLICK and
        // MSG_DCLICK.
        EXPECT_EQ(p.count(MSG_CLICK), c.clicks);
        EXPECT_EQ(p.count(MSG_DCLICK), c.double_clicks);
        gui::gui_running = true;
    }
}

TEST_F(RunnerTest, AClickAnsweredNonZeroIsNeverFollowedByTheWait) {
    // D_O_K is zero and D_REDRAW is not. The same two presses give a double click after the first
    // answer and two plain clicks after the second.
    for (int answer : {D_O_K, D_REDRAW}) {
        Probe p;
        p.hook = [answer](int msg, DIALOG*, int) {
            if (msg != MSG_CLICK) return D_O_K;
            wait_for_release();
            return answer;
        };
        DIALOG dialog[] = {probe(p, 100, 100, 40, 40), end_of_dialog()};
        harness::play(dclick_script(dclick_cases[0]));
        gui::run_dialog(dialog, -1, false);
        EXPECT_EQ(p.count(MSG_DCLICK), answer ? 0 : 1) << "answer " << answer;
        EXPECT_EQ(p.count(MSG_CLICK), 2) << "answer " << answer;
        gui::gui_running = true;
    }
}

// A user clicks an edit field and types at once: every key reaches the
// field, in order and once, however soon after the release it comes, even
// while the runner still waits to see whether a second click follows.
TEST_F(RunnerTest, KeysTypedRightAfterAClickOnAnEditFieldAllReachIt) {
    const struct {
        int held_ms;   // the press, 0 for a tap
        int first_ms;  // the first key after the release
        int gap_ms;    // between keys
    } cases[] = {{60, 0, 10}, {60, 10, 10}, {60, 30, 30}, {0, 0, 0}, {5, 0, 1}, {60, 200, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.held_ms) + " ms, first key " + std::to_string(c.first_ms) +
                     " ms after the release, then every " + std::to_string(c.gap_ms) + " ms");
        // Starts empty for each case. The field is given a limit of 15, one less than the array,
        // which leaves room for the terminating zero.
        char text[16] = "";
        DIALOG dialog[] = {object(gui::d_edit_field_proc, 100, 100, 120, 8, gui::SLOT_WHITE, gui::SLOT_BLUE, 0,
                                  sizeof text - 1, 0, text),
                           end_of_dialog()};
        // A zero wait adds no line at all, so the events on either side of it happen at the same
        // moment.
        auto wait = [](int ms) { return ms ? "wait " + std::to_string(ms) + "\n" : std::string(); };
        std::string script = at(110, 103) + "wait 10\npress 1\n" + wait(c.held_ms) + "release\n" + wait(c.first_ms);
        for (char ch : std::string("abcdef")) {
            // Builds scancode and letter as in the other key codes: 'b' becomes (KEY_A + 1) << 8 |
            // 'b'. This relies on the letter scancodes being consecutive. The number goes into the
            // script in decimal.
            script += "key " + std::to_string((KEY_A + (ch - 'a')) << 8 | ch) + "\n" + wait(c.gap_ms);
        }
        harness::play(script + "wait 500\n");
        gui::run_dialog(dialog, -1, false);
        // Comparing the whole text finds a lost key, a repeated one and a wrong order alike.
        EXPECT_STREQ(text, "abcdef");
        gui::gui_running = true;
    }
}

TEST_F(RunnerTest, NoKeyIsReadAndNoIdleSentWhileAButtonIsDown) {
    Probe p;
    DIALOG dialog[] = {probe(p, 100, 100, 40, 40), end_of_dialog()};
    // The press lands away from the object, so no click handler holds up the runner. The key
    // arrives at 0 ms and the button stays down until 50 ms.
    harness::play(at(300, 300) + "press 1\nkey 0x1e61\nwait 50\nrelease\n");
    gui::run_dialog(dialog, -1, false);
    for (const Logged& l : p.log)
        if (l.msg == MSG_XCHAR && l.c == 0x1e61) {
            // This loop would pass if the 'a' had been lost altogether; the count of two at the
            // end of the test rules that out.
            EXPECT_GE(l.at_ms, 50);
        }
    int idle_while_down = 0;
    for (const Logged& l : p.log) idle_while_down += l.msg == MSG_IDLE && l.at_ms < 50;
    EXPECT_EQ(idle_while_down, 0);
    EXPECT_EQ(p.count(MSG_XCHAR), 2) << "the 'a' after the release, then Esc";
}

// ---- nested runners -------------------------------------------------------------------

TEST_F(RunnerTest, EscInAnInnerRunnerEndsTheOuterOneBeforeItReadsAnotherKey) {
    Probe inner_probe;
    DIALOG inner[] = {probe(inner_probe, 0, 0, 10, 10), end_of_dialog()};
    // 99 is a result no runner here gives. It means "not run yet" and keeps the launcher from
    // starting the inner dialog a second time.
    int inner_result = 99;
    Probe launcher;
    launcher.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_IDLE && inner_result == 99) inner_result = gui::run_dialog(inner, -1, false);
        return D_O_K;
    };
    DIALOG outer[] = {probe(launcher, 0, 0, 10, 10), end_of_dialog()};
    // The launcher starts the inner runner on its first idle, well before 30 ms, so Esc reaches
    // the inner one. The 'a' is queued right behind it and must still be there when both have
    // ended.
    harness::play(at(300, 300) + "wait 30\nkey 0x3b1b\nkey 0x1e61\nwait 100\n");
    EXPECT_EQ(gui::run_dialog(outer, -1, false), -1);
    EXPECT_EQ(inner_result, -1);
    EXPECT_FALSE(gui::gui_running);
    EXPECT_EQ(inner_probe.messages().back(), MSG_END);
    EXPECT_EQ(launcher.count(MSG_XCHAR), 0) << "the outer runner read no key";
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x1e61);
}

TEST_F(RunnerTest, AreaRunnerReturnsAsSoonAsThePointerLeavesEvenWithAKeyWaiting) {
    Probe p;
    DIALOG dialog[] = {probe(p, 60, 60, 20, 20), end_of_dialog()};
    // On the area's edge the runner still runs and reads the 'y'.
    harness::play(at(100, 100) + "wait 5\n" + at(200, 200) + "key 0x1579\nwait 5\n" + at(201, 200) +
                  "key 0x2d78\nwait 50\n");
    // Leaving the area gives -1, the same as Esc. What tells them apart is gui_running, which
    // stays set here so that an enclosing runner carries on.
    EXPECT_EQ(gui::run_dialog_in_area(dialog, 0, 50, 50, 200, 200), -1);
    // The 'y' comes as MSG_CHAR because object 0 was given the focus. It shows that (200, 200)
    // still belongs to the area, while (201, 200) does not.
    ASSERT_EQ(p.count(MSG_CHAR), 1);
    // Nothing comes between the last idle turn and MSG_END: the 'x' typed after the pointer left
    // is not passed on but stays for the caller to read.
    EXPECT_EQ(p.log[p.log.size() - 2].msg, MSG_IDLE);
    EXPECT_EQ(p.messages().back(), MSG_END);
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x2d78);
    EXPECT_EQ(p.count(MSG_DRAW), 0) << "never draws first";
    EXPECT_TRUE(gui::gui_running);
}

TEST_F(RunnerTest, AreaDialogGetsStartAndEndEachTimeThePointerEntersAndLeaves) {
    Probe inner_probe;
    DIALOG inner[] = {probe(inner_probe, 120, 120, 20, 20), end_of_dialog()};
    Probe area;
    area.hook = [&inner](int msg, DIALOG*, int) {
        const int mx = input::mouse_x(), my = input::mouse_y();
        // The test uses the same inclusive corners as the area runner. Were it wider, the inner
        // dialog would start and end again on every idle while the pointer stood in the gap.
        if (msg == MSG_IDLE && mx >= 100 && mx <= 199 && my >= 100 && my <= 199)
            gui::run_dialog_in_area(inner, -1, 100, 100, 199, 199);
        return D_O_K;
    };
    DIALOG outer[] = {probe(area, 0, 0, 640, 480), end_of_dialog()};
    harness::play(at(10, 10) + "wait 10\n" + at(150, 150) + "wait 10\n" + at(10, 10) + "wait 10\n" +
                  at(130, 130) + "wait 10\n" + at(250, 130) + "wait 10\n");
    gui::run_dialog(outer, -1, false);
    // On the second visit the pointer is at (130, 130), on the inner probe itself, from the start.
    // An object already under the pointer gets no MSG_GOTMOUSE, and leaving the area brings no
    // MSG_LOSTMOUSE.
    EXPECT_EQ(inner_probe.messages(), (std::vector<int>{MSG_START, MSG_END, MSG_START, MSG_END}));
}

TEST_F(RunnerTest, EscInAnAreaDialogEndsTheEnclosingRunner) {
    Probe inner_probe;
    DIALOG inner[] = {probe(inner_probe, 120, 120, 20, 20), end_of_dialog()};
    Probe area;
    int inner_result = 99;
    area.hook = [&](int msg, DIALOG*, int) {
        // The area is the whole 640 by 480 screen, so the pointer cannot leave it and Esc is what
        // ends the inner runner.
        if (msg == MSG_IDLE && inner_result == 99) inner_result = gui::run_dialog_in_area(inner, -1, 0, 0, 639, 479);
        return D_O_K;
    };
    DIALOG outer[] = {probe(area, 0, 0, 640, 480), end_of_dialog()};
    harness::play(at(300, 300) + "wait 10\nkey 0x3b1b\nkey 0x1e61\nwait 10\n");
    EXPECT_EQ(gui::run_dialog(outer, -1, false), -1);
    EXPECT_EQ(inner_result, -1);
    EXPECT_EQ(input::readkey(), 0x1e61) << "the outer runner read no key";
}

// ---- pop-up ----------------------------------------------------------------------------

class PopupTest : public RunnerTest {
protected:
    // Panel covering (100, 100)-(150, 140) and a probe inside it.
    static constexpr int X = 100, Y = 100, W = 50, H = 40;
    Probe inside;
    // The panel comes first and the probe after it, so the probe is drawn on top.
    DIALOG dialog[3] = {object(gui::d_panel_proc, X, Y, W, H, 0, gui::SLOT_BLUE),
                        probe(inside, 110, 110, 10, 10), end_of_dialog()};
    // -1 means not counted yet, which is different from a count that found no changes.
    int changed_inside = -1, changed_outside = -1;

    void SetUp() override {
        RunnerTest::SetUp();
        // The screen must hold something other than the panel's own picture, or covered pixels
        // would compare as unchanged.
        paint_pattern();
    }
    // Counts, while the pop-up runs, the pixels that differ from `before`.
    void watch(const ScreenCopy& before) {
        inside.hook = [this, &before](int msg, DIALOG*, int) {
            // Counts at the first idle, when the drawing is done, and not again on later turns.
            if (msg == MSG_IDLE && changed_inside < 0) count_changes(before);
            return D_O_K;
        };
    }
    void count_changes(const ScreenCopy& before) {
        changed_inside = changed_outside = 0;
        for (int y = 0; y < screen->h; ++y)
            for (int x = 0; x < screen->w; ++x) {
                if (getpixel(screen, x, y) == getpixel(before.bmp, x, y)) continue;
                // Both edges belong to the panel: x runs from 100 to 150 and y from 100 to 140,
                // which makes 51 * 41 = 2091 pixels.
                const bool in = x >= X && x <= X + W && y >= Y && y <= Y + H;
                ++(in ? changed_inside : changed_outside);
            }
    }
};

TEST_F(PopupTest, RestoresExactlyTheAreaItCovered) {
    const ScreenCopy before;
    watch(before);
    input::show_pointer();
    harness::play("wait 20");
    gui::run_popup(dialog, -1);
    EXPECT_EQ(changed_inside, (W + 1) * (H + 1)) << "the panel was drawn while it ran";
    EXPECT_EQ(changed_outside, 0);
    EXPECT_EQ(before.differences(), 0);
    EXPECT_TRUE(input::pointer_shown());
}

TEST_F(PopupTest, WithoutMemoryForTheCopyItStillRunsAndLeavesItsPictureBehind) {
    const ScreenCopy before;
    // Comes after the screen copy, so that the failing allocation is the pop-up's and not the
    // test's own.
    fail_allocation(1);
    EXPECT_EQ(gui::run_popup(dialog, -1), -1);
    EXPECT_EQ(inside.count(MSG_DRAW), 1);
    // Counted after the pop-up has ended: with no copy to put back, its picture is still on the
    // screen.
    count_changes(before);
    EXPECT_EQ(changed_inside, (W + 1) * (H + 1));
    EXPECT_EQ(changed_outside, 0);
    EXPECT_FALSE(input::pointer_shown());
}

// A pop-up is a question put in the middle of some work: its Esc answers it
// alone, and the runner beneath reads the next key.
TEST_F(PopupTest, EscClosesThePopupAloneAndTheRunnerBeneathReadsOn) {
    int popup_result = 99;
    bool running_after_popup = false;
    Probe launcher;
    launcher.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_IDLE && popup_result == 99) {
            popup_result = gui::run_popup(dialog, -1);
            // Read straight after the pop-up returns, before the enclosing runner takes another
            // turn. By the end of the test the flag has been cleared by the last Esc.
            running_after_popup = gui::gui_running;
        }
        return D_O_K;
    };
    DIALOG outer[] = {probe(launcher, 0, 0, 10, 10), end_of_dialog()};
    // The Esc at 30 ms finds the pop-up open. The 'a' at 60 ms comes when it has closed, so it
    // belongs to the runner beneath.
    harness::play(at(300, 300) + "wait 30\nkey 0x3b1b\nwait 30\nkey 0x1e61\nwait 30\n");
    EXPECT_EQ(gui::run_dialog(outer, -1, false), -1) << "the spent script's Esc ends the screen";
    EXPECT_EQ(popup_result, -1);
    EXPECT_TRUE(running_after_popup);
    std::vector<int> outer_keys;
    for (const Logged& l : launcher.log)
        if (l.msg == MSG_XCHAR) outer_keys.push_back(l.c);
    EXPECT_EQ(outer_keys, (std::vector<int>{0x1e61, ESC})) << "the runner beneath read on after the pop-up";
    EXPECT_FALSE(gui::gui_running) << "an Esc on the screen itself asks to leave";
}

// Focus follows the pointer; but a pointer that merely rests where a pop-up
// appeared chose nothing, so the object under it is offered the focus only
// once the pointer moves.  A screen keeps the plain rule: an object is
// offered the focus when the pointer comes onto it.
TEST_F(RunnerTest, APopupGivesNoFocusToAPointerRestingWhereItOpened) {
    const struct {
        const char* what;
        bool popup;
        std::string script;
        int focused;  // 0 the first object, 1 the second
    } cases[] = {
        {"pop-up, pointer resting on the second", true, at(115, 15) + "wait 30\n", 0},
        {"pop-up, pointer moves on the second", true, at(115, 15) + "wait 10\n" + at(116, 16) + "wait 30\n", 1},
        {"pop-up, pointer moves onto the frame", true, at(75, 15) + "wait 10\n" + at(76, 15) + "wait 30\n", 0},
        {"pop-up, pointer comes onto the second", true, at(75, 15) + "wait 10\n" + at(115, 15) + "wait 30\n", 1},
        {"screen, pointer moves on the second", false, at(115, 15) + "wait 10\n" + at(116, 16) + "wait 30\n", 0},
        {"screen, pointer comes onto the second", false, at(75, 15) + "wait 10\n" + at(115, 15) + "wait 30\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Probe frame, first, second, closer;
        first.answers[MSG_WANTFOCUS] = second.answers[MSG_WANTFOCUS] = D_WANTFOCUS;
        // -2 means that no object holds the focus, so losing it altogether fails every case.
        int focused = -2;
        closer.hook = [&](int msg, DIALOG*, int) {
            // Ends the run at the first idle from 30 ms on, by when the last pointer movement, at
            // 10 ms, has been dealt with.
            if (msg != MSG_IDLE || input::now_ms() < 30) return D_O_K;
            return D_CLOSE;
        };
        // The frame lies under both takers, and the later object wins where they overlap: (115,
        // 15) is on the second, while (75, 15), in the gap between them, is on the frame, which
        // refuses the focus.
        DIALOG dialog[] = {probe(frame, 0, 0, 150, 40), probe(first, 10, 10, 50, 20),
                           probe(second, 100, 10, 40, 20), probe(closer, 600, 400, 10, 10), end_of_dialog()};
        harness::play(c.script);
        // Both runners start with the focus on index 1, the first taker. The loop below reads the
        // flags from index 1 on, so that object is reported as 0.
        if (c.popup) gui::run_popup(dialog, 1);
        else gui::run_dialog(dialog, 1, false);
        for (int i = 0; i < 3; ++i)
            if (dialog[i + 1].flags & D_GOTFOCUS) focused = i;
        EXPECT_EQ(focused, c.focused) << "0 the first, 1 the second";
        gui::gui_running = true;
    }
}

// The window gone from under the editor ends every runner, a pop-up's and
// those beneath it, and any started afterwards, without a key: an Esc would
// answer the pop-up alone.  True when each ended so.
bool every_runner_ends_once_the_window_is_gone() {
    Probe inner_probe;
    inner_probe.hook = [](int msg, DIALOG*, int) {
        // The call is made from a second thread, so ending the dialogs has to work from outside
        // the thread that runs them. The join makes sure the request is complete before the hook
        // returns.
        if (msg == MSG_IDLE && input::now_ms() >= 50) std::thread(gui::end_every_dialog).join();
        return D_O_K;
    };
    DIALOG inner[] = {probe(inner_probe, 100, 100, 10, 10), end_of_dialog()};
    long inner_end_ms = -1;
    Probe launcher;
    launcher.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_IDLE && inner_end_ms < 0) {
            gui::run_popup(inner, -1);
            inner_end_ms = input::now_ms();
        }
        return D_O_K;
    };
    DIALOG outer[] = {probe(launcher, 0, 0, 10, 10), end_of_dialog()};
    harness::play("wait 5000\n");  // no Esc from a spent script before then
    const int outer_result = gui::run_dialog(outer, -1, false);
    const long outer_end_ms = input::now_ms();
    Probe later;
    DIALOG after[] = {probe(later, 0, 0, 10, 10), end_of_dialog()};
    // Asks for a first drawing, so that no MSG_DRAW in the log proves the runner ended before its
    // first turn did any work.
    gui::run_dialog(after, -1, true);
    // The pop-up must end within 50 ms of the request and the outer runner before 100 ms, far from
    // the script's end at 5000. gui_running still being set shows that no Esc was involved.
    return inner_end_ms >= 50 && inner_end_ms < 100 && outer_end_ms < 100 && outer_result == -1 &&
           gui::gui_running && later.count(MSG_DRAW) == 0 && later.count(MSG_IDLE) == 0;
}

// In a child process: the end is for good.
TEST_F(RunnerTest, EveryRunnerEndsOnceTheWindowIsGone) {
    // The child hands its verdict back as its exit status: 0 when every check held, 1 otherwise.
    EXPECT_EXIT(std::exit(every_runner_ends_once_the_window_is_gone() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
