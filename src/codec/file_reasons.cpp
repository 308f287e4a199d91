#include "codec/file_reasons.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "codec/safe_write.h"

namespace {

std::string system_reason(int error) {
    switch (error) {
    case ENOENT: return "no such file";
    case EACCES: return "permission denied";
    case ENOTDIR: return "a part of its path is not a folder";
    default: return std::strerror(error);
    }
}

// Why the folder a new file goes in cannot take it, or "".
std::string folder_obstacle(const std::string& target) {
    const std::string folder = folder_of(target);
    const std::string named = folder == "." ? "the current folder" : "its folder " + folder;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return named + " does not exist";
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
    // Writing into a folder takes search and write permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return named + " is not writable";
    return "";
}

// Where a write of `path` lands: its links followed, its folder's real path.
std::string landing_place(const std::string& path) {
    const std::string target = resolve_write_target(path.c_str()).path;
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    char folder[PATH_MAX];
    if (!realpath(folder_of(target).c_str(), folder)) return target;
    return std::string(folder) + "/" + name;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool a_exists = stat(a.c_str(), &sa) == 0, b_exists = stat(b.c_str(), &sb) == 0;
    if (a_exists && b_exists) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    if (a_exists != b_exists) return false;
    return landing_place(a) == landing_place(b);
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string read_obstacle(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        const int error = errno;
        const WriteTarget target = resolve_write_target(path.c_str());
        if (target.kind == TargetKind::missing_link) return missing_link_reason(target.link_text);
        return system_reason(error);
    }
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (access(path.c_str(), R_OK) != 0) return "cannot be read (" + system_reason(errno) + ")";
    return "";
}

std::string read_failure_reason(const std::string& path) {
    const std::string obstacle = read_obstacle(path);
    return obstacle.empty() ? "could not be read" : obstacle;
}

std::string write_obstacle(const std::string& target) {
    const WriteTarget resolved = resolve_write_target(target.c_str());
    struct stat st;
    switch (resolved.kind) {
    case TargetKind::read_only: return "is read-only";
    case TargetKind::not_regular:
        return stat(resolved.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
    case TargetKind::missing_link: return missing_link_reason(resolved.link_text);
    case TargetKind::regular_file:
        // The rename would leave the other names with the old contents,
        // which a build script would never notice.
        if (resolved.links > 1) return other_links_reason(resolved.links);
        break;
    case TargetKind::new_file: break;
    }
    // The temporary file is made beside the file the name really leads to.
    return folder_obstacle(resolved.path);
}

std::string write_failure_reason(const std::string& target, int error) {
    const std::string obstacle = write_obstacle(target);
    if (!obstacle.empty()) return obstacle;
    if (error != 0) return "could not be written (" + system_reason(error) + ")";
    return "could not be written";
}
