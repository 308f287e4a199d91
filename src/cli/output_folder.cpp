#include "cli/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/cli_failure.h"

OutputFolder::OutputFolder(const std::string& path) {
    // Every folder along the path, the outermost first: "a/b/c" gives a, a/b, a/b/c.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        make(path.substr(0, slash));
    make(path);
}

void OutputFolder::make(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) fail(folder, "is not a folder");
        return;
    }
    if (mkdir(folder.c_str(), 0777) != 0) {
        const int error = errno;
        // A constructor that throws is not destroyed: what it made goes now.
        remove_made();
        fail(folder, std::string("cannot be made (") + (error == EACCES ? "permission denied" : std::strerror(error)) +
                         ")");
    }
    made_.push_back(folder);
}

void OutputFolder::remove_made() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) rmdir(it->c_str());
    made_.clear();
}

OutputFolder::~OutputFolder() { remove_made(); }
