// Readers open their files through here.  The file is opened without
// blocking (O_NONBLOCK: a pipe with no writer answers at once) and looked at
// before anything is read; a regular file then reads as usual.
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace {

// Datafiles are read in small pieces (a row of pixels, a size word), and
// every refill of stdio's own 4 KB buffer is a call to the system, which
// costs more than the copying: a regular file read through a packfile gets a
// larger buffer of its own.
constexpr size_t READ_BUFFER_BYTES = 64 * 1024;

// The position is counted here: asking stdio for it (ftello) costs a call to
// the system every time.
struct RegularFile {
    std::FILE* file;
    long long size;  // bytes, when it was opened
    long long at;    // bytes read
    char buffer[READ_BUFFER_BYTES];
};

RegularFile* state_of(void* p) { return static_cast<RegularFile*>(p); }
std::FILE* file_of(void* p) { return state_of(p)->file; }

// The packfile reads through the stdio stream.
int pf_close(void* p) {
    const int result = std::fclose(file_of(p));
    delete state_of(p);
    return result;
}
int pf_getc(void* p) {
    const int c = std::fgetc(file_of(p));
    if (c != EOF) ++state_of(p)->at;
    return c;
}
int pf_ungetc(int c, void* p) {
    const int back = std::ungetc(c, file_of(p));
    if (back != EOF) --state_of(p)->at;
    return back;
}
long pf_fread(void* buffer, long n, void* p) {
    if (n <= 0) return 0;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(n), file_of(p));
    state_of(p)->at += static_cast<long long>(got);
    return static_cast<long>(got);
}
int pf_putc(int, void*) { return EOF; }
long pf_fwrite(const void*, long, void*) { return 0; }
// pack_fseek moves forward from where the stream is.
int pf_fseek(void* p, int offset) {
    const int result = std::fseek(file_of(p), offset, SEEK_CUR);
    if (result == 0) state_of(p)->at += offset;
    return result;
}
int pf_feof(void* p) { return std::feof(file_of(p)); }
int pf_ferror(void* p) { return std::ferror(file_of(p)); }

const PACKFILE_VTABLE file_vtable = {pf_close, pf_getc, pf_ungetc, pf_fread, pf_putc,
                                     pf_fwrite, pf_fseek, pf_feof,  pf_ferror};

}  // namespace

int open_regular_file(const char* path) {
    if (!path || !*path) return -1;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::FILE* fopen_regular(const char* path) {
    const int fd = open_regular_file(path);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

PACKFILE* pack_fopen_regular(const char* path) {
    std::FILE* f = fopen_regular(path);
    if (!f) return nullptr;
    struct stat st;
    auto* regular = new (std::nothrow) RegularFile;
    if (!regular || fstat(fileno(f), &st) != 0 || std::setvbuf(f, regular->buffer, _IOFBF, READ_BUFFER_BYTES) != 0) {
        delete regular;
        std::fclose(f);
        return nullptr;
    }
    regular->file = f;
    regular->size = st.st_size;
    regular->at = 0;
    PACKFILE* pf = pack_fopen_vtable(&file_vtable, regular);
    if (!pf) {
        std::fclose(f);
        delete regular;
    }
    return pf;
}

long long regular_file_bytes_left(PACKFILE* f) {
    if (f->is_normal_packfile || f->vtable != &file_vtable) return -1;
    const auto* file = static_cast<const RegularFile*>(f->userdata);
    return std::max(file->size - file->at, 0LL);
}
