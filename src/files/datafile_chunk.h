// Checked reads from packfiles, and the chunk of a named datafile object as a
// packfile of its own that ends where the chunk ends.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <optional>

#include "files/lzss_decoder.h"

enum class DatafileError;

// Exactly n bytes, or false.
bool read_exact(PACKFILE* f, void* buffer, long n);
// Big-endian numbers.
bool read_u16(PACKFILE* f, int& value);
bool read_u32(PACKFILE* f, uint32_t& value);
// Reads and drops n bytes; false when the stream ends first.
bool skip_bytes(PACKFILE* f, uint64_t n);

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
    // Whether a read came short because the file itself ended (not because
    // the chunk was shorter than its contents, or its packed data corrupt).
    bool file_ended() const { return input_.ended; }
    // Moves the parent past the chunk; false when the file ends first.
    bool close();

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
    static const PACKFILE_VTABLE vtable_;
};
