// Telling the user why a save of the editor's failed.
#pragma once

#include <allegro.h>

#include <functional>

#include "codec/safe_write.h"

// No memory (message 1), or the file at `path` could not be written (message
// 8 with the reason under it, as the command line words it: what stands in
// the way of writing there, else what the system said, `error` being the
// errno the failed write left, 0 for none); nothing for a save that
// succeeded.  True for a save that succeeded.
bool report_save_failure(SaveResult result, const char* path, int error);

// safe_write_packfile, a failure told as report_save_failure tells it.
bool save_packfile_told(const char* path, const char* mode, const std::function<bool(PACKFILE* f)>& body);
