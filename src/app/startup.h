// Start-up and shutdown of the editor.
#pragma once

#include <string>

#include "app/window_scale.h"

// The companion file `name` in the directory of the running program: from
// argv[0] when it has a directory part, else from /proc/self/exe.  Backslashes
// are taken as separators too.
std::string path_beside_program(const char* program, const char* name);

// Where the editor's three companion files are.
struct COMPANION_PATHS {
    std::string resources;  // pelkin.dat
    std::string filters;    // filters.rc
    std::string config;     // pelkin.cfg
};
COMPANION_PATHS companion_paths(const char* program);

// Everything from loading the resources to the editing bitmaps, the window at
// the scale `scale` asks for (app/window_scale.h); ends the program itself
// (exit status 1) on a fatal failure.
void editor_init(const std::string& resource_path, const std::string& filter_path,
                 const SCALE_REQUEST& scale);
// Releases everything editor_init made, in order, then shuts Allegro down.
void editor_exit();
