#include "codec/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "codec/safe_write.h"

const char FOLDER_LOCKED_REASON[] = "in use by another Pelkin (locked)";

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FolderLock::release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

FolderLockTry FolderLock::try_take(const std::string& folder) {
    release();
    // Close-on-exec: a program the editor started must not go on holding
    // the folder after the editor let go.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FolderLockTry::no_lock;
    int result;
    do result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        fd_ = fd;
        return FolderLockTry::taken;
    }
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? FolderLockTry::held_elsewhere : FolderLockTry::no_lock;
}

std::string save_folder_of(const char* path) {
    const std::string target = resolve_write_target(path).path;
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

FolderLockTry take_folder_lock(FolderLock& lock, const std::string& folder, std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const FolderLockTry result = lock.try_take(folder);
        if (result != FolderLockTry::held_elsewhere || std::chrono::steady_clock::now() >= give_up) return result;
        std::this_thread::sleep_for(FOLDER_LOCK_RETRY);
    }
}
