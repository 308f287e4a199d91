// Names and paths shown on one line of a terminal.  Names read from a
// datafile may hold any bytes: a newline in one would split a listing's line
// or an error message in two, and escape sequences could act on the terminal.
#pragma once

#include <string>

// The text with a backslash doubled and every control byte (below 32, and
// 127) written as \n, \t, \r or \xNN.  Other bytes pass unchanged.
std::string printable(const std::string& text);
