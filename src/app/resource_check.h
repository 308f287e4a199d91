// A structural check of the resource datafile before Allegro loads it.
#pragma once

#include <string>

// "" when the file holds every object of the editor's table in order, each of
// the expected kind and with sizes that agree with the bytes that follow, and
// every further object its count announces, each one Allegro keeps as bytes.
// Allegro's own loader trusts the sizes it reads, and a truncated or damaged
// file would make it read past its buffers; this check runs first.  Else what
// is wrong, for the line start-up prints: what stands in the way of reading
// the file ("no such file", "is not a regular file", "cannot be read
// (permission denied)"), or where and how it is damaged ("damaged at byte
// 4711: object 17 is a font where a bitmap belongs"; in a packed file the byte
// of its unpacked contents).
std::string resource_file_problem(const char* path);
// resource_file_problem(path) is "".
bool resource_file_sound(const char* path);
