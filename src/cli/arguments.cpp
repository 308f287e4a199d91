// Splitting and checking the subcommands' command lines.
#include "cli/arguments.h"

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

const OptionRule* find_option(const CommandRule& rule, const std::string& name) {
    for (const OptionRule& o : rule.options)
        if (name == o.name) return &o;
    return nullptr;
}

// --help anywhere before "--" asks for help, whatever else is wrong.
bool asks_for_help(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (is_help_request(a)) return true;
    }
    return false;
}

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

std::string count_error(const CommandRule& rule, size_t given) {
    return std::string(given < rule.min_files ? "needs " : "takes only ") + rule.files;
}

// "pelkin help", "pelkin help COMMAND".
ParsedCommandLine help_command(const std::vector<std::string>& args) {
    if (args.empty()) return outcome(ParseOutcome::help, "");
    if (args.size() == 1 && find_command_rule(args[0])) return outcome(ParseOutcome::help, args[0]);
    return usage_error("", args.size() == 1 ? "no command \"" + args[0] + "\"" : "help takes one command");
}

}  // namespace

const std::string* RawArguments::last(const char* name) const {
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

bool split_arguments(const std::vector<std::string>& args, const CommandRule& rule, RawArguments& raw,
                     std::string& error) {
    bool options_end = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options_end || a.size() < 2 || a[0] != '-') {
            raw.files.push_back(a);
            continue;
        }
        if (a == "--") {
            options_end = true;
            continue;
        }
        const size_t equals = a.find('=');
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
            raw.options.emplace_back(name, "");
            continue;
        }
        if (equals != std::string::npos) {
            raw.options.emplace_back(name, a.substr(equals + 1));
        } else if (i + 1 < args.size()) {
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
    if (!digits || n < min || n > max) {
        error = std::string(option) + " takes a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not \"" + value + "\"";
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool cell_value(const char* option, const std::string& value, int max, CellSize& out, std::string& error) {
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

bool is_command_line(const char* first) {
    if (!first) return false;
    const std::string arg = first;
    return find_command_rule(arg) || arg == HELP_COMMAND || arg == VERSION_REQUEST || is_help_request(arg);
}

ParsedCommandLine parse_command_line_arguments(int argc, const char* const* argv) {
    if (argc < 2) return usage_error("", "no command");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (is_help_request(command)) return outcome(ParseOutcome::help, "");
    if (command == VERSION_REQUEST) {
        return args.empty() ? outcome(ParseOutcome::version, "") : usage_error("", "--version takes nothing more");
    }
    if (command == HELP_COMMAND) return help_command(args);
    const CommandRule* rule = find_command_rule(command);
    if (!rule) return usage_error("", "no command \"" + command + "\"");
    if (asks_for_help(args)) return outcome(ParseOutcome::help, command);

    RawArguments raw;
    ParsedCommandLine parsed = outcome(ParseOutcome::run, command);
    if (!split_arguments(args, *rule, raw, parsed.error) || !rule->build(raw, parsed.options, parsed.error))
        return usage_error(command, parsed.error);
    return parsed;
}
