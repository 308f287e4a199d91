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

// The first block holds every file the editor writes of a single sprite.
constexpr size_t FIRST_BLOCK = 65536;

Target& target(void* user) { return *static_cast<Target*>(user); }

// Room for `more` bytes, doubling the block; false when memory runs out.
bool reserve(Target& t, size_t more) {
    if (more <= t.capacity - t.size) return true;
    size_t wanted = t.capacity ? t.capacity : std::min(FIRST_BLOCK, t.limit);
    while (wanted - t.size < more) wanted = wanted > t.limit / 2 ? t.limit : wanted * 2;
    auto* bigger = static_cast<unsigned char*>(new_memory(wanted));
    if (!bigger) {
        t.out_of_memory = true;
        return false;
    }
    if (t.size) std::memcpy(bigger, t.data, t.size);
    std::free(t.data);
    t.data = bigger;
    t.capacity = wanted;
    return true;
}

long sink_fwrite(const void* p, long n, void* user) {
    Target& t = target(user);
    if (n <= 0 || t.overflowed) return 0;
    const size_t fits = std::min(static_cast<size_t>(n), t.limit - t.size);
    if (fits < static_cast<size_t>(n) || !reserve(t, fits)) {
        t.overflowed = true;
        return 0;
    }
    std::memcpy(t.data + t.size, p, fits);
    t.size += fits;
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

MemorySink::MemorySink(size_t limit)
    : target_{nullptr, 0, limit, 0, false, false}, file_(pack_fopen_vtable(&sink_vtable, &target_)) {}

MemorySink::~MemorySink() {
    file_.reset();
    std::free(target_.data);
}
