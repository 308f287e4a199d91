// Putting files made in memory on the disk without ever losing the file they
// replace: every write is checked to its last byte (a disk that fills up
// half-way shows as a short write, which the library's file streams overlook
// and would report as a complete save).
#pragma once

#include <allegro.h>

#include <cstddef>
#include <functional>

#include "codec/safe_write.h"

enum class SaveResult { ok, no_memory, failed };

// `body` writes the whole file, at most `capacity` bytes, into a packfile in
// memory; then the bytes go to `target` as safe_write_bytes puts them.
SaveResult save_from_memory(const char* target, size_t capacity, const std::function<bool(PACKFILE* f)>& body);

// Tells the user why a save failed: no memory (message 1) or the file could
// not be written (message 8).  Nothing for a save that succeeded.  True for
// a save that succeeded.
bool report_save_failure(SaveResult result);
