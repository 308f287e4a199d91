// Splitting and checking the subcommands' command lines.
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "cli/argument_rules.h"

namespace {

const char* const HELP_REQUESTS[] = {"--help", "-h"};
const char VERSION_REQUEST[] = "--version";
const char HELP_COMMAND[] = "help";

bool is_help_request(const std::string& arg) {
    for (const char* h : HELP_REQUESTS)
        if (arg == h) return true;
    return false;
}

// The match is exact, so an argument still carrying "=value" is not found; split_arguments cuts
// the name off first. The pointer reaches into rule.options and lasts no longer than they do.
const OptionRule* find_option(const CommandRule& rule, const std::string& name) {
    for (const OptionRule& o : rule.options)
        if (name == o.name) return &o;
    return nullptr;
}

// --help anywhere before "--" asks for help, whatever else is wrong.
bool asks_for_help(const std::vector<std::string>& args) {
    // The scan knows nothing of the command's rules, so a --help standing where an option's value
    // belongs still counts: "--format --help" answers true.
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (is_help_request(a)) return true;
    }
    return false;
}

// The command picks the usage text run_command_line prints under the error; "" stands for pelkin's
// own.
ParsedCommandLine usage_error(const std::string& command, const std::string& error) {
    ParsedCommandLine p;
    p.outcome = ParseOutcome::usage_error;
    p.command = command;
    p.error = error;
    return p;
}

ParsedCommandLine outcome(ParseOutcome o, const std::string& command) {
    ParsedCommandLine p;
    p.outcome = o;
    p.command = command;
    return p;
}

// Called once the count is known to lie outside min_files to max_files, so what is not too few is
// too many.
std::string count_error(const CommandRule& rule, size_t given) {
    return std::string(given < rule.min_files ? "needs " : "takes only ") + rule.files;
}

// The edits (a letter added, dropped, changed, or two side by side swapped)
// that make one word of the other.
size_t edit_distance(const std::string& a, const std::string& b) {
    // d[i][j] is the cost of turning the first i letters of a into the first j of b. Row 0 and
    // column 0 are pure adding or dropping, and the last cell is the answer.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // A swap costs one edit on top of what precedes both letters. For "lsit" and "list",
            // d[3][3] becomes d[1][1] + 1 = 1, and the equal "t" after it keeps the distance at 1;
            // without this step it would be 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::string no_command(const std::string& word) {
    const std::string meant = command_meant(word);
    return "no command \"" + word + "\"" + (meant.empty() ? "" : "; did you mean " + meant + "?");
}

// "pelkin help", "pelkin help COMMAND".
ParsedCommandLine help_command(const std::vector<std::string>& args) {
    if (args.empty()) return outcome(ParseOutcome::help, "");
    if (args.size() == 1 && find_command_rule(args[0])) return outcome(ParseOutcome::help, args[0]);
    return usage_error("", args.size() == 1 ? no_command(args[0]) : "help takes one command");
}

}  // namespace

const std::string* RawArguments::last(const char* name) const {
    // Searching from the back lets the last of repeated options win. The pointer reaches into
    // options, so it must not be used after another option is added.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

// raw is filled along the way, so after false it may hold part of the arguments and is not to be
// used.
bool split_arguments(const std::vector<std::string>& args, const CommandRule& rule, RawArguments& raw,
                     std::string& error) {
    bool options_end = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and an empty argument count as file names; the length is tested before a[0]
        // is looked at.
        if (options_end || a.size() < 2 || a[0] != '-') {
            raw.files.push_back(a);
            continue;
        }
        if (a == "--") {
            options_end = true;
            continue;
        }
        const size_t equals = a.find('=');
        // The first "=" cuts: "--name=a=b" gives "--name" and "a=b". Without one, equals is npos
        // and substr keeps the whole argument.
        const std::string name = a.substr(0, equals);
        const OptionRule* option = find_option(rule, name);
        if (!option) {
            error = "unknown option " + name;
            return false;
        }
        if (!option->value) {
            if (equals != std::string::npos) {
                error = name + " takes no value";
                return false;
            }
            // has() asks whether the pair exists, not what it holds, so an empty value is enough
            // to record a flag.
            raw.options.emplace_back(name, "");
            continue;
        }
        if (equals != std::string::npos) {
            raw.options.emplace_back(name, a.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it is, even when it begins with "-", and ++i keeps the
            // loop from reading it again as a file or an option.
            raw.options.emplace_back(name, args[++i]);
        } else {
            error = name + " needs a value (" + option->value + ")";
            return false;
        }
    }
    if (raw.files.size() < rule.min_files || raw.files.size() > rule.max_files) {
        error = count_error(rule, raw.files.size());
        return false;
    }
    return true;
}

bool choice_value(const char* option, const std::string& value, const std::vector<const char*>& choices,
                  int& index, std::string& error) {
    for (size_t i = 0; i < choices.size(); ++i) {
        if (value == choices[i]) {
            index = static_cast<int>(i);
            return true;
        }
    }
    // Three choices read "a, b or c", two "a or b", and a single one stands alone because i == 0
    // is tested first.
    std::string list;
    for (size_t i = 0; i < choices.size(); ++i)
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i]);
    error = std::string(option) + " takes " + list + ", not \"" + value + "\"";
    return false;
}

