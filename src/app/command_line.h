// The editor's command line: an optional datafile to load into the bank, and
// the window's scale.
//
//   pelkin [--scale N | --scale=N] [--] [datafile]
//
// N is 1 to 4 or "auto".  The first other argument names the datafile (after
// "--" even one that starts with "--"); any further ones are ignored, as they
// always were.
#pragma once

#include <string>

struct COMMAND_LINE {
    std::string datafile;  // empty: none
    int scale;             // SCALE_NOT_GIVEN, SCALE_AUTOMATIC or 1..4
    std::string error;     // what is wrong with the command line; empty when nothing
};

COMMAND_LINE parse_command_line(int argc, const char* const* argv);
