// Temporary file, flush, rename: the old file survives any failed save, and a
// crash during the save leaves at worst a stray hidden temporary file.
#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Keeps a name short enough that ".name.XXXXXX" fits a directory entry.
constexpr size_t MAX_BASE_LENGTH = 200;

// The file a save really replaces: the one a symbolic link points at, so that
// saving through a link updates the linked file instead of replacing the link.
std::string resolved_target(const char* target) {
    struct stat st;
    if (lstat(target, &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (realpath(target, real)) return real;
    }
    return target;
}

// Deletes the temporary file unless it was renamed into place.
struct TempFile {
    std::string path;
    bool renamed = false;
    ~TempFile() {
        if (!path.empty() && !renamed) unlink(path.c_str());
    }
};

mode_t mode_for(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Creates the temporary file beside target (closed again, ready for writing).
bool make_temp(const std::string& target, TempFile& temp) {
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string name = dir + "." + base.substr(0, MAX_BASE_LENGTH) + ".XXXXXX";
    int fd = mkstemp(&name[0]);
    if (fd < 0) return false;
    temp.path = name;
    const bool ok = fchmod(fd, mode_for(target)) == 0;
    return close(fd) == 0 && ok;
}

// Puts the file's data on the disk before the rename makes it the real one.
bool flush_to_disk(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

struct PackCloser {
    void operator()(PACKFILE* f) const { pack_fclose(f); }
};

}  // namespace

bool safe_write(const char* target, const std::function<bool(const char* temp_path)>& write) {
    if (!target || !*target) return false;
    const std::string real = resolved_target(target);
    TempFile temp;
    if (!make_temp(real, temp)) return false;
    if (!write(temp.path.c_str())) return false;
    if (!flush_to_disk(temp.path)) return false;
    if (rename(temp.path.c_str(), real.c_str()) != 0) return false;
    temp.renamed = true;
    return true;
}

bool safe_write_packfile(const char* target, const char* mode,
                         const std::function<bool(PACKFILE* f)>& body) {
    return safe_write(target, [&](const char* temp_path) {
        std::unique_ptr<PACKFILE, PackCloser> f(pack_fopen(temp_path, mode));
        if (!f) return false;
        bool ok = body(f.get()) && !pack_ferror(f.get());
        // Closing flushes the last buffer (and the compressor): it can fail too.
        if (pack_fclose(f.release()) != 0) ok = false;
        return ok;
    });
}
