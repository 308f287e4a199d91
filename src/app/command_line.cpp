#include "app/command_line.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "cli/arguments.h"
#include "shell/window_scale.h"

namespace {

const char SCALE_OPTION[] = "--scale";
const char SCALE_HELP[] = " takes 1, 2, 3, 4 or auto";
// The options pelkin itself answers, for a near miss of one.
const std::vector<std::string> KNOWN_OPTIONS = {SCALE_OPTION, "--help", "--version"};

// The value of "--scale N" or "--scale=N" at argv[i], moving i past it; null
// when argv[i] is no scale option.
const char* scale_value(int argc, const char* const* argv, int& i, bool& missing) {
    const char* arg = argv[i];
    const size_t n = sizeof SCALE_OPTION - 1;
    missing = false;
    if (std::strncmp(arg, SCALE_OPTION, n) != 0) return nullptr;
    if (arg[n] == '=') return arg + n + 1;
    if (arg[n] != 0) return nullptr;
    if (i + 1 >= argc) {
        missing = true;
        return "";
    }
    return argv[++i];
}

bool is_option(const char* arg) { return arg[0] == '-' && arg[1] != 0; }

bool file_exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string unknown_option(const std::string& arg) {
    const std::string name = arg.substr(0, arg.find('='));
    const std::string error = "unknown option " + name;
    // A datafile whose name starts with "-" is there, and only looks like one.
    if (file_exists(arg)) return error + "; a file of that name goes after \"--\" (pelkin -- " + arg + ")";
    const std::string meant = near_miss(name, KNOWN_OPTIONS);
    return error + (meant.empty() ? "" : "; did you mean " + meant + "?");
}

// A datafile that is no file but a near miss of a command: the user meant
// the command, and the editor would only show that it cannot be opened.
std::string mistyped_command(const std::string& datafile) {
    const std::string meant = command_meant(datafile);
    if (meant.empty()) return "";
    return "no command \"" + datafile + "\"; did you mean " + meant + "?";
}

// A datafile given after "--" is a file whatever its name ("pelkin -- list").
std::string too_many(const std::string& datafile, bool surely_a_file, const std::string& extra) {
    const std::string mistyped = surely_a_file ? "" : mistyped_command(datafile);
    if (!mistyped.empty()) return mistyped;
    return "the editor opens one datafile, and \"" + extra + "\" is one more";
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line{"", SCALE_NOT_GIVEN, ""};
    bool options_end = false, have_datafile = false, datafile_after_end = false;
    for (int i = 1; i < argc; ++i) {
        if (!options_end && std::strcmp(argv[i], "--") == 0) {
            options_end = true;
            continue;
        }
        bool missing = false;
        const char* value = options_end ? nullptr : scale_value(argc, argv, i, missing);
        if (value) {
            const int scale = parse_scale(value);
            if (missing || scale == SCALE_INVALID) {
                line.error = std::string(SCALE_OPTION) + SCALE_HELP + (missing ? "" : std::string(", not \"") + value + "\"");
                return line;
            }
            line.scale = scale;
            continue;
        }
        if (!options_end && is_option(argv[i])) {
            line.error = unknown_option(argv[i]);
            return line;
        }
        if (have_datafile) {
            line.error = too_many(line.datafile, datafile_after_end, argv[i]);
            return line;
        }
        line.datafile = argv[i];
        have_datafile = true;
        datafile_after_end = options_end;
    }
    if (have_datafile && !datafile_after_end && !file_exists(line.datafile))
        line.error = mistyped_command(line.datafile);
    return line;
}

std::string command_line_usage() { return usage_text(""); }
