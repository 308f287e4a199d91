// What is wrong with a companion file (the resource datafile, the filter
// file, the configuration), told on standard error beside the line the editor
// has always printed on standard output, which scripts may look for ("Error
// loading pel_dat.dat").  That line names neither the file nor the reason;
// this one names the file by its full path, as the command line names files:
// "pelkin: /usr/share/pelkin/pelkin.dat: damaged at byte 4711: ...".
#pragma once

#include <string>

// `path` as a full path: a relative one is taken from the current folder.
std::string full_path(const std::string& path);
// The line, without its newline.
std::string companion_problem_line(const std::string& path, const std::string& reason);
// The line on standard error.
void tell_companion_problem(const std::string& path, const std::string& reason);
