// The command line of `pelkin` for game build scripts: a first argument that
// is a subcommand (list, export, import, convert, sheet, unsheet), "help",
// "--help", "-h" or "--version" runs it with no display and no window;
// anything else opens the editor.
#pragma once

// Whether argv asks for the command line rather than the editor.
bool starts_command_line(int argc, const char* const* argv);

// Runs it and answers the exit status: 0 done, 1 failed (one line on
// standard error), 2 a usage error (the usage on standard error).
int run_command_line(int argc, const char* const* argv);
