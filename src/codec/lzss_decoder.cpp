// The LZSS format as Allegro writes it: a flag byte announces eight items,
// lowest bit first; a set bit is one literal byte, a clear one a two-byte copy
// of 3 to 18 bytes from the window (12-bit position, 4-bit length - 3).
#include "codec/lzss_decoder.h"

#include <algorithm>
#include <cstdio>

#include "core/regular_file.h"

namespace {
constexpr unsigned FLAG_MARK = 0xFF00;  // counts the eight items of a flag byte
constexpr unsigned FLAG_DONE = 0x100;
constexpr int POSITION_MASK = LzssDecoder::WINDOW - 1;
// Allegro clears the window up to where it starts writing; the rest holds
// something only once the decoding has come round to it, which it has after
// the first LONGEST_MATCH bytes.
constexpr int CLEARED = LzssDecoder::WINDOW - LzssDecoder::LONGEST_MATCH;
}  // namespace

// More compressed bytes: one from a NextByte source, which is asked for no
// byte before it is needed, a piece from a ReadBytes source.  False at the end.
bool LzssDecoder::refill() {
    long got = 0;
    if (fill_) {
        got = std::clamp(fill_(input_, INPUT_PIECE, source_), 0L, static_cast<long>(INPUT_PIECE));
    } else if (next_) {
        const int c = next_(source_);
        if (c != EOF) input_[got++] = static_cast<unsigned char>(c);
    }
    in_ = input_;
    in_end_ = input_ + got;
    return got > 0;
}

// A copy made while the window may still hold bytes nothing wrote (the first
// LONGEST_MATCH decoded bytes): every byte is checked, and the first unwritten
// one makes the stream corrupt.
long LzssDecoder::checked_copy(unsigned char* out, long n) {
    long got = 0;
    while (got < n && match_left_ > 0) {
        const int from = match_from_ & POSITION_MASK;
        if (from >= CLEARED && static_cast<size_t>(from - CLEARED) >= produced_) {
            corrupt_ = true;
            break;
        }
        const unsigned char c = window_[from];
        window_[r_] = c;
        r_ = (r_ + 1) & POSITION_MASK;
        ++produced_;
        out[got++] = c;
        ++match_from_;
        --match_left_;
    }
    return got;
}

// The state lives in locals while decoding: `out` may point anywhere, and
// with the state in members every byte written through it would make the
// compiler store and reload them all.
long LzssDecoder::read(unsigned char* out, long n) {
    unsigned char* const window = window_;
    int r = r_, from = match_from_, left = match_left_;
    unsigned flags = flags_;
    size_t produced = produced_;
    const unsigned char *in = in_, *end = in_end_;
    auto store = [&] {
        r_ = r, match_from_ = from, match_left_ = left, flags_ = flags, produced_ = produced, in_ = in, in_end_ = end;
    };
    auto load = [&] {
        r = r_, from = match_from_, left = match_left_, flags = flags_, produced = produced_, in = in_, end = in_end_;
    };
    auto next = [&]() -> int {
        if (in == end) {
            if (!refill()) return EOF;
            in = in_;
            end = in_end_;
        }
        return *in++;
    };

    long got = 0;
    while (got < n && !ended_ && !corrupt_) {
        if (left > 0) {
            if (produced < static_cast<size_t>(LONGEST_MATCH)) {
                store();
                got += checked_copy(out + got, n - got);
                load();
                continue;
            }
            // Every window byte has been written: the copy needs no check.
            // It runs byte by byte, as a match may copy what it writes.
            const int k = static_cast<int>(std::min<long>(left, n - got));
            for (int i = 0; i < k; ++i) {
                const unsigned char c = window[(from + i) & POSITION_MASK];
                window[r] = c;
                r = (r + 1) & POSITION_MASK;
                out[got + i] = c;
            }
            from += k;
            left -= k;
            got += k;
            produced += static_cast<size_t>(k);
            continue;
        }
        if (((flags >>= 1) & FLAG_DONE) == 0) {
            const int c = next();
            if (c == EOF) break;
            flags = static_cast<unsigned>(c) | FLAG_MARK;
        }
        if (flags & 1) {
            const int c = next();
            if (c == EOF) break;
            window[r] = static_cast<unsigned char>(c);
            r = (r + 1) & POSITION_MASK;
            ++produced;
            out[got++] = static_cast<unsigned char>(c);
        } else {
            const int low = next();
            if (low == EOF) break;
            const int high = next();
            if (high == EOF) break;
            from = low | ((high & 0xF0) << 4);
            left = (high & 0x0F) + SHORTEST_MATCH;
        }
    }
    store();
    if (got < n && !corrupt_) ended_ = true;
    return got;
}

bool lzss_decode(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t limit) {
    LzssDecoder decoder(data, size);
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
    decoder_.emplace(raw_bytes, this);
    unpacked_ = pack_fopen_vtable(&vtable_, this);
    return unpacked_ != nullptr;
}

// The rest of the file is the packed data alone, so it is read in pieces.
long SignedFileReader::raw_bytes(void* buffer, long n, void* self) {
    return pack_fread(buffer, n, static_cast<SignedFileReader*>(self)->raw_);
}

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
