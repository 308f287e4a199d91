// The scripted devices the widget tests run on: step timing, the spent
// script, held keys and virtual timers.
#include <gtest/gtest.h>

#include "gui/toolkit_testing.h"

namespace {

using namespace toolkit_testing;

// Plays short scripts into the virtual input devices and reads back pointer, buttons, keys and
// timers at chosen milliseconds. Time moves when a test lets it, by pausing or by waiting for a
// retrace, so the expected moments are exact.
class InputScriptTest : public ToolkitTest {
protected:
    // Relies on each pause advancing the virtual clock by one millisecond.
    static void pass(int ms) {
        for (int i = 0; i < ms; ++i) input::pause();
    }
};

TEST_F(InputScriptTest, StepsApplyAtTheirMomentAndATrailingWaitKeepsTheState) {
    harness::play("move 10 20\npress 2\nwait 30\nmove 40 50\nwait 50");
    EXPECT_EQ(input::mouse_x(), 10);
    EXPECT_EQ(input::mouse_b(), 2);
    // Steps before the first wait apply at once; the second move is due at 30 ms, so 29 must not
    // trigger it.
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
    // A key value holds the scan code in the high byte and the character in the low one.
    EXPECT_EQ(input::readkey(), KEY_ESC << 8 | 27) << "and keeps typing Esc";
}

TEST_F(InputScriptTest, KeysQueueAndHeldKeysAreState) {
    harness::play("key 0x1e61\nkey 0x3062\nhold 64\nwait 10\nunhold 64\nwait 10");
    EXPECT_TRUE(input::key_down(KEY_TAB));
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x1e61);
    // Drops the second queued key, while the held Tab stays down.
    input::clear_keybuf();
    EXPECT_FALSE(input::keypressed());
    pass(10);
    EXPECT_FALSE(input::key_down(KEY_TAB));
}

int ticks = 0;
void count_tick() { ++ticks; }

TEST_F(InputScriptTest, MillisecondTimersKeepExactTime) {
    harness::play("wait 30000");
    ticks = 0;
    input::install_timer_ms(count_tick, 20);
    // 19999 / 20 gives 999 whole periods.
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
    // The length of a retrace is left open; ticks need only match the time that passed.
    EXPECT_EQ(ticks, (input::now_ms() - t0) / 10);
    input::remove_timer(count_tick);
}

}  // namespace
