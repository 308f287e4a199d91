// Fuzz target: the strict LZSS decoder against Allegro's own.  Every stream the
// strict decoder accepts must decode to exactly what lzss_read gives (had the
// strict decoder let through a copy from the part of the window Allegro never
// clears, Allegro would give heap garbage there and the two would differ); and
// decoding piece by piece, in pieces whose sizes follow from the input, must
// give the same bytes as decoding in one go.
#include <allegro.h>
#include <allegro/lzss.h>

#include <cstdio>
#include <vector>

#include "codec/lzss_decoder.h"
#include "codec/memory_packfile.h"
#include "fuzz_support.h"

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> whole;
    if (!lzss_decode(data, size, whole, MOST)) return 0;  // corrupt, or more than is looked at
    fuzz::require(whole == allegro_decoding(data, size), "the strict decoder and Allegro's disagree");

    Source source{data, size, 0};
    LzssDecoder decoder(next_byte, &source);
    std::vector<unsigned char> pieces;
    unsigned char buffer[64];
    for (size_t i = 0;; ++i) {
        const long want = 1 + (size ? data[i % size] % 64 : 0);
        const long got = decoder.read(buffer, want);
        pieces.insert(pieces.end(), buffer, buffer + got);
        if (got < want) break;
    }
    fuzz::require(!decoder.corrupt() && pieces == whole, "decoding piece by piece differs");
    return 0;
}
