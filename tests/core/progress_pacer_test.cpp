// The pacer lets the first report through and then one per interval, timed
// from the last report it let through, whatever the reports in between.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/progress_pacer.h"

namespace {

using std::chrono::milliseconds;

TEST(ProgressPacer, TheFirstReportThenOnePerInterval) {
    const struct {
        const char* what;
        std::vector<int> at_ms;
        std::vector<bool> due;
    } cases[] = {
        {"a burst: only the first", {0, 0, 1, 39}, {true, false, false, false}},
        {"exactly one interval later", {0, 40, 80}, {true, true, true}},
        {"timed from the last one let through", {0, 30, 45, 70, 85}, {true, false, true, false, true}},
        {"a clock that starts late", {5000, 5001, 5040}, {true, false, true}},
        {"a long pause", {0, 1000, 1001}, {true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::chrono::steady_clock::time_point now{};
        ProgressPacer pacer(milliseconds(40), [&now] { return now; });
        for (size_t i = 0; i < c.at_ms.size(); ++i) {
            now = std::chrono::steady_clock::time_point{} + milliseconds(c.at_ms[i]);
            EXPECT_EQ(pacer.due(), c.due[i]) << "report " << i << " at " << c.at_ms[i] << " ms";
        }
    }
}

}  // namespace
