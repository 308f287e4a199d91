// Start-up and shutdown of the editor.
#pragma once

#include <string>

#include "app/command_line.h"
#include "shell/window_scale.h"

// The program's real file: what /proc/self/exe names, so that a program
// started through a link (say ~/bin/pk) finds the files beside the program
// itself, not beside the link.  Without /proc, `argv0` as it was given.
std::string running_program(const char* argv0);

// The companion file `name` in the directory of `program`; a program without
// a directory part is looked up through /proc/self/exe.  Backslashes are taken
// as separators too.
std::string path_beside_program(const char* program, const char* name);

// Where the editor's three companion files are.  The configuration is
// written beside the program when its folder is writable, else to the user's
// configuration folder; it is read from where it is written, except that a
// pelkin.cfg beside a program in a folder the user cannot write is read
// until the user has one of their own.
struct CompanionPaths {
    std::string resources;    // pelkin.dat
    std::string filters;      // filters.rc
    std::string config;       // pelkin.cfg, read at start-up
    std::string config_save;  // pelkin.cfg, written at exit
};
// `program` is the program's file (running_program).
CompanionPaths companion_paths(const char* program);

// Everything from loading the resources to the editing bitmaps, the window at
// the scale `scale` asks for (shell/window_scale.h); ends the program itself
// (exit status 1) on a fatal failure.
void editor_init(const std::string& resource_path, const std::string& filter_path,
                 const ScaleRequest& scale);
// Releases everything editor_init made, in order, then shuts Allegro down.
void editor_exit();

// The datafile the command line names (none: nothing happens), loaded into
// the bank before the main screen shows; the Disk Op panel's save options
// follow it as they follow a load from the panel's list.
void load_command_line_datafile(const CommandLine& line);
