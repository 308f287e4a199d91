// Allegro's LZSS stream format (packed files and packed datafile chunks),
// decoded without trusting the stream.
//
// Allegro's own decoder, lzss_read, starts with a 4096-byte window of which
// only the first 4078 bytes are cleared; a corrupt stream that copies from
// the last 18 before anything was written there gets whatever the heap held,
// different on every run.  So the same damaged file reads one way when it is
// checked and another when it is loaded.  This decoder gives exactly the bytes
// lzss_read gives for every stream that never copies from those unwritten
// bytes, and calls a stream that does corrupt.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class LzssDecoder {
public:
    // The next compressed byte of `source`, or EOF at the end of the data.
    // Read one at a time: the decoder takes no byte before it needs it.
    using NextByte = int (*)(void* source);
    LzssDecoder(NextByte next, void* source) : next_(next), source_(source) {}
    // Up to n compressed bytes of `source` into buffer; fewer (0) at the end
    // of the data.  The signature of a packfile's pf_fread.  Read ahead in
    // pieces, so the source must hold nothing after the compressed data that
    // anyone else would read.
    using ReadBytes = long (*)(void* buffer, long n, void* source);
    LzssDecoder(ReadBytes read, void* source) : fill_(read), source_(source) {}
    // Compressed data already in memory (it must outlive the decoder).
    LzssDecoder(const unsigned char* data, size_t size) : in_(data), in_end_(data + size) {}

    // Up to n bytes of the decoded data; fewer when the compressed data ends
    // or turns out to be corrupt.
    long read(unsigned char* out, long n);
    bool corrupt() const { return corrupt_; }
    // Whether the decoder needed another compressed byte and its source had
    // none left (what it read ahead but has not needed yet does not count).
    bool ran_dry() const { return ended_; }

    static constexpr int WINDOW = 4096;
    static constexpr int LONGEST_MATCH = 18;
    static constexpr int SHORTEST_MATCH = 3;

private:
    static constexpr int INPUT_PIECE = 4096;

    bool refill();
    long checked_copy(unsigned char* out, long n);

    NextByte next_ = nullptr;
    ReadBytes fill_ = nullptr;
    void* source_ = nullptr;
    const unsigned char* in_ = nullptr;  // compressed bytes not decoded yet
    const unsigned char* in_end_ = nullptr;
    unsigned char window_[WINDOW] = {};
    int r_ = WINDOW - LONGEST_MATCH;  // where the next byte goes, as Allegro starts
    unsigned flags_ = 0;              // the current flag byte, marked in its high byte
    int match_from_ = 0, match_left_ = 0;
    size_t produced_ = 0;
    bool ended_ = false, corrupt_ = false;
    unsigned char input_[INPUT_PIECE];  // pieces read from a NextByte or ReadBytes source
};

// The whole of `size` compressed bytes, decoded into out; false when the data
// is corrupt or decodes to more than `limit` bytes.
bool lzss_decode(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t limit);

// A file that begins with Allegro's packfile signature, opened as pack_fopen
// opens it in mode "rp" ("slh." plain, "slh!" packed, anything else refused),
// but with a packed file decoded by LzssDecoder.
class SignedFileReader {
public:
    SignedFileReader() = default;
    SignedFileReader(const SignedFileReader&) = delete;
    SignedFileReader& operator=(const SignedFileReader&) = delete;
    ~SignedFileReader();

    // False when the file cannot be opened or has no signature.
    bool open(const char* path);
    // What follows the signature, decoded; null before a successful open.
    PACKFILE* stream() const { return unpacked_ ? unpacked_ : raw_; }
    // Whether the file is packed as a whole ("slh!"), after a successful open.
    bool packed() const { return decoder_.has_value(); }
    // Whether the packed data turned out to be corrupt.
    bool corrupt() const { return decoder_ && decoder_->corrupt(); }

private:
    static long raw_bytes(void* buffer, long n, void* self);
    static long vt_fread(void* p, long n, void* self);
    static int vt_getc(void* self);
    static int vt_feof(void* self);

    PACKFILE* raw_ = nullptr;
    PACKFILE* unpacked_ = nullptr;
    std::optional<LzssDecoder> decoder_;
    bool ended_ = false;
    static const PACKFILE_VTABLE vtable_;
};
