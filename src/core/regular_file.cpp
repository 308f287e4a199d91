// Readers open their files through here.  The file is opened without
// blocking (O_NONBLOCK: a pipe with no writer answers at once) and looked at
// before anything is read; a regular file then reads as usual.
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The packfile reads through stdio's buffer.
int pf_close(void* f) { return std::fclose(static_cast<std::FILE*>(f)); }
int pf_getc(void* f) { return std::fgetc(static_cast<std::FILE*>(f)); }
int pf_ungetc(int c, void* f) { return std::ungetc(c, static_cast<std::FILE*>(f)); }
long pf_fread(void* p, long n, void* f) {
    return n <= 0 ? 0 : static_cast<long>(std::fread(p, 1, static_cast<size_t>(n), static_cast<std::FILE*>(f)));
}
int pf_putc(int, void*) { return EOF; }
long pf_fwrite(const void*, long, void*) { return 0; }
// pack_fseek moves forward from where the stream is.
int pf_fseek(void* f, int offset) { return std::fseek(static_cast<std::FILE*>(f), offset, SEEK_CUR); }
int pf_feof(void* f) { return std::feof(static_cast<std::FILE*>(f)); }
int pf_ferror(void* f) { return std::ferror(static_cast<std::FILE*>(f)); }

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
    PACKFILE* pf = pack_fopen_vtable(&file_vtable, f);
    if (!pf) std::fclose(f);
    return pf;
}
