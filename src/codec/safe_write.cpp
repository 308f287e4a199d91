// Temporary file, flush, rename: the old file survives any failed save, and a
// crash during the save leaves at worst a stray hidden temporary file (none
// when the command line is ended by a signal it can catch: every temporary
// file is noted in temporary_files.h from the moment it exists).
#include "codec/safe_write.h"

#include "codec/memory_packfile.h"
#include "codec/temporary_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

// Keeps a name short enough that ".name.XXXXXX.old" fits a directory entry.
constexpr size_t MAX_BASE_LENGTH = 200;
// As many links as the kernel itself follows before it calls it a loop.
constexpr int MAX_LINKS = 40;

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The permissions the new file ends with: the old file's, or what a new file
// gets under the user's umask.
mode_t final_mode(const WRITE_TARGET& target) {
    struct stat st;
    if (target.kind == TargetKind::regular_file && stat(target.path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Puts the file's data on the disk before the rename makes it the real one.
bool flush_to_disk(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

// One file on its way to the disk: the temporary file beside its target,
// filled, given its permissions and renamed into place.  Whatever did not
// reach its place is removed again.
class StagedFile {
public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() {
        if (!renamed_ && !temp_.empty()) unlink(temp_.c_str());
        if (!old_.empty()) unlink(old_.c_str());
    }

    // Refuses what a save may not replace; makes the empty temporary file
    // (mode 0600, so that it can be filled whatever the umask says).
    bool open(const char* target) {
        if (!target || !*target) return false;
        target_ = resolve_write_target(target);
        if (!writable_target(target_.kind)) return false;
        const size_t slash = target_.path.rfind('/');
        const std::string base = target_.path.substr(slash == std::string::npos ? 0 : slash + 1);
        std::string name = directory_of(target_.path) + "." + base.substr(0, MAX_BASE_LENGTH) + ".XXXXXX";
        int fd;
        {
            TemporaryFileSignalsHeld held;
            fd = mkstemp(&name[0]);
            if (fd < 0) return false;
            temp_note_.take(name.c_str());
        }
        temp_ = name;
        // mkstemp's 0600 passes through the umask too: 0222 would leave 0400.
        const bool writable = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        return close(fd) == 0 && writable;
    }
    const char* temp_path() const { return temp_.c_str(); }

    // The filled file gets its final permissions and goes to the disk.  Only
    // now: a read-only mode given before the write would refuse the write.
    bool finish() { return chmod(temp_.c_str(), final_mode(target_)) == 0 && flush_to_disk(temp_); }

    // Keeps a second name for the old file, so that it can be put back
    // should a later file of the same save fail.  Without one (a file system
    // without hard links) the save goes on: only that putting back is lost.
    void keep_old() {
        if (target_.kind != TargetKind::regular_file) return;
        const std::string name = temp_ + ".old";
        TemporaryFileSignalsHeld held;
        if (link(target_.path.c_str(), name.c_str()) != 0) return;
        old_ = name;
        old_note_.take(name.c_str());
    }
    bool commit() {
        if (rename(temp_.c_str(), target_.path.c_str()) != 0) return false;
        renamed_ = true;
        temp_note_.drop();
        return true;
    }
    // Undoes a commit: the old file back in its place, or no file where
    // there was none.
    void put_back() {
        if (!renamed_) return;
        if (!old_.empty() && rename(old_.c_str(), target_.path.c_str()) == 0) {
            old_.clear();
            old_note_.drop();
        } else if (target_.kind == TargetKind::new_file) unlink(target_.path.c_str());
    }

private:
    WRITE_TARGET target_{};
    std::string temp_, old_;
    // Dropped after the files they note: a signal in between finds a name
    // that is gone, and unlinks nothing.
    TemporaryFileNote temp_note_, old_note_;
    bool renamed_ = false;
};

// Where a save to a name writes, so that two names of one file are told
// apart: the file (device and inode) when there is one; else the directory
// (device and inode) and the name in it, case aside, as some file systems
// take it; else, in a directory that is not there either, the path.
struct WritePlace {
    bool exists;
    dev_t device;
    ino_t inode;
    std::string name;
    auto key() const { return std::tie(exists, device, inode, name); }
    bool operator==(const WritePlace& o) const { return key() == o.key(); }
    bool operator<(const WritePlace& o) const { return key() < o.key(); }
};

std::string lower_case(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

WritePlace write_place(const char* target) {
    const std::string path = resolve_write_target(target).path;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return {true, st.st_dev, st.st_ino, ""};
    const std::string dir = directory_of(path);
    if (stat(dir.empty() ? "." : dir.c_str(), &st) == 0)
        return {false, st.st_dev, st.st_ino, lower_case(path.substr(dir.size()))};
    return {false, 0, 0, lower_case(path)};
}

// Runs `fill` on a packfile over `sink`; false when anything failed.
bool fill_sink(MemorySink& sink, const std::function<bool(PACKFILE* f)>& fill) {
    return sink.get() && fill(sink.get()) && !pack_ferror(sink.get());
}

// The bytes of a packfile written in `mode`: "w" the body alone, "w!" the body
// behind the plain signature, "wp" the body compressed behind the packed one.
bool encode(const char* mode, const MemorySink& body, MemorySink& file) {
    const bool packed = std::strchr(mode, 'p') != nullptr;
    const bool signed_file = packed || std::strchr(mode, '!') != nullptr;
    return fill_sink(file, [&](PACKFILE* f) {
        if (signed_file) pack_mputl(packed ? F_PACK_MAGIC : F_NOPACK_MAGIC, f);
        const long size = static_cast<long>(body.size());
        if (!packed) return pack_fwrite(body.data(), size, f) == size;
        LZSS_PACK_DATA* lzss = create_lzss_pack_data();
        if (!lzss) return false;
        const int result = lzss_write(f, lzss, static_cast<int>(size), const_cast<unsigned char*>(body.data()), 1);
        free_lzss_pack_data(lzss);
        return result == 0;
    });
}

// Fills the fresh temporary file; a write that takes fewer bytes than it was
// given is carried on, and one that takes none is a failure (a full disk).
bool write_all(const char* path, const unsigned char* data, size_t size) {
    const int fd = open(path, O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) ok = false;
    return ok;
}

// The finished bytes of a packfile written in `mode`, through the editor's
// allocator; false when the body or the memory failed (`made` and `file`
// tell which).
bool encode_packfile(const char* mode, const std::function<bool(PACKFILE* f)>& body, MemorySink& made,
                     MemorySink& file) {
    if (!fill_sink(made, body) || made.size() > static_cast<size_t>(INT_MAX)) return false;
    return encode(mode, made, file);
}

}  // namespace

WRITE_TARGET resolve_write_target(const char* target) {
    std::string path = target ? target : "";
    for (int hops = 0; hops <= MAX_LINKS; ++hops) {
        struct stat st;
        // Nothing to be seen there: a new file, which the save itself may
        // still find it cannot make.
        if (lstat(path.c_str(), &st) != 0) return {path, TargetKind::new_file};
        if (S_ISLNK(st.st_mode)) {
            char link[PATH_MAX];
            const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
            if (n <= 0) return {path, TargetKind::not_regular};
            const std::string to(link, static_cast<size_t>(n));
            path = to[0] == '/' ? to : directory_of(path) + to;
            continue;
        }
        if (!S_ISREG(st.st_mode)) return {path, TargetKind::not_regular};
        const bool may_write = faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
        return {path, may_write ? TargetKind::regular_file : TargetKind::read_only};
    }
    return {path, TargetKind::not_regular};
}

bool same_write_target(const char* a, const char* b) { return write_place(a) == write_place(b); }

bool writable_target(TargetKind kind) { return kind == TargetKind::new_file || kind == TargetKind::regular_file; }

bool safe_write(const char* target, const std::function<bool(const char* temp_path)>& write) {
    StagedFile file;
    return file.open(target) && write(file.temp_path()) && file.finish() && file.commit();
}

bool safe_write_bytes(const char* target, const unsigned char* data, size_t size) {
    return safe_write(target, [&](const char* temp_path) { return write_all(temp_path, data, size); });
}

SaveResult safe_write_packfile(const char* target, const char* mode, const std::function<bool(PACKFILE* f)>& body) {
    MemorySink made, file;
    if (!encode_packfile(mode, body, made, file))
        return made.out_of_memory() || file.out_of_memory() ? SaveResult::no_memory : SaveResult::failed;
    return safe_write_bytes(target, file.data(), file.size()) ? SaveResult::ok : SaveResult::failed;
}

int safe_write_packfiles(const std::vector<PACKFILE_WRITE>& files) {
    std::vector<std::unique_ptr<StagedFile>> staged;
    std::set<WritePlace> places;
    for (size_t i = 0; i < files.size(); ++i) {
        // Two files of one save in one place: the later would replace the
        // earlier, and the save would lose it while it seemed to succeed.
        if (!places.insert(write_place(files[i].target.c_str())).second) return static_cast<int>(i);
        auto file = std::make_unique<StagedFile>();
        MemorySink made, bytes;
        if (!encode_packfile(files[i].mode, files[i].body, made, bytes) || !file->open(files[i].target.c_str()) ||
            !write_all(file->temp_path(), bytes.data(), bytes.size()) || !file->finish())
            return static_cast<int>(i);
        staged.push_back(std::move(file));
    }
    // A signal that would end the program waits until every file is in its
    // place, or every one put back.
    TemporaryFileSignalsHeld held;
    for (size_t i = 0; i < staged.size(); ++i) {
        staged[i]->keep_old();
        if (staged[i]->commit()) continue;
        for (size_t j = 0; j < i; ++j) staged[j]->put_back();
        return static_cast<int>(i);
    }
    return -1;
}
