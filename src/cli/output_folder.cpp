#include "cli/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/cli_failure.h"
#include "cli/file_reasons.h"

OutputFolder::OutputFolder(const std::string& path) : path_(path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) fail(path, "is not a folder");
        return;
    }
    if (mkdir(path.c_str(), 0777) != 0) {
        const int error = errno;
        if (error == ENOENT) fail(path, "cannot be made: its folder " + folder_of(path) + " does not exist");
        fail(path, std::string("cannot be made (") + (error == EACCES ? "permission denied" : std::strerror(error)) + ")");
    }
    made_ = true;
}

OutputFolder::~OutputFolder() {
    if (made_) rmdir(path_.c_str());
}
