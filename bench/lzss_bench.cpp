// Cost of decoding LZSS data: the editor's strict decoder beside Allegro's own
// lzss_read on the same compressed stream (a datafile body of 2000 sprites of
// 64 x 64, about 8 MB unpacked, as Allegro's compressor packs it).  The strict
// decoder is timed with its three kinds of source: the data in memory, a
// source of pieces (a packfile's pf_fread, as a packed file is read), and a
// source asked for one byte at a time.  Allegro's decoder reads from a packfile
// over the same memory.  Both decode in pieces of 4 KB, as a reader asks.
// Before timing, both decodings must give the same bytes.
#include <allegro.h>
#include <allegro/lzss.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "bench_screen.h"
#include "codec/lzss_decoder.h"
#include "codec/memory_packfile.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int SPRITES = 2000;
constexpr int SIZE = 64;
constexpr long PIECE = 4096;

struct BENCH_DATA {
    Bytes plain;   // what the stream decodes to
    Bytes packed;  // the LZSS stream
};
BENCH_DATA bench_data;

// Sprite pictures laid end to end, patterned as drawn sprites are.
Bytes sprite_data() {
    Bytes b;
    b.reserve(static_cast<size_t>(SPRITES) * SIZE * SIZE);
    for (int i = 0; i < SPRITES; ++i)
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) b.push_back(static_cast<unsigned char>(((x / 8 + y / 8 + i) % 5) * 40 + (x == y)));
    return b;
}

bool pack(const Bytes& data, Bytes& out) {
    MemorySink sink(data.size() + data.size() / 8 + 64);  // room for data that does not pack
    if (!sink.get()) return false;
    LZSS_PACK_DATA* lzss = create_lzss_pack_data();
    if (!lzss) return false;
    const int result = lzss_write(sink.get(), lzss, static_cast<int>(data.size()), const_cast<unsigned char*>(data.data()), 1);
    free_lzss_pack_data(lzss);
    if (result != 0) return false;
    out.assign(sink.data(), sink.data() + sink.size());
    return true;
}

struct Source {
    const Bytes& data;
    size_t pos;
};

int next_byte(void* p) {
    Source& s = *static_cast<Source*>(p);
    return s.pos < s.data.size() ? s.data[s.pos++] : EOF;
}

long next_piece(void* buffer, long n, void* p) {
    Source& s = *static_cast<Source*>(p);
    const long k = std::min<long>(n, static_cast<long>(s.data.size() - s.pos));
    std::copy(s.data.begin() + static_cast<long>(s.pos), s.data.begin() + static_cast<long>(s.pos + k),
              static_cast<unsigned char*>(buffer));
    s.pos += static_cast<size_t>(k);
    return k;
}

// All of it, in pieces, into out; the number of bytes decoded.
long drain(LzssDecoder& decoder, Bytes& out) {
    long total = 0;
    for (long got; (got = decoder.read(out.data() + total, std::min(PIECE, static_cast<long>(out.size()) - total))) > 0;)
        total += got;
    return total;
}

long allegro_drain(Bytes& out) {
    MemoryPackfile in(bench_data.packed.data(), bench_data.packed.size());
    LZSS_UNPACK_DATA* lzss = create_lzss_unpack_data();
    long total = 0;
    for (int got; total < static_cast<long>(out.size()) &&
                  (got = lzss_read(in.get(), lzss, static_cast<int>(std::min(PIECE, static_cast<long>(out.size()) - total)),
                                   out.data() + total)) > 0;)
        total += got;
    free_lzss_unpack_data(lzss);
    return total;
}

enum SourceKind { FROM_MEMORY, IN_PIECES, BYTE_BY_BYTE };
const char* const SOURCE_NAMES[] = {"memory", "pieces", "byte_by_byte"};

long ours_drain(SourceKind kind, Bytes& out) {
    Source source{bench_data.packed, 0};
    if (kind == FROM_MEMORY) {
        LzssDecoder d(bench_data.packed.data(), bench_data.packed.size());
        return drain(d, out);
    }
    if (kind == IN_PIECES) {
        LzssDecoder d(next_piece, &source);
        return drain(d, out);
    }
    LzssDecoder d(next_byte, &source);
    return drain(d, out);
}

void bm_ours(benchmark::State& state, SourceKind kind) {
    Bytes out(bench_data.plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(ours_drain(kind, out));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(out.size()));
}

void bm_allegro(benchmark::State& state) {
    Bytes out(bench_data.plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(allegro_drain(out));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(out.size()));
}

bool same_bytes() {
    for (SourceKind kind : {FROM_MEMORY, IN_PIECES, BYTE_BY_BYTE}) {
        Bytes out(bench_data.plain.size());
        if (ours_drain(kind, out) != static_cast<long>(out.size()) || out != bench_data.plain) return false;
    }
    Bytes out(bench_data.plain.size());
    return allegro_drain(out) == static_cast<long>(out.size()) && out == bench_data.plain;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_screen(argc, argv)) return 2;
    bench_data.plain = sprite_data();
    if (!pack(bench_data.plain, bench_data.packed)) return 2;
    std::printf("%zu bytes packed into %zu\n", bench_data.plain.size(), bench_data.packed.size());
    if (!same_bytes()) {
        std::printf("the decodings DIFFER\n");
        return 1;
    }
    std::printf("both decoders give the same bytes\n");
    std::vector<bench::RatioPair> pairs;
    for (SourceKind kind : {FROM_MEMORY, IN_PIECES, BYTE_BY_BYTE}) {
        const std::string name = std::string("strict/") + SOURCE_NAMES[kind];
        benchmark::RegisterBenchmark(name.c_str(), bm_ours, kind)->Unit(benchmark::kMillisecond);
        pairs.push_back({std::string("LZSS decoding, source ") + SOURCE_NAMES[kind] + ": strict / Allegro's lzss_read",
                         name, "allegro/lzss_read", kind == BYTE_BY_BYTE ? "none set" : "<= 1"});
    }
    benchmark::RegisterBenchmark("allegro/lzss_read", bm_allegro)->Unit(benchmark::kMillisecond);
    const int status = bench::run_benchmarks(argc, argv, pairs);
    bench::stop_screen();
    return status;
}
