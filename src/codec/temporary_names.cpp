#include "codec/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char MARK[] = ".pelkin-";
constexpr char NEW_SUFFIX[] = ".tmp";
constexpr char OLD_SUFFIX[] = ".old";
constexpr size_t SUFFIX_LENGTH = sizeof NEW_SUFFIX - 1;
constexpr size_t MARK_LENGTH = sizeof MARK - 1;
// The start time is the 22nd field; the fields after the command name begin
// with the 3rd.
constexpr int START_FIELD_AFTER_NAME = 22 - 2;
// A stat line is a few hundred bytes; this holds any the kernel writes.
constexpr size_t STAT_LINE_MAX = 4096;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal digits as printf writes them: no sign, no leading zero
// (but "0"), no overflow.
bool parse_number(const std::string& text, unsigned long long& value) {
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return false;
    value = 0;
    for (char c : text) {
        if (!is_digit(c)) return false;
        const unsigned d = static_cast<unsigned>(c - '0');
        if (value > (ULLONG_MAX - d) / 10) return false;
        value = value * 10 + d;
    }
    return true;
}

bool read_stat_line(pid_t pid, std::string& line) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", static_cast<long>(pid));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[STAT_LINE_MAX];
    ssize_t n;
    do n = read(fd, buffer, sizeof buffer); while (n < 0 && errno == EINTR);
    close(fd);
    if (n <= 0) return false;
    line.assign(buffer, static_cast<size_t>(n));
    return true;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// Removes one entry of an open folder when it is a regular file: a link or a
// folder of that name is someone else's, not a temporary file of a save.
bool remove_regular(DIR* folder, const char* entry) {
    const int fd = dirfd(folder);
    struct stat st;
    if (fstatat(fd, entry, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    return unlinkat(fd, entry, 0) == 0;
}

}  // namespace

bool parse_start_time(const std::string& stat_line, unsigned long long& start) {
    const size_t name_end = stat_line.rfind(')');
    if (name_end == std::string::npos) return false;
    size_t at = name_end + 1;
    for (int field = 0;; ++field) {
        while (at < stat_line.size() && stat_line[at] == ' ') ++at;
        const size_t end = stat_line.find_first_of(" \n", at);
        const std::string text = stat_line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (text.empty()) return false;
        if (field == START_FIELD_AFTER_NAME - 1) return parse_number(text, start);
        if (end == std::string::npos || stat_line[end] == '\n') return false;
        at = end;
    }
}

bool process_start_time(pid_t pid, unsigned long long& start) {
    std::string line;
    return read_stat_line(pid, line) && parse_start_time(line, start);
}

TemporaryOwner this_process() {
    // Read once per process: a child of fork gets its own.
    static TemporaryOwner known{0, 0};
    const pid_t pid = getpid();
    if (known.pid != pid) {
        unsigned long long start = 0;
        if (!process_start_time(pid, start)) start = 0;
        known = {pid, start};
    }
    return known;
}

std::string temporary_name(const std::string& name, const TemporaryOwner& owner, TemporaryRole role) {
    return "." + name + MARK + std::to_string(owner.pid) + "-" + std::to_string(owner.start) +
           (role == TemporaryRole::old_file ? OLD_SUFFIX : NEW_SUFFIX);
}

bool parse_temporary_name(const std::string& entry, TemporaryOwner& owner) {
    if (entry.size() < 1 + 1 + MARK_LENGTH + 3 + SUFFIX_LENGTH || entry[0] != '.') return false;
    const std::string suffix = entry.substr(entry.size() - SUFFIX_LENGTH);
    if (suffix != NEW_SUFFIX && suffix != OLD_SUFFIX) return false;
    const std::string numbers = entry.substr(0, entry.size() - SUFFIX_LENGTH);
    const size_t dash = numbers.rfind('-');
    const size_t mark = numbers.rfind(MARK, dash == std::string::npos ? std::string::npos : dash - 1);
    // The mark ends with the dash before the process id; at least one
    // character of name stands between the leading dot and the mark.
    if (dash == std::string::npos || mark == std::string::npos || mark < 2 || mark + MARK_LENGTH > dash) return false;
    unsigned long long pid = 0, start = 0;
    if (!parse_number(numbers.substr(mark + MARK_LENGTH, dash - mark - MARK_LENGTH), pid) ||
        !parse_number(numbers.substr(dash + 1), start) || pid == 0 || pid > static_cast<unsigned long long>(INT_MAX))
        return false;
    owner = {static_cast<pid_t>(pid), start};
    return true;
}

bool owner_gone(const TemporaryOwner& owner) {
    // Our own id: ours if it is our start time, else a file from before the
    // machine last started, whose program had the same id.
    const TemporaryOwner self = this_process();
    if (owner.pid == self.pid) return self.start != 0 && owner.start != self.start;
    // EPERM says the process is there (another user's); only ESRCH says none is.
    if (kill(owner.pid, 0) != 0 && errno == ESRCH) return true;
    if (owner.start == 0) return false;
    unsigned long long start = 0;
    return process_start_time(owner.pid, start) && start != owner.start;
}

int remove_stale_temporaries(const std::string& folder) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = readdir(dir.get())) {
        TemporaryOwner owner;
        if (parse_temporary_name(e->d_name, owner) && owner_gone(owner) && remove_regular(dir.get(), e->d_name))
            ++removed;
    }
    return removed;
}
