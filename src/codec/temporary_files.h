// The temporary files of the saves in progress, where a signal handler can
// find them.
//
// A save writes into a hidden temporary file beside its target and renames it
// into place at the end (codec/safe_write.h).  A program ended by a signal on
// the way (Ctrl-C, a kill, a closed terminal) would leave that file behind,
// at worst as large as the datafile, and an export of a whole bank has one
// for every sprite.  Every such file is noted here from the moment it exists
// until it is renamed or removed; the command line has the signals that end a
// program remove the noted files first.  The editor's Allegro has handlers of
// its own for these signals, which stay as they are: there the notes are kept
// but nothing reads them.
//
// Notes are taken and dropped by one thread, the one the signals come to
// (the command line has no other).
#pragma once

#include <signal.h>

struct TemporaryFileNoteEntry;

// The note of one file: taken when the file has been made, dropped when it is
// gone or in its place (or when the note goes).
class TemporaryFileNote {
public:
    TemporaryFileNote() = default;
    ~TemporaryFileNote() { drop(); }
    TemporaryFileNote(const TemporaryFileNote&) = delete;
    TemporaryFileNote& operator=(const TemporaryFileNote&) = delete;

    // Notes `path` in place of any earlier file.  Should memory run out the
    // file goes unnoted: the save goes on, and only a signal would leave it.
    void take(const char* path);
    void drop();

private:
    TemporaryFileNoteEntry* entry_ = nullptr;
};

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
