// Writing a file without ever losing the one it replaces.
//
// Every writer of the editor (datafiles and their headers, PCX, PBM, palette
// and configuration files) writes into a temporary file in the target's own
// directory and renames it over the target only once the write has completed
// and the file is closed.  A failure anywhere leaves the old file untouched and
// removes the temporary one.
#pragma once

#include <allegro.h>

#include <functional>

// Calls write with the path of a fresh temporary file beside target; write
// creates, fills and closes that file and answers true on success.  Then the
// data is flushed to the disk and the file renamed over target (a symbolic link
// is written through, to the file it points at).  The new file gets the old
// file's permissions, or the usual ones for a new file.  False on any failure;
// target is then exactly as it was.
bool safe_write(const char* target, const std::function<bool(const char* temp_path)>& write);

// The same for a packfile: the temporary file is opened with pack_fopen in the
// given mode ("w", "w!" or "wp"), body writes into it and answers true on
// success, and a write error of the stream or of its closing counts as failure.
bool safe_write_packfile(const char* target, const char* mode,
                         const std::function<bool(PACKFILE* f)>& body);
