// Bounded reading of datafile chunks.
#include "codec/datafile_chunk.h"

#include <algorithm>
#include <climits>

#include "codec/datafile_reader.h"
#include "core/regular_file.h"

namespace {

constexpr long SKIP_PIECE = 4096;

using Input = DatafileChunk::Input;

long input_fread(void* buffer, long n, void* p) {
    auto* in = static_cast<Input*>(p);
    const long wanted = std::min(n, in->left);
    if (wanted <= 0) return 0;
    const long got = pack_fread(buffer, wanted, in->parent);
    in->left -= got;
    if (got < wanted) {
        in->ended = true;
        in->left = 0;
    }
    return std::max(got, 0L);
}

// What a read-only stream answers to everything else.
int no_close(void*) { return 0; }
int no_ungetc(int, void*) { return EOF; }
int no_putc(int, void*) { return EOF; }
long no_fwrite(const void*, long, void*) { return 0; }
int no_fseek(void*, int) { return -1; }
int no_error(void*) { return 0; }

}  // namespace

bool read_exact(PACKFILE* f, void* buffer, long n) {
    return n <= 0 || pack_fread(buffer, n, f) == n;
}

bool read_u16(PACKFILE* f, int& value) {
    unsigned char b[2];
    if (!read_exact(f, b, 2)) return false;
    value = (b[0] << 8) | b[1];
    return true;
}

bool read_u32(PACKFILE* f, uint32_t& value) {
    unsigned char b[4];
    if (!read_exact(f, b, 4)) return false;
    value = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    return true;
}

long long stream_bytes_left(PACKFILE* f) {
    if (f->is_normal_packfile) {
        if (f->normal.flags & (PACKFILE_FLAG_PACK | PACKFILE_FLAG_WRITE)) return -1;
        return static_cast<long long>(f->normal.todo) + f->normal.buf_size;
    }
    if (f->vtable == DatafileChunk::vtable()) return static_cast<const DatafileChunk*>(f->userdata)->sure_left();
    return regular_file_bytes_left(f);
}

bool skip_bytes(PACKFILE* f, uint64_t n) {
    char scratch[SKIP_PIECE];
    while (n > 0) {
        const long piece = static_cast<long>(std::min<uint64_t>(n, SKIP_PIECE));
        if (pack_fread(scratch, piece, f) != piece) return false;
        n -= piece;
    }
    return true;
}

const PACKFILE_VTABLE DatafileChunk::vtable_ = {no_close, vt_getc,   no_ungetc, vt_fread, no_putc,
                                                no_fwrite, no_fseek, vt_feof,   no_error};

DatafileChunk::~DatafileChunk() {
    if (stream_) pack_fclose(stream_);
}

DatafileError DatafileChunk::open() {
    uint32_t stored_word, unpacked_word;
    if (!read_u32(parent_, stored_word) || !read_u32(parent_, unpacked_word)) {
        input_.ended = true;
        return DatafileError::read_error;
    }
    const auto stored = static_cast<int32_t>(stored_word);
    const auto unpacked = static_cast<int32_t>(unpacked_word);
    if (unpacked >= 0) {
        input_ = {parent_, unpacked, false};
        unpacked_left_ = unpacked;
        const long long parent_left = stream_bytes_left(parent_);
        sure_ = parent_left >= 0 && unpacked <= parent_left;
    } else {
        if (stored < 0) return DatafileError::not_datafile;
        input_ = {parent_, stored, false};
        unpacked_left_ = -static_cast<long>(unpacked);
        // Read ahead in pieces: input_fread never goes past the chunk.
        lzss_.emplace(input_fread, &input_);
    }
    stream_ = pack_fopen_vtable(&vtable_, this);
    return stream_ ? DatafileError::none : DatafileError::no_memory;
}

bool DatafileChunk::close() {
    if (closed_) return true;
    closed_ = true;
    char scratch[SKIP_PIECE];
    while (input_.left > 0) {
        if (input_fread(scratch, SKIP_PIECE, &input_) <= 0) break;
    }
    return !input_.ended;
}

long DatafileChunk::read(void* buffer, long n) {
    n = std::min({n, unpacked_left_, static_cast<long>(INT_MAX)});
    if (n <= 0) return 0;
    const long got = lzss_ ? lzss_->read(static_cast<unsigned char*>(buffer), n) : input_fread(buffer, n, &input_);
    unpacked_left_ -= got;
    return got;
}

int DatafileChunk::vt_getc(void* self) {
    unsigned char c;
    return static_cast<DatafileChunk*>(self)->read(&c, 1) == 1 ? c : EOF;
}

long DatafileChunk::vt_fread(void* p, long n, void* self) {
    return static_cast<DatafileChunk*>(self)->read(p, n);
}

int DatafileChunk::vt_feof(void* self) { return static_cast<DatafileChunk*>(self)->unpacked_left_ <= 0; }
