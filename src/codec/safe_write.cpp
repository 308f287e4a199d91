// Temporary file, flush, rename: the old file survives any failed save, and a
// crash during the save leaves at worst a stray hidden temporary file (none
// when the command line is ended by a signal it can catch: every temporary
// file is noted in temporary_files.h from the moment it exists), which the
// next save into that folder removes (temporary_names.h).
#include "codec/safe_write.h"

#include "codec/memory_packfile.h"
#include "codec/temporary_files.h"
#include "codec/temporary_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

// Keeps a name short enough that its temporary file's name, with the process
// id, the start time and a number, fits a directory entry (255 bytes).
constexpr size_t MAX_BASE_LENGTH = 200;
// Names tried for one temporary file: a name cut to fit may meet another file
// of the same save cut alike.
constexpr int NAME_ATTEMPTS = 100;
// As many links as the kernel itself follows before it calls it a loop.
constexpr int MAX_LINKS = 40;

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string file_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// The permissions the new file ends with: the old file's, or what a new file
// gets under the user's umask.
mode_t final_mode(const struct stat* old) {
    if (old) return old->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives the new file the old one's owner and group, or as much of them as
// this user may give (a member of the old file's group may give that);
// false when the owner and group are not both the old ones after.
bool give_old_owner(int fd, const struct stat& now, const struct stat& old) {
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (fchown(fd, old.st_uid, old.st_gid) == 0) return true;
    return now.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0 &&
           now.st_uid == old.st_uid;
}

// The old file's owner and group go to the new file, so that a save by root
// leaves the file whose it was.  A user who is not root may not give a file
// away: the save goes on, the new file the user's (nothing the user could do
// would keep the owner).  Root is refused only where the file system keeps
// no owners or maps root to another user (NFS): the save fails then, the old
// file staying as it is, rather than hand another user's file to root
// without a word, which would lock that user out of it.
bool keep_owner(int fd, const struct stat& old) {
    struct stat now;
    if (fstat(fd, &now) != 0) return false;
    return give_old_owner(fd, now, old) || geteuid() != 0;
}

// Makes the empty temporary file beside `target_path`, noted for the signal
// handlers, and puts the name part of its name (the target's name, cut to
// fit) in `part`.  O_EXCL and O_NOFOLLOW: nothing that is already there (a
// link planted in a shared folder, a file left from before the machine last
// started by a program that had this one's id) is ever written through.
// Answers the open file, or -1.
int create_temporary(const std::string& target_path, std::string& part, TemporaryFileNote& note) {
    const std::string folder = directory_of(target_path);
    const std::string base = file_name_of(target_path).substr(0, MAX_BASE_LENGTH);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        part = attempt == 0 ? base : base + "~" + std::to_string(attempt);
        const std::string name = folder + temporary_name(part, this_process(), TemporaryRole::new_contents);
        TemporaryFileSignalsHeld held;
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) note.take(name.c_str());
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The folders one save writes into, each cleared once of the temporary files
// of ended saves before the first file goes there: a save of a whole bank
// into one folder reads it once, not once per sprite.
class FolderSweep {
public:
    void before_writing_in(const std::string& folder) {
        if (swept_.insert(folder).second) remove_stale_temporaries(folder);
    }

private:
    std::set<std::string> swept_;
};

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

    // Refuses what a save may not replace; clears the folder of the
    // temporary files of ended saves and makes the empty temporary file
    // (mode 0600, so that it can be filled whatever the umask says).
    bool open(const char* target, FolderSweep& sweep) {
        if (!target || !*target) return false;
        target_ = resolve_write_target(target);
        if (!writable_target(target_.kind)) return false;
        sweep.before_writing_in(directory_of(target_.path));
        const int fd = create_temporary(target_.path, part_, temp_note_);
        if (fd < 0) return false;
        temp_ = name_for(TemporaryRole::new_contents);
        // The 0600 asked for passes through the umask: 0222 would leave 0400.
        const bool writable = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        return close(fd) == 0 && writable;
    }
    const char* temp_path() const { return temp_.c_str(); }

    // The filled file gets the old file's owner and its final permissions,
    // and goes to the disk.  Only now: a read-only mode given before the
    // write would refuse the write.  The owner first: a change of owner
    // clears the set-id bits that the mode then gives back.
    bool finish() {
        struct stat old;
        const bool replacing = target_.kind == TargetKind::regular_file && stat(target_.path.c_str(), &old) == 0;
        const int fd = ::open(temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = (!replacing || keep_owner(fd, old)) &&
                        fchmod(fd, final_mode(replacing ? &old : nullptr)) == 0 && fsync(fd) == 0;
        const int error = errno;
        const bool closed = close(fd) == 0;
        errno = error;  // the reason the caller tells is the failure's
        return closed && ok;
    }

    // Keeps a second name for the old file, so that it can be put back
    // should a later file of the same save fail.  Without one (a file system
    // without hard links) the save goes on: only that putting back is lost.
    void keep_old() {
        if (target_.kind != TargetKind::regular_file) return;
        const std::string name = name_for(TemporaryRole::old_file);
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
    std::string name_for(TemporaryRole role) const {
        return directory_of(target_.path) + temporary_name(part_, this_process(), role);
    }

    WriteTarget target_{};
    std::string part_, temp_, old_;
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

WriteTarget resolve_write_target(const char* target) {
    std::string path = target ? target : "", link_text;
    for (int hops = 0; hops <= MAX_LINKS; ++hops) {
        struct stat st;
        // Nothing to be seen there: a new file, which the save itself may
        // still find it cannot make; at the end of a link, a missing file.
        if (lstat(path.c_str(), &st) != 0) {
            if (hops == 0) return {path, TargetKind::new_file};
            return {path, TargetKind::missing_link, 1, link_text};
        }
        if (S_ISLNK(st.st_mode)) {
            char link[PATH_MAX];
            const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
            if (n <= 0) return {path, TargetKind::not_regular};
            link_text.assign(link, static_cast<size_t>(n));
            path = link_text[0] == '/' ? link_text : directory_of(path) + link_text;
            continue;
        }
        if (!S_ISREG(st.st_mode)) return {path, TargetKind::not_regular};
        if (st.st_nlink > 1 && remove_stale_temporaries(directory_of(path)) > 0 && lstat(path.c_str(), &st) != 0)
            return {path, TargetKind::new_file};
        const bool may_write = faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
        const TargetKind kind = may_write ? TargetKind::regular_file : TargetKind::read_only;
        return {path, kind, static_cast<unsigned long>(st.st_nlink)};
    }
    return {path, TargetKind::not_regular};
}

std::string missing_link_reason(const std::string& link_text) {
    return "is a link to a missing file (" + link_text + ")";
}

std::string other_links_reason(unsigned long links) {
    const unsigned long others = links > 1 ? links - 1 : 0;
    return "has " + std::to_string(others) + (others == 1 ? " other hard link" : " other hard links") +
           ", which would keep the old contents";
}

bool same_write_target(const char* a, const char* b) { return write_place(a) == write_place(b); }

bool writable_target(TargetKind kind) { return kind == TargetKind::new_file || kind == TargetKind::regular_file; }

bool safe_write(const char* target, const std::function<bool(const char* temp_path)>& write) {
    FolderSweep sweep;
    StagedFile file;
    return file.open(target, sweep) && write(file.temp_path()) && file.finish() && file.commit();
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

std::optional<size_t> safe_write_packfiles(const std::vector<PackfileWrite>& files) {
    std::vector<std::unique_ptr<StagedFile>> staged;
    std::set<WritePlace> places;
    FolderSweep sweep;
    for (size_t i = 0; i < files.size(); ++i) {
        // Two files of one save in one place: the later would replace the
        // earlier, and the save would lose it while it seemed to succeed.
        if (!places.insert(write_place(files[i].target.c_str())).second) return i;
        auto file = std::make_unique<StagedFile>();
        MemorySink made, bytes;
        if (!encode_packfile(files[i].mode, files[i].body, made, bytes) ||
            !file->open(files[i].target.c_str(), sweep) ||
            !write_all(file->temp_path(), bytes.data(), bytes.size()) || !file->finish())
            return i;
        staged.push_back(std::move(file));
    }
    // A signal that would end the program waits until every file is in its
    // place, or every one put back.
    TemporaryFileSignalsHeld held;
    for (size_t i = 0; i < staged.size(); ++i) {
        staged[i]->keep_old();
        if (staged[i]->commit()) continue;
        for (size_t j = 0; j < i; ++j) staged[j]->put_back();
        return i;
    }
    return std::nullopt;
}
