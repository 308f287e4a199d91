// One Pelkin at a time changes the datafiles of a folder.
//
// A change of a datafile reads the file, changes it in memory and renames a
// new file over it (codec/safe_write.h).  Two programs doing that at once
// each start from the file as it was, and the later rename throws away what
// the earlier one added.  So every such change holds an exclusive flock(2)
// on the folder the rename goes into, from before it reads (or, in the
// editor, checks that the file is still the one it loaded) until the new
// file is in place.  The lock is on the folder rather than the file: the
// rename puts a new file in the old one's place, and a lock on the old file
// would guard a file nobody reads again.
//
// Only Pelkin takes this lock; other programs are not stopped by it.  It goes
// with the descriptor: closing it (or the end of the process, however it
// ends) lets go.  A folder that cannot be opened, or a file system that has
// no such locks, gives no lock to anybody: the change then goes on as it
// would have without one.
#pragma once

#include <chrono>
#include <string>

// How long a change waits for another Pelkin to let go before it gives up.
constexpr std::chrono::milliseconds FOLDER_LOCK_WAIT{10000};
// The rest between two tries while it waits.
constexpr std::chrono::milliseconds FOLDER_LOCK_RETRY{20};
// The reason a change that gave up is refused with, in the window and after
// "pelkin: NAME: " on the command line.
extern const char FOLDER_LOCKED_REASON[];

enum class FolderLockTry {
    taken,           // held now, until release or the holder goes
    held_elsewhere,  // another open descriptor (another Pelkin) holds it
    no_lock,         // the folder cannot be opened or locked: nobody can hold it
};

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // One try, never waiting; a lock held before is let go first.
    FolderLockTry try_take(const std::string& folder);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// The folder a save of `path` renames its new file into: the folder of the
// file at the end of its links ("." for a name without one).
std::string save_folder_of(const char* path);

// Tries again every FOLDER_LOCK_RETRY until the lock is taken, nobody can
// hold it, or `limit` has passed (then held_elsewhere).  For a program that
// has nothing else to do meanwhile (the command line); the editor keeps its
// window alive between its own tries.
FolderLockTry take_folder_lock(FolderLock& lock, const std::string& folder,
                               std::chrono::milliseconds limit = FOLDER_LOCK_WAIT);
