// A packfile over bytes in memory, for testing the format code without files.
#pragma once

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace memory_stream {

using Bytes = std::vector<unsigned char>;

struct Buffer {
    Bytes data;
    size_t pos = 0;
};

inline int ms_close(void*) { return 0; }
inline long ms_fread(void* p, long n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const long got = static_cast<long>(std::min<size_t>(n, b->data.size() - b->pos));
    if (got > 0) std::memcpy(p, b->data.data() + b->pos, got);
    b->pos += got;
    return got;
}
inline int ms_getc(void* u) {
    unsigned char c;
    return ms_fread(&c, 1, u) == 1 ? c : EOF;
}
inline int ms_ungetc(int c, void* u) {
    auto* b = static_cast<Buffer*>(u);
    if (b->pos == 0) return EOF;
    b->data[--b->pos] = static_cast<unsigned char>(c);
    return c;
}
inline long ms_fwrite(const void* p, long n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const auto* c = static_cast<const unsigned char*>(p);
    b->data.insert(b->data.end(), c, c + n);
    b->pos = b->data.size();
    return n;
}
inline int ms_putc(int c, void* u) {
    unsigned char byte = static_cast<unsigned char>(c);
    ms_fwrite(&byte, 1, u);
    return c;
}
inline int ms_fseek(void* u, int offset) {
    auto* b = static_cast<Buffer*>(u);
    if (offset < 0 || b->pos + offset > b->data.size()) return -1;
    b->pos += offset;
    return 0;
}
inline int ms_feof(void* u) {
    auto* b = static_cast<Buffer*>(u);
    return b->pos >= b->data.size();
}
inline int ms_ferror(void*) { return 0; }

inline const PACKFILE_VTABLE* vtable() {
    static const PACKFILE_VTABLE vt = {ms_close, ms_getc,  ms_ungetc, ms_fread, ms_putc,
                                       ms_fwrite, ms_fseek, ms_feof,  ms_ferror};
    return &vt;
}

struct Closer {
    void operator()(PACKFILE* f) const { pack_fclose(f); }
};
using PackPtr = std::unique_ptr<PACKFILE, Closer>;

// A stream reading the bytes (or, empty, collecting what is written).
class Stream {
public:
    explicit Stream(Bytes bytes = {}) : buffer_(new Buffer{std::move(bytes), 0}) {
        file_.reset(pack_fopen_vtable(vtable(), buffer_.get()));
    }
    PACKFILE* get() const { return file_.get(); }
    const Bytes& bytes() const { return buffer_->data; }
    size_t position() const { return buffer_->pos; }

private:
    std::unique_ptr<Buffer> buffer_;
    PackPtr file_;
};

inline Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace memory_stream
