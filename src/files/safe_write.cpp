// Temporary file, flush, rename: the old file survives any failed save, and a
// crash during the save leaves at worst a stray hidden temporary file.
#include "files/safe_write.h"

#include "core/alloc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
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

// A packfile that collects everything written into a growing buffer (taken
// through the editor's allocator, so tests can make it fail).
struct GrowingSink {
    unsigned char* data = nullptr;
    size_t size = 0, capacity = 0;
    bool failed = false;
    ~GrowingSink() { std::free(data); }

    bool reserve(size_t more) {
        if (size + more <= capacity) return true;
        size_t wanted = capacity ? capacity : 65536;
        while (wanted < size + more) wanted *= 2;
        auto* bigger = static_cast<unsigned char*>(new_memory(wanted));
        if (!bigger) return false;
        if (size) std::memcpy(bigger, data, size);
        std::free(data);
        data = bigger;
        capacity = wanted;
        return true;
    }
    long put(const void* p, long n) {
        if (failed || n < 0 || !reserve(static_cast<size_t>(n))) {
            failed = true;
            return 0;
        }
        std::memcpy(data + size, p, static_cast<size_t>(n));
        size += static_cast<size_t>(n);
        return n;
    }
};

int sink_close(void*) { return 0; }
int sink_getc(void*) { return EOF; }
int sink_ungetc(int, void*) { return EOF; }
long sink_fread(void*, long, void*) { return 0; }
int sink_putc(int c, void* data) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return static_cast<GrowingSink*>(data)->put(&byte, 1) == 1 ? c : EOF;
}
long sink_fwrite(const void* p, long n, void* data) { return static_cast<GrowingSink*>(data)->put(p, n); }
int sink_fseek(void*, int) { return -1; }
int sink_feof(void*) { return 0; }
int sink_ferror(void* data) { return static_cast<GrowingSink*>(data)->failed; }

PACKFILE_VTABLE sink_vtable = {sink_close, sink_getc,   sink_ungetc, sink_fread, sink_putc,
                               sink_fwrite, sink_fseek, sink_feof,   sink_ferror};

// Runs `fill` on a packfile over `sink`; false when anything failed.
bool fill_sink(GrowingSink& sink, const std::function<bool(PACKFILE* f)>& fill) {
    std::unique_ptr<PACKFILE, PackCloser> f(pack_fopen_vtable(&sink_vtable, &sink));
    if (!f) return false;
    const bool ok = fill(f.get()) && !pack_ferror(f.get());
    return ok && !sink.failed;
}

// The bytes of a packfile written in `mode`: "w" the body alone, "w!" the body
// behind the plain signature, "wp" the body compressed behind the packed one.
bool encode(const char* mode, const GrowingSink& body, GrowingSink& file) {
    const bool packed = std::strchr(mode, 'p') != nullptr;
    const bool signed_file = packed || std::strchr(mode, '!') != nullptr;
    return fill_sink(file, [&](PACKFILE* f) {
        if (signed_file) pack_mputl(packed ? F_PACK_MAGIC : F_NOPACK_MAGIC, f);
        if (!packed) return pack_fwrite(body.data, static_cast<long>(body.size), f) == static_cast<long>(body.size);
        LZSS_PACK_DATA* lzss = create_lzss_pack_data();
        if (!lzss) return false;
        const int result = lzss_write(f, lzss, static_cast<int>(body.size), body.data, 1);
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

bool safe_write_bytes(const char* target, const unsigned char* data, size_t size) {
    return safe_write(target, [&](const char* temp_path) { return write_all(temp_path, data, size); });
}

bool safe_write_packfile(const char* target, const char* mode,
                         const std::function<bool(PACKFILE* f)>& body) {
    GrowingSink made, file;
    if (!fill_sink(made, body) || made.size > static_cast<size_t>(INT_MAX)) return false;
    if (!encode(mode, made, file)) return false;
    return safe_write_bytes(target, file.data, file.size);
}
