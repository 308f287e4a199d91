// Runs a program's Google benchmarks so that two of them can be compared on a
// shared, noisy machine: every benchmark is repeated, the repetitions of all
// of them run interleaved in random order, and for each named pair the ratio
// of their times is taken repetition by repetition (the i-th run of one
// against the i-th run of the other, which ran close together in time).  The
// console shows the usual aggregates, then one line per pair with the
// ratio's minimum, median and maximum beside the figure it should meet.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct RatioPair {
    std::string label;        // what the ratio says, e.g. "canvas redraw 128 x 128 with grid / blit"
    std::string numerator;    // full benchmark names, as the console shows them
    std::string denominator;
    std::string goal;         // e.g. "<= 3", ">= 3"; printed beside the figures
    // Ratios the program measured itself, one a repetition (outside Google
    // Benchmark, e.g. each side in a process of its own): printed in the same
    // form in this pair's place, instead of a ratio of two benchmarks.
    std::vector<double> measured = {};
};

// Initialises Google Benchmark with this program's defaults (repetitions,
// random interleaving; any of them can be overridden on the command line),
// runs the benchmarks the filter selects and prints the ratios of every pair
// whose two sides both ran.  Answers the program's exit status.
int run_benchmarks(int argc, char** argv, const std::vector<RatioPair>& pairs);

}  // namespace bench
