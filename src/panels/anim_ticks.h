// The animation frame counter that the Anim panel's timer callback advances.
// Allegro calls the callback on a thread of its own, so the counter is an
// atomic int and nothing larger is shared with it.
#pragma once

#include <atomic>

extern std::atomic<int> anim_ticks;

void anim_tick_proc();
