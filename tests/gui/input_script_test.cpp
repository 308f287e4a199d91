// The scripted devices the widget tests run on: step timing, the spent
// script, held keys and virtual timers; taps shorter than a look and the
// place of a press.
#include <gtest/gtest.h>

#include "gui/toolkit_testing.h"

namespace {

using namespace toolkit_testing;

class InputScriptTest : public ToolkitTest {
protected:
    // One pause is one millisecond of scripted time, so pass(29) stops just short of a step due at
    // 30.
    static void pass(int ms) {
        for (int i = 0; i < ms; ++i) input::pause();
    }
};

TEST_F(InputScriptTest, StepsApplyAtTheirMomentAndATrailingWaitKeepsTheState) {
    // Steps up to the first wait take effect in play itself, so no time has to pass before the
    // first looks. The script is 30 + 50 = 80 ms long, and 29 + 1 + 49 stops at 79.
    harness::play("move 10 20\npress 2\nwait 30\nmove 40 50\nwait 50");
    EXPECT_EQ(input::mouse_x(), 10);
    EXPECT_EQ(input::mouse_b(), 2);
    pass(29);
    EXPECT_EQ(input::mouse_x(), 10);
    pass(1);
    EXPECT_EQ(input::mouse_x(), 40);
    EXPECT_EQ(input::mouse_y(), 50);
    pass(49);
    EXPECT_EQ(input::mouse_b(), 2) << "still held during the last wait";
    EXPECT_FALSE(input::keypressed());
    EXPECT_FALSE(input::script_done());
    pass(1);
    EXPECT_TRUE(input::script_done());
    EXPECT_EQ(input::mouse_b(), 0) << "a spent script lets go of everything";
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), KEY_ESC << 8 | 27) << "and keeps typing Esc";
}

TEST_F(InputScriptTest, KeysQueueAndHeldKeysAreState) {
    harness::play("key 0x1e61\nkey 0x3062\nhold 64\nwait 10\nunhold 64\nwait 10");
    // Typed keys wait in a queue, oldest first, while held keys are a state apart from it: readkey
    // takes 0x1e61, clear_keybuf drops 0x3062, and key 64 (Tab) is let go at 10 ms.
    EXPECT_TRUE(input::key_down(KEY_TAB));
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x1e61);
    input::clear_keybuf();
    EXPECT_FALSE(input::keypressed());
    pass(10);
    EXPECT_FALSE(input::key_down(KEY_TAB));
}

int ticks = 0;
void count_tick() { ++ticks; }

TEST_F(InputScriptTest, MillisecondTimersKeepExactTime) {
    // Has to outlast the 20100 ms passed below, so that the script is not spent on the way.
    harness::play("wait 30000");
    ticks = 0;
    input::install_timer_ms(count_tick, 20);
    pass(19999);
    EXPECT_EQ(ticks, 999) << "the 1000th tick comes at 20000 ms, not earlier";
    pass(1);
    EXPECT_EQ(ticks, 1000);
    input::remove_timer(count_tick);
    pass(100);
    EXPECT_EQ(ticks, 1000);
}

TEST_F(InputScriptTest, RetraceWaitsLetTimeAndTimersRun) {
    harness::play("wait 1000");
    ticks = 0;
    input::install_timer_ms(count_tick, 10);
    const long t0 = input::now_ms();
    input::wait_retrace();
    EXPECT_GT(input::now_ms(), t0);
    // Whole periods only: a wait of 25 ms would give 2 ticks. The test does not depend on how long
    // a retrace takes.
    EXPECT_EQ(ticks, (input::now_ms() - t0) / 10);
    input::remove_timer(count_tick);
}

// A press and its release between two looks: down for every look until the
// next wait, then up for good; the double-click timer's look takes nothing.
TEST_F(InputScriptTest, ATapBetweenTwoLooksReadsDownUntilTheNextWaitAndCountsOnce) {
    harness::play("move 10 20\nwait 3\npress 2\nrelease\nwait 100");
    EXPECT_EQ(input::mouse_b(), 0);
    // At 5 ms the press and release of 3 ms are both past and no look has seen them; the tap is
    // kept until one does.
    pass(5);
    EXPECT_EQ(input::pending_mouse_b(), 2) << "the timer sees it coming";
    EXPECT_EQ(input::pending_mouse_b(), 2) << "and does not take it";
    EXPECT_EQ(input::mouse_b(), 2) << "the look that finds it";
    EXPECT_EQ(input::mouse_b(), 2) << "the widget it goes to";
    EXPECT_EQ(input::pending_mouse_b(), 2);
    input::pause();
    EXPECT_EQ(input::mouse_b(), 0) << "released after the next wait";
    EXPECT_EQ(input::pending_mouse_b(), 0);
    pass(20);
    EXPECT_EQ(input::mouse_b(), 0) << "never counted twice";
}

TEST_F(InputScriptTest, AHeldPressIsNoTapAndAPressAfterAReleaseCountsAgain) {
    harness::play("press 1\nwait 10\nrelease\nwait 10\npress 1\nrelease\nwait 10");
    EXPECT_EQ(input::mouse_b(), 1);
    pass(10);
    EXPECT_EQ(input::mouse_b(), 0) << "released: no tap left behind by the held press";
    // The second press and its release both fall at 20 ms, so they form a tap; the first press was
    // seen while held and left nothing.
    pass(10);
    EXPECT_EQ(input::mouse_b(), 1) << "the tap after it";
    input::pause();
    EXPECT_EQ(input::mouse_b(), 0);
}

TEST_F(InputScriptTest, ThePressKeepsThePlaceWhereTheButtonWentDown) {
    int x = -1, y = -1;
    harness::play("move 10 20\nwait 5\nmove 40 50\nwait 5\npress 1\nmove 60 70\nwait 5\nmove 90 95\nwait 5");
    pass(5);
    EXPECT_FALSE(input::press_position(&x, &y)) << "no press yet";
    // At 10 ms the press and the move to (60, 70) apply together, so the pointer's own position no
    // longer tells where the button went down.
    pass(5);
    EXPECT_EQ(input::mouse_x(), 60) << "the pointer moved on before the look";
    ASSERT_TRUE(input::press_position(&x, &y));
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    pass(5);
    ASSERT_TRUE(input::press_position(&x, &y));
    EXPECT_EQ(x, 40) << "moving with the button held keeps the place";
    EXPECT_EQ(y, 50);
}

}  // namespace
