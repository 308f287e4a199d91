// Finding the companion files: beside the program in a build tree, or in the
// installed data directory for an installed copy.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/startup.h"

#ifndef PELKIN_DATA_DIR
#define PELKIN_DATA_DIR "/usr/local/share/pelkin"
#endif

namespace {

// The target of /proc/self/exe, or "" where there is none.
std::string self_executable() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string program_directory(const char* program) {
    std::string path = program ? program : "";
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    if (path.find('/') == std::string::npos) {
        // Started through PATH: ask the kernel where the program lives.
        path = self_executable();
        if (path.empty()) path = "./pelkin";
    }
    return path.substr(0, path.rfind('/') + 1);
}

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }
bool writable_dir(const std::string& dir) { return access(dir.empty() ? "." : dir.c_str(), W_OK) == 0; }

// The configuration of an installed copy lives in the user's config folder.
std::string user_config_path() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.config";
    return base + "/pelkin/pelkin.cfg";
}

}  // namespace

std::string running_program(const char* argv0) {
    const std::string self = self_executable();
    return self.empty() ? std::string(argv0 ? argv0 : "") : self;
}

std::string path_beside_program(const char* program, const char* name) {
    return program_directory(program) + name;
}

CompanionPaths companion_paths(const char* program) {
    const std::string dir = program_directory(program);
    CompanionPaths p{dir + "pelkin.dat", dir + "filters.rc", dir + "pelkin.cfg"};
    if (!readable(p.resources) && readable(PELKIN_DATA_DIR "/pelkin.dat")) {
        p.resources = PELKIN_DATA_DIR "/pelkin.dat";
        p.filters = PELKIN_DATA_DIR "/filters.rc";
    }
    p.config_save = p.config;
    if (!writable_dir(dir)) {
        p.config_save = user_config_path();
        // The user's own file holds what the editor saved last; before there
        // is one, the settings beside the program (an installed copy's, or
        // a shared folder's) are the ones to start with.
        if (readable(p.config_save) || !readable(p.config)) p.config = p.config_save;
    }
    return p;
}
