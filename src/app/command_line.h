// The editor's command line: an optional datafile to load into the bank, and
// the window's scale.
//
//   pelkin [--scale N | --scale=N] [--] [datafile]
//
// N is 1 to 4 or "auto".  The one other argument names the datafile (after
// "--" even one that starts with "-").  Anything more is a usage error, told
// before any window opens: an unknown option, a second file name, or a
// mistyped command (`pelkin lsit game.dat`) would otherwise start the editor,
// which waits for the user, in a build script that meant the command line.
#pragma once

#include <string>

struct CommandLine {
    std::string datafile;  // empty: none
    int scale;             // SCALE_NOT_GIVEN, SCALE_AUTOMATIC or 1..4
    std::string error;     // what is wrong with the command line, one line; empty when nothing
};

CommandLine parse_command_line(int argc, const char* const* argv);

// The lines shown after an error of the command line: the usage of the
// editor and of the commands, and where to learn more.
std::string command_line_usage();
