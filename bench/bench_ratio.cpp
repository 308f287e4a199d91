#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {
namespace {

// Defaults that make ratios trustworthy; later arguments override them.
const char* const DEFAULT_FLAGS[] = {
    "--benchmark_repetitions=12",
    "--benchmark_enable_random_interleaving=true",
};

// Whether a run ended without a time to take (SkipWithError, SkipWithMessage).
bool failed(const benchmark::BenchmarkReporter::Run& r) {
#ifdef PELKIN_BENCHMARK_RUN_HAS_SKIPPED
    return r.skipped != decltype(r.skipped){};  // NotSkipped, the enum's 0
#else
    return r.error_occurred;
#endif
}

// Shows what the console reporter would show with aggregates only, and keeps
// every single repetition's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // benchmark name -> repetition -> seconds of real time per iteration
    std::map<std::string, std::map<int64_t, double>> times;

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            const bool single = r.run_type == Run::RT_Iteration;
            if (single && !failed(r) && r.iterations > 0)
                times[r.benchmark_name()][r.repetition_index] = r.real_accumulated_time / static_cast<double>(r.iterations);
            if (!single || r.repetitions <= 1 || failed(r)) shown.push_back(r);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
};

// The pair's ratios, repetition by repetition.
std::vector<double> ratios_of(const RatioPair& pair, const RatioReporter& reporter) {
    if (!pair.measured.empty()) return pair.measured;
    std::vector<double> ratios;
    const auto a = reporter.times.find(pair.numerator), b = reporter.times.find(pair.denominator);
    if (a == reporter.times.end() || b == reporter.times.end()) return ratios;
    for (const auto& [repetition, seconds] : a->second) {
        const auto other = b->second.find(repetition);
        if (other != b->second.end() && other->second > 0) ratios.push_back(seconds / other->second);
    }
    return ratios;
}

void print_ratio(const RatioPair& pair, const RatioReporter& reporter) {
    std::vector<double> ratios = ratios_of(pair, reporter);
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    std::printf("ratio  %-66s %7.2f / %7.2f / %7.2f   goal %s   (min / median / max of %zu)\n", pair.label.c_str(),
                ratios.front(), median, ratios.back(), pair.goal.c_str(), n);
}

}  // namespace

int run_benchmarks(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    std::vector<char*> args{argv[0]};
    for (const char* flag : DEFAULT_FLAGS) args.push_back(const_cast<char*>(flag));
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    for (const RatioPair& pair : pairs) print_ratio(pair, reporter);
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
