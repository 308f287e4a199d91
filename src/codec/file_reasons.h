// Why a file cannot be read or written, in the words of the one line the
// command line prints ("pelkin: game.dat: no such file"), which the editor's
// message boxes show under their message too.
//
// The codecs answer "could not open" or "could not write"; the user needs to
// know whether to fix a name, a permission or a folder, so the reason is
// looked up on the file system itself.
#pragma once

#include <string>

// "" when the file is there, a regular file and readable; else the reason:
// "no such file", "is a link to a missing file (TARGET)", "is a folder", "is
// not a regular file", "cannot be read (permission denied)", ...
std::string read_obstacle(const std::string& path);

// The reason a file that could not be opened for reading gives:
// read_obstacle's, else "could not be read".
std::string read_failure_reason(const std::string& path);

// "" when nothing is seen standing in the way of writing `target` (a new
// file, or a regular file the user may write, in a folder the user may write);
// else the reason: "is read-only", "is a folder", "is a link to a missing
// file (TARGET)", "has 1 other hard link, which would keep the old
// contents", "its folder DIR does not exist", "its folder DIR is not
// writable", ...
std::string write_obstacle(const std::string& target);

// The reason a write that failed gives: write_obstacle's, else what the
// system said (`error`, an errno value, when not 0), else "could not be written".
std::string write_failure_reason(const std::string& target, int error);

// Whether two names lead to one file, so that writing both would leave one:
// the same file (device and inode) when both exist, whatever links, "./" or
// hard links lead to it; else the same place once every link is followed
// and the folder's real path is taken.
bool same_file(const std::string& a, const std::string& b);

// The folder a path names a file in ("." for a bare name).
std::string folder_of(const std::string& path);