bool number_value(const char* option, const std::string& value, int min, int max, int& out, std::string& error) {
    // Digits only: strtol would also take spaces, signs and "0x".
    bool digits = !value.empty() && value.size() <= 9;
    for (char c : value) digits = digits && c >= '0' && c <= '9';
    const long n = digits ? std::strtol(value.c_str(), nullptr, 10) : -1;
    // digits is tested apart from n, as the -1 given to a refused text could lie within a range
    // whose min is negative.
    if (!digits || n < min || n > max) {
        error = std::string(option) + " takes a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not \"" + value + "\"";
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool cell_value(const char* option, const std::string& value, int max, CellSize& out, std::string& error) {
    // "16x24" splits at index 2 into "16" and "24". "16x" and "1x2x3" fail in number_value, their
    // second part being empty or not all digits. out.w may be set although the height is refused,
    // so out counts only after true.
    const size_t x = value.find_first_of("xX");
    std::string ignored;
    if (x == std::string::npos || !number_value(option, value.substr(0, x), 1, max, out.w, ignored) ||
        !number_value(option, value.substr(x + 1), 1, max, out.h, ignored)) {
        error = std::string(option) + " takes WIDTHxHEIGHT, each from 1 to " + std::to_string(max) + ", not \"" +
                value + "\"";
        return false;
    }
    return true;
}

std::string near_miss(const std::string& word, const std::vector<std::string>& candidates) {
    std::string lower = word;
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string best;
    size_t best_distance = SIZE_MAX;
    for (const std::string& candidate : candidates) {
        // One slip in a short word, two in a longer one: more is another word.
        const size_t allowed = candidate.size() <= 4 ? 1 : 2, distance = edit_distance(lower, candidate);
        // The strict < keeps the earlier candidate on a tie: "emport" is one letter from both
        // "export" and "import", and whichever comes first in candidates is answered.
        if (distance <= allowed && distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

std::string command_meant(const std::string& word) {
    // A path or a file name with an extension is a datafile, however short.
    if (word.find_first_of("/.") != std::string::npos) return "";
    std::vector<std::string> names;
    for (const CommandRule& r : command_rules()) names.push_back(r.name);
    return near_miss(word, names);
}

bool is_command_line(const char* first) {
    if (!first) return false;
    const std::string arg = first;
    return find_command_rule(arg) || arg == HELP_COMMAND || arg == VERSION_REQUEST || is_help_request(arg);
}

ParsedCommandLine parse_command_line_arguments(int argc, const char* const* argv) {
    if (argc < 2) return usage_error("", "no command");
    const std::string command = argv[1];
    // argc is at least 2 here, so the range is valid, and empty when the command stands alone.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (is_help_request(command)) return outcome(ParseOutcome::help, "");
    if (command == VERSION_REQUEST) {
        return args.empty() ? outcome(ParseOutcome::version, "") : usage_error("", "--version takes nothing more");
    }
    if (command == HELP_COMMAND) return help_command(args);
    const CommandRule* rule = find_command_rule(command);
    if (!rule) return usage_error("", no_command(command));
    // This has to come before split_arguments, which would answer a missing file or an unknown
    // option with a usage error instead.
    if (asks_for_help(args)) return outcome(ParseOutcome::help, command);

    RawArguments raw;
    // Success is assumed first so that split_arguments and build can write straight into parsed.
    // On failure only the error goes into a fresh result, and half-made options are dropped. build
    // runs after the file count has been accepted, so it can rely on it.
    ParsedCommandLine parsed = outcome(ParseOutcome::run, command);
    if (!split_arguments(args, *rule, raw, parsed.error) || !rule->build(raw, parsed.options, parsed.error))
        return usage_error(command, parsed.error);
    return parsed;
}
