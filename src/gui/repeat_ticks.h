// The 10 ms tick of held buttons: a button or slider held down repeats its
// action once the tick has run for a while.  Allegro calls the tick on a
// thread of its own, so the counter is an atomic int and nothing larger is
// shared with it.
#pragma once

#include <atomic>

extern std::atomic<int> repeat_ticks;

void repeat_tick_proc();
// Starts and stops the tick around one held button (the count starts at 0).
void start_repeat_ticks();
void stop_repeat_ticks();
