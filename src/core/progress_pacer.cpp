/*
 * Spaces out progress reports; a refused call leaves last_ alone, so even constant calls get
 * through once per interval.
 */
#include "core/progress_pacer.h"

#include <utility>

ProgressPacer::ProgressPacer(std::chrono::milliseconds interval, Clock clock)
    : interval_(interval), clock_(std::move(clock)) {}

bool ProgressPacer::due() {
    const auto now = clock_();
    if (started_ && now - last_ < interval_) return false;
    started_ = true;
    last_ = now;
    return true;
}
