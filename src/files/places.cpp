// Finding the places of the drive buttons: home, the start directory and the
// mounted volumes.
#include "files/places.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "files/dir_list.h"

DiskopPlaces places;

namespace {

bool is_dot_entry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

bool holds_something(const std::string& dir) {
    DirPtr handle(opendir(dir.c_str()));
    if (!handle) return false;
    while (const dirent* e = readdir(handle.get()))
        if (!is_dot_entry(e->d_name)) return true;
    return false;
}

// A directory on another device than the folder holding it is a mount point.
bool is_volume(const std::string& folder, const std::string& dir) {
    struct stat own, outer;
    if (lstat(dir.c_str(), &own) != 0 || !S_ISDIR(own.st_mode)) return false;
    if (stat(folder.c_str(), &outer) == 0 && own.st_dev != outer.st_dev) return true;
    return holds_something(dir);
}

// The volumes of one folder, in byte order, leaving out the name `skip`.
std::vector<std::string> volumes_in(const std::string& folder, const std::string& skip) {
    std::vector<std::string> names;
    DirPtr handle(opendir(folder.c_str()));
    if (!handle) return names;
    while (const dirent* e = readdir(handle.get())) {
        if (e->d_name[0] == '.' || (!skip.empty() && skip == e->d_name)) continue;
        if (is_volume(folder, folder + e->d_name)) names.push_back(e->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int find_volumes(const std::string& root, const std::string& user, std::string found[], int max) {
    const std::string base = directory_path(root);
    struct Folder {
        std::string path, skip;
    };
    std::vector<Folder> folders;
    if (!user.empty()) folders.push_back({base + "media/" + user + "/", ""});
    folders.push_back({base + "media/", user});
    folders.push_back({base + "mnt/", ""});

    int n = 0;
    for (const Folder& f : folders)
        for (const std::string& name : volumes_in(f.path, f.skip)) {
            if (n >= max) return n;
            found[n++] = f.path + name + "/";
        }
    return n;
}

std::string current_user_name() {
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_name;
    const char* env = std::getenv("USER");
    return env ? env : "";
}

std::string home_directory() {
    const char* env = std::getenv("HOME");
    if (env && *env) return directory_path(env);
    if (const passwd* pw = getpwuid(getuid())) return directory_path(pw->pw_dir);
    return "/";
}

void find_places(const std::string& start_dir, const std::string& volume_root) {
    places.roots[PLACE_ROOT] = "/";
    places.roots[PLACE_HOME] = home_directory();
    places.roots[PLACE_START_DIR] = directory_path(start_dir);
    std::string volumes[MAX_VOLUMES];
    const int n = find_volumes(volume_root, current_user_name(), volumes, MAX_VOLUMES);
    for (int i = 0; i < MAX_VOLUMES; ++i) places.roots[PLACE_VOLUME_1 + i] = i < n ? volumes[i] : "";
    places.hard_disks = FIXED_HARD_DISKS + n;
}
