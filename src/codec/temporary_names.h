// The names of a save's temporary files, and the removal of those whose
// program is gone.
//
// A save writes into a hidden file beside its target and renames it into
// place (codec/safe_write.h).  A program killed outright on the way (SIGKILL,
// a crash, a power cut) leaves that file behind, at worst as large as the
// datafile, and nothing it could have done would have removed it.  So every
// temporary file carries its maker in its name, ".NAME.pelkin-PID-START.tmp"
// (".old" for the second name a save keeps for the file it replaces), where
// START is the process's start time in clock ticks since boot: a process id
// alone may have been given to another program since.  Before a save writes
// into a folder it removes the files of that pattern whose maker has ended.
#pragma once

#include <sys/types.h>

#include <string>

// Who made a temporary file.  A start time of 0 stands for one that could not
// be read (no /proc): such a file goes only once its process id is unused.
struct TemporaryOwner {
    pid_t pid;
    unsigned long long start;
};

// What a temporary file is for: the new contents, or the old file's second
// name.
enum class TemporaryRole { new_contents, old_file };

// The 22nd field of a /proc/PID/stat line, the start time.  The second field,
// the command name in parentheses, may itself hold spaces and parentheses, so
// the fields are counted from the last ')'.  False for a line that does not
// hold it.
bool parse_start_time(const std::string& stat_line, unsigned long long& start);

// The start time of a running process; false when it cannot be read (the
// process is gone, or /proc hides it or is not there).
bool process_start_time(pid_t pid, unsigned long long& start);

// This process: its id and start time (read again after a fork).
TemporaryOwner this_process();

// ".NAME.pelkin-PID-START.tmp" or ".NAME.pelkin-PID-START.old".
std::string temporary_name(const std::string& name, const TemporaryOwner& owner, TemporaryRole role);

// Whether `entry`, a name in a folder, is exactly a temporary file's name, and
// whose: a leading dot, a name of at least one character, ".pelkin-", a
// process id above 0, "-", a start time, ".tmp" or ".old", the numbers in
// plain digits as temporary_name writes them.
bool parse_temporary_name(const std::string& entry, TemporaryOwner& owner);

// Whether the program that made a temporary file has ended: no process has
// its id any more, or the one that has it started at another time.  A
// process that cannot be seen closely enough to tell (another user's, under a
// /proc that hides it) is taken to be alive.
bool owner_gone(const TemporaryOwner& owner);

// Removes from `folder` ("" for the current one) every regular file whose
// name is a temporary file's and whose owner is gone; nothing else, and never
// a file of a program that still runs.  Answers how many went.  A folder that
// cannot be read is passed over: this never stops a save.
int remove_stale_temporaries(const std::string& folder);
