/*
 * Counts input timer callbacks between start and stop.
 */
#include "gui/repeat_ticks.h"

#include "gui/input.h"

std::atomic<int> repeat_ticks{0};

void repeat_tick_proc() { repeat_ticks.fetch_add(1, std::memory_order_relaxed); }

void start_repeat_ticks() {
    // Zeroed before installing the timer, so the reset cannot erase a first tick.
    repeat_ticks = 0;
    input::install_timer_ms(repeat_tick_proc, 10);
}

void stop_repeat_ticks() { input::remove_timer(repeat_tick_proc); }
