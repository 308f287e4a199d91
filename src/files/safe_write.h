// Writing a file without ever losing the one it replaces.
//
// Every writer of the editor (datafiles and their headers, PCX, PBM, palette
// and configuration files) writes into a temporary file in the target's own
// directory and renames it over the target only once the write has completed
// and the file is closed.  A failure anywhere leaves the old file untouched and
// removes the temporary one.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <functional>

// Calls write with the path of a fresh temporary file beside target; write
// creates, fills and closes that file and answers true on success.  Then the
// data is flushed to the disk and the file renamed over target (a symbolic link
// is written through, to the file it points at).  The new file gets the old
// file's permissions, or the usual ones for a new file.  False on any failure;
// target is then exactly as it was.
bool safe_write(const char* target, const std::function<bool(const char* temp_path)>& write);

// Writes `size` bytes as the new contents of target.  Every write is checked
// to its last byte: a disk that fills up half-way shows as a short write.
bool safe_write_bytes(const char* target, const unsigned char* data, size_t size);

// The same for a packfile written as pack_fopen would in `mode` ("w" plain, "w!"
// with the plain signature, "wp" compressed): body writes into a packfile in
// memory and answers true on success; the finished bytes then go to the disk
// through safe_write_bytes.  (Allegro's own file streams take a short write
// for a whole one, and its compressor fails badly on a full disk, so nothing
// is written to the disk through them.)
bool safe_write_packfile(const char* target, const char* mode,
                         const std::function<bool(PACKFILE* f)>& body);
