// Checked reads from packfiles, and the chunk of a named datafile object as a
// packfile of its own that ends where the chunk ends.
#pragma once

#include <allegro.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "codec/lzss_decoder.h"

enum class DatafileError;

// Exactly n bytes, or false.
bool read_exact(PACKFILE* f, void* buffer, long n);
// Big-endian numbers.
bool read_u16(PACKFILE* f, int& value);
bool read_u32(PACKFILE* f, uint32_t& value);
// Reads and drops n bytes; false when the stream ends first.
bool skip_bytes(PACKFILE* f, uint64_t n);

// Bytes the stream holds for certain from where it is: a plain file's bytes
// not yet read, a plain chunk's when the file around it holds them; -1 when
// the stream cannot tell (packed data, streams of other kinds).
long long stream_bytes_left(PACKFILE* f);

// Appends n bytes of the stream to out.  A size read from a file is trusted
// only when the stream is known to hold that many bytes: then the buffer is
// made once, at its size.  Otherwise it grows only as fast as data really
// arrives (the first piece is 64 KB, each further one as large as what came
// before), so a lying size in a short file costs at most twice what the file
// holds.  False, with out as it was, when the stream ends first.  May throw
// std::bad_alloc.
template <class Buffer>
bool read_growing(PACKFILE* f, uint64_t n, Buffer& out);

constexpr size_t GROWING_FIRST_PIECE = 64 * 1024;

template <class Buffer>
bool read_growing(PACKFILE* f, uint64_t n, Buffer& out) {
    const size_t start = out.size();
    const long long sure = stream_bytes_left(f);
    uint64_t piece = sure >= 0 && n <= static_cast<uint64_t>(sure) ? n : GROWING_FIRST_PIECE;
    while (n > 0) {
        const size_t take = static_cast<size_t>(std::min(n, piece));
        const size_t old = out.size();
        out.resize(old + take);
        if (!read_exact(f, &out[old], static_cast<long>(take))) {
            out.resize(start);
            return false;
        }
        n -= take;
        piece = out.size() - start;
    }
    return true;
}

// One chunk: "stored size, unpacked size, data".  A negative unpacked size marks
// LZSS-compressed data of the stored size.
class DatafileChunk {
public:
    explicit DatafileChunk(PACKFILE* parent) : parent_(parent) {}
    ~DatafileChunk();
    DatafileChunk(const DatafileChunk&) = delete;
    DatafileChunk& operator=(const DatafileChunk&) = delete;

    // Reads the two size words and makes the stream.
    DatafileError open();
    // The chunk's data, unpacked; reads stop at its end.
    PACKFILE* stream() const { return stream_; }
    // Unpacked bytes not read yet.
    long left() const { return unpacked_left_; }
    // Whether the chunk's data is LZSS-compressed (after open()).
    bool packed() const { return lzss_.has_value(); }
    // Whether a read came short because the file itself ended (not because
    // the chunk was shorter than its contents, or its packed data corrupt).
    // A packed chunk's decoder reads its input ahead, so the file may be
    // found to end before the decoder needs the bytes that are missing: the
    // end counts only once the decoder has used up what came before it.
    bool file_ended() const { return input_.ended && (!lzss_ || lzss_->ran_dry()); }
    // Moves the parent past the chunk; false when the file ends first.
    bool close();
    // Unpacked bytes the chunk holds for certain: left() for a plain chunk
    // whose parent holds all of it, else -1.
    long long sure_left() const { return sure_ ? unpacked_left_ : -1; }
    static const PACKFILE_VTABLE* vtable() { return &vtable_; }

    // The chunk's bytes in the parent (compressed ones for a packed chunk).
    struct Input {
        PACKFILE* parent;
        long left;
        bool ended;
    };

private:
    long read(void* buffer, long n);
    static int vt_getc(void* self);
    static long vt_fread(void* p, long n, void* self);
    static int vt_feof(void* self);

    PACKFILE* parent_;
    Input input_{nullptr, 0, false};
    long unpacked_left_ = 0;
    std::optional<LzssDecoder> lzss_;  // a packed chunk's decoder, reading input_
    PACKFILE* stream_ = nullptr;
    bool closed_ = false;
    bool sure_ = false;
    static const PACKFILE_VTABLE vtable_;
};
