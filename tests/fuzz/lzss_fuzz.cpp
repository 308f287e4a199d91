// Fuzz target: the strict LZSS decoder against Allegro's own and against a
// slow model of Allegro's that knows which window bytes were ever written
// (lzss_reference.h).  The strict decoder must refuse exactly the streams
// that make Allegro's decoder copy an unwritten window byte, after the same
// bytes; every stream it accepts must decode to exactly what lzss_read gives.
// Read from memory, through a one-byte-at-a-time source and through a source
// of pieces, in pieces whose sizes follow from the input, it gives the same.
#include <allegro.h>
#include <allegro/lzss.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "codec/lzss_decoder.h"
#include "codec/memory_packfile.h"
#include "fuzz_support.h"
#include "lzss_reference.h"

namespace {

constexpr size_t MOST = 1 << 16;  // decoded bytes looked at: 4 KB of input never gives more

std::vector<unsigned char> allegro_decoding(const uint8_t* data, size_t size) {
    MemoryPackfile stream(data, size);
    LZSS_UNPACK_DATA* lzss = create_lzss_unpack_data();
    if (!stream.get() || !lzss) fuzz::fail("no memory for Allegro's decoder");
    std::vector<unsigned char> out(MOST);
    const int got = lzss_read(stream.get(), lzss, static_cast<int>(out.size()), out.data());
    free_lzss_unpack_data(lzss);
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return out;
}

struct Source {
    const uint8_t* data;
    size_t size, pos;
};

int next_byte(void* p) {
    Source& s = *static_cast<Source*>(p);
    return s.pos < s.size ? s.data[s.pos++] : EOF;
}

// Pieces of 1 to 7 bytes, so that items and matches fall across them.
long next_piece(void* buffer, long n, void* p) {
    Source& s = *static_cast<Source*>(p);
    const long k = std::min<long>({n, static_cast<long>(s.size - s.pos), 1 + static_cast<long>(s.pos % 7)});
    std::copy(s.data + s.pos, s.data + s.pos + k, static_cast<unsigned char*>(buffer));
    s.pos += static_cast<size_t>(k);
    return k;
}

// At most MOST decoded bytes, asked for in pieces whose sizes follow from the
// input (all of them at once when `whole`).
std::vector<unsigned char> decoded(LzssDecoder& decoder, const uint8_t* data, size_t size, bool whole) {
    std::vector<unsigned char> out;
    unsigned char buffer[64];
    for (size_t i = 0; out.size() < MOST; ++i) {
        long want = whole ? 64 : 1 + (size ? data[i % size] % 64 : 0);
        want = std::min<long>(want, static_cast<long>(MOST - out.size()));
        const long got = decoder.read(buffer, want);
        out.insert(out.end(), buffer, buffer + got);
        if (got < want) break;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const lzss_reference::Decoding model = lzss_reference::decode(data, size, MOST);

    LzssDecoder from_memory(data, size);
    const std::vector<unsigned char> whole = decoded(from_memory, data, size, true);
    fuzz::require(from_memory.corrupt() == model.copies_unwritten,
                  model.copies_unwritten ? "a copy of an unwritten window byte was let through"
                                         : "a sound stream was refused");
    fuzz::require(whole == model.bytes, "the strict decoder and the model disagree");

    const std::vector<unsigned char> allegro = allegro_decoding(data, size);
    if (!model.copies_unwritten)
        fuzz::require(allegro == whole, "the strict decoder and Allegro's disagree");
    else
        fuzz::require(allegro.size() >= whole.size() && std::equal(whole.begin(), whole.end(), allegro.begin()),
                      "before the refused copy the strict decoder and Allegro's disagree");

    Source bytes{data, size, 0}, pieces{data, size, 0};
    LzssDecoder one_by_one(next_byte, &bytes);
    LzssDecoder in_pieces(next_piece, &pieces);
    fuzz::require(decoded(one_by_one, data, size, false) == whole && one_by_one.corrupt() == from_memory.corrupt(),
                  "decoding a byte at a time, piece by piece, differs");
    fuzz::require(decoded(in_pieces, data, size, false) == whole && in_pieces.corrupt() == from_memory.corrupt(),
                  "decoding from a source of pieces, piece by piece, differs");
    return 0;
}
