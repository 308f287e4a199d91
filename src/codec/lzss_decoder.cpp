// The LZSS format as Allegro writes it: a flag byte announces eight items,
// lowest bit first; a set bit is one literal byte, a clear one a two-byte copy
// of 3 to 18 bytes from the window (12-bit position, 4-bit length - 3).
#include "codec/lzss_decoder.h"

#include <cstdio>

#include "core/regular_file.h"

namespace {
constexpr unsigned FLAG_MARK = 0xFF00;  // counts the eight items of a flag byte
constexpr unsigned FLAG_DONE = 0x100;
}  // namespace

// Allegro clears the window up to where it starts writing; the rest holds
// something only once the decoding has come round to it.
bool LzssDecoder::written(int position) const {
    const int cleared = WINDOW - LONGEST_MATCH;
    return position < cleared || static_cast<size_t>(position - cleared) < produced_;
}

void LzssDecoder::put(unsigned char c) {
    window_[r_] = c;
    r_ = (r_ + 1) & (WINDOW - 1);
    ++produced_;
}

long LzssDecoder::read(unsigned char* out, long n) {
    long got = 0;
    while (got < n && !ended_ && !corrupt_) {
        if (match_left_ > 0) {
            const int from = match_from_ & (WINDOW - 1);
            if (!written(from)) {
                corrupt_ = true;
                break;
            }
            const unsigned char c = window_[from];
            put(c);
            out[got++] = c;
            ++match_from_;
            --match_left_;
            continue;
        }
        if (((flags_ >>= 1) & FLAG_DONE) == 0) {
            const int c = next_(source_);
            if (c == EOF) break;
            flags_ = static_cast<unsigned>(c) | FLAG_MARK;
        }
        if (flags_ & 1) {
            const int c = next_(source_);
            if (c == EOF) break;
            put(static_cast<unsigned char>(c));
            out[got++] = static_cast<unsigned char>(c);
        } else {
            const int low = next_(source_);
            if (low == EOF) break;
            const int high = next_(source_);
            if (high == EOF) break;
            match_from_ = low | ((high & 0xF0) << 4);
            match_left_ = (high & 0x0F) + SHORTEST_MATCH;
        }
    }
    if (got < n && !corrupt_) ended_ = true;
    return got;
}

namespace {

struct Bytes {
    const unsigned char* data;
    size_t size, pos;
};

int next_byte(void* source) {
    Bytes& b = *static_cast<Bytes*>(source);
    return b.pos < b.size ? b.data[b.pos++] : EOF;
}

}  // namespace

bool lzss_decode(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t limit) {
    Bytes source{data, size, 0};
    LzssDecoder decoder(next_byte, &source);
    unsigned char piece[16384];
    for (long got; (got = decoder.read(piece, sizeof piece)) > 0;) {
        if (out.size() + static_cast<size_t>(got) > limit) return false;
        out.insert(out.end(), piece, piece + got);
    }
    return !decoder.corrupt();
}

// ---- files behind the packfile signature ------------------------------------------

namespace {

int no_close(void*) { return 0; }
int no_ungetc(int, void*) { return EOF; }
int no_putc(int, void*) { return EOF; }
long no_fwrite(const void*, long, void*) { return 0; }
int no_fseek(void*, int) { return -1; }
int no_error(void*) { return 0; }

constexpr int SIGNATURE_BYTES = 4;

}  // namespace

const PACKFILE_VTABLE SignedFileReader::vtable_ = {no_close, vt_getc,   no_ungetc, vt_fread, no_putc,
                                                   no_fwrite, no_fseek, vt_feof,   no_error};

SignedFileReader::~SignedFileReader() {
    if (unpacked_) pack_fclose(unpacked_);
    if (raw_) pack_fclose(raw_);
}

bool SignedFileReader::open(const char* path) {
    raw_ = pack_fopen_regular(path);
    if (!raw_) return false;
    const long signature = pack_mgetl(raw_);
    if (signature == F_NOPACK_MAGIC) return true;
    if (signature != F_PACK_MAGIC) return false;
    decoder_.emplace(raw_byte, this);
    unpacked_ = pack_fopen_vtable(&vtable_, this);
    return unpacked_ != nullptr;
}

int SignedFileReader::raw_byte(void* self) { return pack_getc(static_cast<SignedFileReader*>(self)->raw_); }

long SignedFileReader::vt_fread(void* p, long n, void* self) {
    auto* file = static_cast<SignedFileReader*>(self);
    const long got = file->decoder_->read(static_cast<unsigned char*>(p), n);
    if (got < n) file->ended_ = true;
    return got;
}

int SignedFileReader::vt_getc(void* self) {
    unsigned char c;
    return vt_fread(&c, 1, self) == 1 ? c : EOF;
}

int SignedFileReader::vt_feof(void* self) { return static_cast<SignedFileReader*>(self)->ended_; }
