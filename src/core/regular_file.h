// Opening files for reading: only regular files are ever read, and opening
// one never waits.  A pipe named like a datafile would otherwise hold open()
// until some other program wrote to it, and a device could be read forever.
#pragma once

#include <allegro.h>

#include <cstdio>
#include <memory>

// A descriptor open for reading on the regular file at `path` (links
// followed), or -1: missing, unreadable, or anything but a regular file (a
// pipe, a device, a socket, a directory).  Never blocks.
int open_regular_file(const char* path);

// The same as a stdio stream ("rb"), or null.
std::FILE* fopen_regular(const char* path);

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The same as a packfile read raw, as pack_fopen(path, "r") would, or null.
// (The name is taken as it is: a "#" in it never means an object inside a
// datafile, as it does to pack_fopen.)
PACKFILE* pack_fopen_regular(const char* path);

// Bytes not read yet of a file that pack_fopen_regular opened (as its size
// was when it was opened), or -1 for any other packfile.  A file that shrank
// since then just ends early, as a truncated one does.
long long regular_file_bytes_left(PACKFILE* f);
