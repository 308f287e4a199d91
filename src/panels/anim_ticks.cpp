#include "panels/anim_ticks.h"

std::atomic<int> anim_ticks{0};

void anim_tick_proc() { anim_ticks.fetch_add(1, std::memory_order_relaxed); }
