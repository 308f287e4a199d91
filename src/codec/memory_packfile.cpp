// The callbacks of a packfile that reads from memory and refuses to write.
#include "codec/memory_packfile.h"

#include "core/alloc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Source = MemoryPackfile::Source;

Source& source(void* user) { return *static_cast<Source*>(user); }

int mem_close(void*) { return 0; }

long mem_fread(void* p, long n, void* user) {
    Source& s = source(user);
    if (n <= 0) return 0;
    const size_t got = std::min(static_cast<size_t>(n), s.size - s.pos);
    if (got) std::memcpy(p, s.data + s.pos, got);
    s.pos += got;
    return static_cast<long>(got);
}

int mem_getc(void* user) {
    Source& s = source(user);
    return s.pos < s.size ? s.data[s.pos++] : EOF;
}

// Only the byte just read can be put back: the data itself is never changed.
int mem_ungetc(int c, void* user) {
    Source& s = source(user);
    if (s.pos == 0 || s.data[s.pos - 1] != static_cast<unsigned char>(c)) return EOF;
    --s.pos;
    return c;
}

int mem_putc(int, void*) { return EOF; }
long mem_fwrite(const void*, long, void*) { return 0; }

int mem_fseek(void* user, int offset) {
    Source& s = source(user);
    if (offset < 0 || static_cast<size_t>(offset) > s.size - s.pos) return -1;
    s.pos += static_cast<size_t>(offset);
    return 0;
}

int mem_feof(void* user) {
    Source& s = source(user);
    return s.pos >= s.size;
}

int mem_ferror(void*) { return 0; }

const PACKFILE_VTABLE memory_vtable = {mem_close, mem_getc,   mem_ungetc, mem_fread, mem_putc,
                                       mem_fwrite, mem_fseek, mem_feof,   mem_ferror};

// ---- writing ----------------------------------------------------------------

using Target = MemorySink::Target;

Target& target(void* user) { return *static_cast<Target*>(user); }

long sink_fwrite(const void* p, long n, void* user) {
    Target& t = target(user);
    if (n <= 0) return 0;
    const size_t fits = std::min(static_cast<size_t>(n), t.capacity - t.size);
    if (fits) std::memcpy(t.data + t.size, p, fits);
    t.size += fits;
    if (fits < static_cast<size_t>(n)) t.overflowed = true;
    return static_cast<long>(fits);
}

int sink_putc(int c, void* user) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return sink_fwrite(&byte, 1, user) == 1 ? byte : EOF;
}

int sink_getc(void*) { return EOF; }
int sink_ungetc(int, void*) { return EOF; }
long sink_fread(void*, long, void*) { return 0; }
int sink_fseek(void*, int) { return -1; }
int sink_feof(void*) { return 1; }
int sink_ferror(void* user) { return target(user).overflowed; }

const PACKFILE_VTABLE sink_vtable = {mem_close, sink_getc,  sink_ungetc, sink_fread, sink_putc,
                                     sink_fwrite, sink_fseek, sink_feof,  sink_ferror};

}  // namespace

MemoryPackfile::MemoryPackfile(const unsigned char* data, size_t size)
    : source_{data, data ? size : 0, 0},
      file_(pack_fopen_vtable(&memory_vtable, &source_)) {}

MemorySink::MemorySink(size_t capacity)
    : target_{static_cast<unsigned char*>(new_memory(capacity ? capacity : 1)), capacity, 0, false} {
    if (target_.data) file_.reset(pack_fopen_vtable(&sink_vtable, &target_));
}

MemorySink::~MemorySink() {
    file_.reset();
    std::free(target_.data);
}
