// The command line as a test gives it: words after "pelkin", parsed as the
// program parses its arguments, and the options of a command line that must
// run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/arguments.h"

namespace command_line_testing {

inline ParsedCommandLine parse(std::vector<std::string> words) {
    words.insert(words.begin(), "pelkin");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return parse_command_line_arguments(static_cast<int>(argv.size()), argv.data());
}

template <class Options>
Options options_of(const std::vector<std::string>& words) {
    const ParsedCommandLine p = parse(words);
    EXPECT_EQ(p.outcome, ParseOutcome::run) << p.error;
    const Options* o = std::get_if<Options>(&p.options);
    EXPECT_NE(o, nullptr);
    return o ? *o : Options();
}

}  // namespace command_line_testing
