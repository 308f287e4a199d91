// When progress reported far more often than anyone can read it (a name for
// every sprite of a save) is worth drawing: the first report, then at most one
// each interval.  Drawing the status line costs more than writing a small
// sprite, so a save of 50,000 sprites that drew every name took four times
// as long as the writing itself.
#pragma once

#include <chrono>
#include <functional>

class ProgressPacer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds DEFAULT_INTERVAL{40};

    explicit ProgressPacer(std::chrono::milliseconds interval = DEFAULT_INTERVAL,
                           Clock clock = std::chrono::steady_clock::now);
    // True for the first call and whenever `interval` has passed since the
    // last call that answered true.
    bool due();

private:
    std::chrono::milliseconds interval_;
    Clock clock_;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};
