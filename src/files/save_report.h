// Telling the user why a save of the editor's failed.
#pragma once

#include "codec/safe_write.h"

// No memory (message 1) or the file could not be written (message 8);
// nothing for a save that succeeded.  True for a save that succeeded.
bool report_save_failure(SaveResult result);
