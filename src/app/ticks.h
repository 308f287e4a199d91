// The two tick counters that timer callbacks advance.  Allegro calls the
// callbacks on a thread of its own, so the counters are atomic ints and nothing
// larger is shared with them.
#pragma once

#include <atomic>

extern std::atomic<int> repeat_ticks;  // 10 ms auto-repeat of held buttons
extern std::atomic<int> anim_ticks;    // animation frames

void repeat_tick_proc();
void anim_tick_proc();

// Starts and stops the 10 ms repeat tick around one held button.
void start_repeat_ticks();
void stop_repeat_ticks();
