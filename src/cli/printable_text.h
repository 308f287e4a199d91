// Names and paths shown on one line of a terminal.  Names read from a
// datafile may hold any bytes: a newline in one would split a listing's line
// or an error message in two, and escape sequences could act on the terminal.
#pragma once

#include <string>

// The text with a backslash doubled and every control character written as
// \n, \t, \r or \xNN: the bytes below 32 and 127, and the C1 controls, which
// a terminal also obeys (0x9B begins a sequence as ESC [ does).  A C1 control
// is a byte 128 to 159 that is not part of a UTF-8 character, or the UTF-8 of
// U+0080 to U+009F; a byte of that range inside a UTF-8 letter ("É" is C3 89)
// passes, as every other byte does.
std::string printable(const std::string& text);
