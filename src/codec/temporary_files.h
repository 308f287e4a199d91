// The temporary files of the saves in progress, where a signal handler can
// find them.
//
// A save writes into a hidden temporary file beside its target and renames it
// into place at the end (codec/safe_write.h).  A program ended by a signal on
// the way (Ctrl-C, a kill, a closed terminal) would leave that file behind,
// at worst as large as the datafile.  Every such file is noted here from the
// moment it exists until it is renamed or removed; the command line has the
// signals that end a program remove the noted files first.  The editor's
// Allegro has handlers of its own for these signals, which stay as they are:
// there the notes are kept but nothing reads them.
//
// Notes are taken and dropped from one thread only.
#pragma once

#include <signal.h>

// Notes `path` (a file the caller has just made); answers the note to drop
// when the file is gone or in its place, or -1 when none could be taken (all
// notes in use, or a path longer than any file can have).
int note_temporary_file(const char* path);
// -1 is no note and is passed over.
void drop_temporary_file_note(int note);

// From now on SIGHUP, SIGINT, SIGQUIT, SIGPIPE and SIGTERM remove every noted
// file and then end the program as they would have (the default action, so
// that the parent sees the signal).  A signal that is ignored (nohup, a
// background job of a shell) stays ignored.
void remove_temporary_files_on_signals();

// While one lives, those signals wait in this thread (when they remove the
// files at all): a file is made and noted, or several are renamed into
// place, without a signal in between that would leave a file unnoted or only
// some of a save's files replaced.
class TemporaryFileSignalsHeld {
public:
    TemporaryFileSignalsHeld();
    ~TemporaryFileSignalsHeld();
    TemporaryFileSignalsHeld(const TemporaryFileSignalsHeld&) = delete;
    TemporaryFileSignalsHeld& operator=(const TemporaryFileSignalsHeld&) = delete;

private:
    sigset_t before_;
    bool held_;
};
