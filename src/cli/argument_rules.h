// The machinery behind the subcommands' command lines: splitting arguments
// into options and file names by a command's rules, and reading option
// values.  Each function answers false with `error` set to the one line a
// usage error shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"

struct OptionRule {
    const char* name;   // "--format"
    const char* value;  // what its value is called in the usage ("png|pcx|pbm"); null for a flag
};

struct RawArguments {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> options;  // in the order given; "" for flags

    // The last value given to an option, or null.
    const std::string* last(const char* name) const;
    bool has(const char* name) const { return last(name) != nullptr; }
};

// One subcommand: its usage, help and rules, and how its options are made.
struct CommandRule {
    const char* name;
    const char* usage;    // the usage lines, "pelkin list FILE.dat [--json]"
    const char* summary;  // its line in pelkin's own help
    const char* help;     // what --help tells after the usage
    std::vector<OptionRule> options;
    size_t min_files, max_files;
    const char* files;  // what the file names are, for a wrong count: "FILE.dat and OUTDIR"
    bool (*build)(const RawArguments& raw, CommandOptions& out, std::string& error);
};

const std::vector<CommandRule>& command_rules();
const CommandRule* find_command_rule(const std::string& name);

// Sorts args (what follows the command's name) into raw.
bool split_arguments(const std::vector<std::string>& args, const CommandRule& rule, RawArguments& raw,
                     std::string& error);

// One of `choices`, as its index.
bool choice_value(const char* option, const std::string& value, const std::vector<const char*>& choices,
                  int& index, std::string& error);
// A whole number from min to max.
bool number_value(const char* option, const std::string& value, int min, int max, int& out, std::string& error);
// "WxH": two whole numbers from 1 to max, joined by x.
bool cell_value(const char* option, const std::string& value, int max, CellSize& out, std::string& error);
