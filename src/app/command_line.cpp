#include "app/command_line.h"

#include <cstring>

#include "shell/window_scale.h"

namespace {

const char SCALE_OPTION[] = "--scale";
const char SCALE_HELP[] = " takes 1, 2, 3, 4 or auto";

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

}  // namespace

COMMAND_LINE parse_command_line(int argc, const char* const* argv) {
    COMMAND_LINE line{"", SCALE_NOT_GIVEN, ""};
    bool options_end = false, have_datafile = false;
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
        if (!have_datafile) {
            line.datafile = argv[i];
            have_datafile = true;
        }
    }
    return line;
}
