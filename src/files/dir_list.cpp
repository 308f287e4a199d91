// Scanning a directory into a DIR_LIST, and the small path helpers of the
// file browser.  Names are shown exactly as they are on disk: nothing is
// changed in case, only directories get a "/" appended.
#include "files/dir_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <allegro.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "codec/image_formats.h"
#include "codec/palette_formats.h"
#include "core/alloc.h"
#include "gui/message_box.h"

DIR_LIST dir_lists[ITEM_KIND_COUNT];

namespace {

const char DATAFILE_EXTENSION[] = "dat";

constexpr char PARENT_ENTRY[] = "../";
constexpr char ELLIPSIS[] = "...  ...";
constexpr size_t PATH_HEAD = 12;
constexpr size_t PATH_TAIL = 11;

struct FoundEntry {
    std::string name;
    bool directory;
};

bool is_hidden(const char* name) { return name[0] == '.'; }

// Everything the directory holds that the browser may show, in directory
// order: directories and regular files (links followed).  Hidden names are
// left out, and so are entries that cannot even be looked at (a dangling
// link), and pipes, devices and sockets: none of them can be opened as a file.
// False when the directory itself cannot be read.
bool read_directory(const std::string& dir, std::vector<FoundEntry>& found) {
    DirPtr handle(opendir(dir.c_str()));
    if (!handle) return false;
    while (const dirent* e = readdir(handle.get())) {
        if (is_hidden(e->d_name)) continue;
        struct stat st;
        if (stat((dir + e->d_name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) found.push_back({e->d_name, S_ISDIR(st.st_mode)});
    }
    return true;
}

bool byte_order(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// The listings are first made at start-up, before there is a screen to show
// a message box on; until then the message goes to standard output.
void report(int message) {
    if (screen) gui::show_message(message);
    else std::printf("%s\n", gui::message_catalogue[message].message);
}

// One pass of a scan: the entries it adds, and whether it met the limit.
class ScanPass {
public:
    explicit ScanPass(DIR_LIST& list) : list_(list), first_(list.count) {}

    // Stores a copy of `text`; false when memory ran out, which ends the scan.
    // A full listing shows the limit message once per pass and takes nothing.
    bool add(const std::string& text) {
        if (limit_met_) return true;
        if (list_.count >= MAX_DIR_ENTRIES) {
            limit_met_ = true;
            report(gui::MESSAGE_TOO_MANY_FILES);
            return true;
        }
        char* copy = new_string(text.c_str());
        if (!copy) return false;
        list_.names[list_.count++] = copy;
        return true;
    }
    // Sorts the entries this pass added (all of them from `skip` on).
    void sort(int skip = 0) {
        std::sort(list_.names + first_ + skip, list_.names + list_.count, byte_order);
    }

private:
    DIR_LIST& list_;
    int first_;
    bool limit_met_ = false;
};

// The parent entry (except at the root) and the sub-directories.
bool directory_pass(DIR_LIST& list, const std::vector<FoundEntry>& found) {
    ScanPass pass(list);
    bool ok = true;
    // The parent stays on top, whatever the directory names sort like.
    const int parent = list.path != "/" ? 1 : 0;
    if (parent) ok = pass.add(PARENT_ENTRY);
    for (size_t i = 0; ok && i < found.size(); ++i)
        if (found[i].directory) ok = pass.add(found[i].name + "/");
    pass.sort(parent);
    return ok;
}

bool file_pass(DIR_LIST& list, const std::vector<FoundEntry>& found, const char* extension) {
    ScanPass pass(list);
    bool ok = true;
    for (size_t i = 0; ok && i < found.size(); ++i)
        if (!found[i].directory && has_extension(found[i].name.c_str(), extension)) ok = pass.add(found[i].name);
    pass.sort();
    return ok;
}

bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

namespace {

// Each format's extensions in the order of its table, every one once.
template <class Row>
void add_extensions(const std::vector<Row>& rows, std::vector<std::string>& out) {
    for (const Row& row : rows)
        for (const std::string& extension : row.extensions)
            if (std::find(out.begin(), out.end(), extension) == out.end()) out.push_back(extension);
}

}  // namespace

std::vector<std::string> kind_extensions(int kind) {
    std::vector<std::string> extensions;
    switch (kind) {
    case ITEM_DATAFILE: extensions.push_back(DATAFILE_EXTENSION); break;
    case ITEM_SPRITE: add_extensions(image_formats(), extensions); break;
    case ITEM_PALETTE: add_extensions(palette_formats(), extensions); break;
    default: break;
    }
    return extensions;
}

void clear_dir_list(DIR_LIST& list) {
    for (int i = 0; i < list.count; ++i) {
        std::free(list.names[i]);
        list.names[i] = nullptr;
    }
    list.count = 0;
}

void rescan_dir_list(int kind) {
    if (kind < 0 || kind >= ITEM_KIND_COUNT) return;
    DIR_LIST& list = dir_lists[kind];
    list.path = directory_path(list.path);
    clear_dir_list(list);
    std::vector<FoundEntry> found;
    // The parent entry is still listed, so that the user can leave.
    if (!read_directory(list.path, found)) report(gui::MESSAGE_UNREADABLE_DIRECTORY);
    if (!directory_pass(list, found)) return;
    for (const std::string& extension : kind_extensions(kind))
        if (!file_pass(list, found, extension.c_str())) return;
}

void format_path_display(const std::string& path, char out[PATH_DISPLAY_LENGTH + 1]) {
    std::string shown = path;
    if (shown.size() > PATH_DISPLAY_LENGTH)
        shown = path.substr(0, PATH_HEAD) + ELLIPSIS + path.substr(path.size() - PATH_TAIL);
    // Always the full width, so that the label covers a longer earlier path.
    shown.resize(PATH_DISPLAY_LENGTH, ' ');
    std::memcpy(out, shown.c_str(), PATH_DISPLAY_LENGTH + 1);
}

std::string directory_path(const std::string& path) {
    if (path.empty()) return "/";
    return path.back() == '/' ? path : path + "/";
}

bool parent_path(std::string& path) {
    const std::string dir = directory_path(path);
    if (dir.size() < 2) return false;  // the root
    const size_t cut = dir.find_last_of('/', dir.size() - 2);
    if (cut == std::string::npos) return false;
    path = dir.substr(0, cut + 1);
    return true;
}

bool has_extension(const char* name, const char* extension) {
    const char* dot = std::strrchr(name, '.');
    return dot && dot != name && same_ignoring_case(dot + 1, extension);
}

std::string resolve_file_name(const std::string& dir, const char* base, const char* extension) {
    const std::string exact = dir + base + "." + extension;
    if (exists(exact)) return exact;
    const size_t base_length = std::strlen(base);
    std::vector<FoundEntry> found;
    read_directory(dir, found);
    for (const FoundEntry& e : found) {
        const std::string& n = e.name;
        if (e.directory || n.size() != base_length + 1 + std::strlen(extension)) continue;
        if (n.compare(0, base_length, base) == 0 && n[base_length] == '.' && has_extension(n.c_str(), extension))
            return dir + n;
    }
    return exact;
}
