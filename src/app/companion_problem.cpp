#include "app/companion_problem.h"

#include <unistd.h>

#include <cstdio>

#include "cli/printable_text.h"

std::string full_path(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char here[4096];
    if (!getcwd(here, sizeof here)) return path;
    std::string rest = path;
    while (rest.compare(0, 2, "./") == 0) rest.erase(0, 2);
    return std::string(here) + "/" + rest;
}

std::string companion_problem_line(const std::string& path, const std::string& reason) {
    // A name may hold any bytes; the terminal must not obey them.
    return "pelkin: " + printable(full_path(path)) + ": " + reason;
}

void tell_companion_problem(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s\n", companion_problem_line(path, reason).c_str());
    std::fflush(stderr);
}
