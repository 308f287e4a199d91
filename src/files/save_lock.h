// The editor's side of the folder lock (codec/folder_lock.h): a datafile save
// holds the lock of its folder from the check that the file is still the
// bank's to the rename, so that no other Pelkin changes a datafile there in
// between.  Waiting for it never stops the window: the editor tries again
// between short rests, the status line says that it waits, and the window
// is shown and follows the pointer meanwhile.
#pragma once

#include "codec/folder_lock.h"

// Takes `lock` for a save of the datafile `path` (the folder it is renamed
// into).  While another Pelkin holds it, the status line counts down the
// seconds left of FOLDER_LOCK_WAIT; keys typed meanwhile are dropped, so that
// none of them acts on what comes after the save, and Esc stops the wait.
// True when the lock is held (or the folder has no lock anybody could hold).
// False when the wait ran out, told in the save's failure box with
// FOLDER_LOCKED_REASON, or Esc stopped it, told by nothing: nothing is saved.
bool lock_folder_for_save(const char* path, FolderLock& lock);
