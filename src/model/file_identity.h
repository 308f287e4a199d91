// Which file a name stood for when the editor last read or wrote it, so that
// a save can tell whether another program has put something else there since:
// a new file renamed into its place (another inode), or the same file written
// again (another size or modification time).
#pragma once

#include <sys/types.h>

#include <ctime>

struct FileIdentity {
    bool exists = false;  // false: there was no file of that name
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};  // to the nanosecond the file system keeps
};

// The file `path` names now, its links followed.  A name that cannot be
// looked at counts as no file.
FileIdentity file_identity(const char* path);

// One file, unchanged: both missing, or the same device, inode, size and
// modification time.
bool same_identity(const FileIdentity& a, const FileIdentity& b);
