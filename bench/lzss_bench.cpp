// Cost of decoding LZSS data: the editor's strict decoder beside Allegro's own
// lzss_read on the same compressed stream, for two kinds of sprite data, each
// about 8 MB unpacked and packed as Allegro's compressor packs it:
//   patterned  2000 sprites of 64 x 64 in flat stripes, which pack about 8 : 1
//   drawn      sprites as a game's artist draws them (bench/game_files.h:
//              shaded bodies, outlines, dithering, 16 x 16 to 128 x 128),
//              which pack about 4 : 1, as the sprites of real datafiles do.
// The strict decoder is timed with its three kinds of source: the data in
// memory, a source of pieces (a packfile's pf_fread, as a packed file is
// read), and a source asked for one byte at a time.  Allegro's decoder reads
// from a packfile over the same memory.  Both decode in pieces of 4 KB, as a
// reader asks.  Before timing, both decodings must give the same bytes.
#include <allegro.h>
#include <allegro/lzss.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "bench_screen.h"
#include "codec/lzss_decoder.h"
#include "codec/memory_packfile.h"
#include "game_files.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int SPRITES = 2000;
constexpr int SIZE = 64;
constexpr long PIECE = 4096;
constexpr size_t DRAWN_BYTES = size_t(SPRITES) * SIZE * SIZE;  // as much as the patterned data

struct BenchData {
    const char* label;
    Bytes plain;   // what the stream decodes to
    Bytes packed;  // the LZSS stream
};
BenchData data_sets[] = {{"patterned", {}, {}}, {"drawn", {}, {}}};

// Sprite pictures laid end to end, in flat stripes.
Bytes patterned_sprites() {
    Bytes b;
    b.reserve(DRAWN_BYTES);
    for (int i = 0; i < SPRITES; ++i)
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) b.push_back(static_cast<unsigned char>(((x / 8 + y / 8 + i) % 5) * 40 + (x == y)));
    return b;
}

// The n-th game sprite (bench/game_files.h) shaded as an artist shades one:
// its body lit from the top left in 16 steps of its colour ramp, the steps
// mixed by an ordered dither, the outline and the details kept.
BITMAP* shaded_sprite(int n) {
    static const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    BITMAP* b = bench::draw_game_sprite(n);
    if (!b) return nullptr;
    const double cx = b->w / 2.0, cy = b->h / 2.0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            unsigned char& p = b->line[y][x];
            if (p == 0 || p % 16 < 4 || p == 15) continue;  // background, outline, details
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            const double light = 1.0 - 0.6 * std::sqrt((dx + 0.4) * (dx + 0.4) + (dy + 0.4) * (dy + 0.4));
            const int level = static_cast<int>(light * 16 * 16) + 3 * BAYER[y % 4][x % 4] - 20;
            p = static_cast<unsigned char>((p & 0xF0) + std::clamp(level / 16, 4, 15));
        }
    return b;
}

// Shaded sprites laid end to end, one after another until there are as many
// bytes as the patterned data holds.
Bytes drawn_sprites() {
    Bytes b;
    b.reserve(DRAWN_BYTES + 128 * 128);
    for (int n = 0; b.size() < DRAWN_BYTES; ++n) {
        BITMAP* sprite = shaded_sprite(n);
        if (!sprite) return Bytes();
        for (int y = 0; y < sprite->h; ++y) b.insert(b.end(), sprite->line[y], sprite->line[y] + sprite->w);
        destroy_bitmap(sprite);
    }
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

long allegro_drain(const BenchData& data, Bytes& out) {
    MemoryPackfile in(data.packed.data(), data.packed.size());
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

long ours_drain(const BenchData& data, SourceKind kind, Bytes& out) {
    Source source{data.packed, 0};
    if (kind == FROM_MEMORY) {
        LzssDecoder d(data.packed.data(), data.packed.size());
        return drain(d, out);
    }
    if (kind == IN_PIECES) {
        LzssDecoder d(next_piece, &source);
        return drain(d, out);
    }
    LzssDecoder d(next_byte, &source);
    return drain(d, out);
}

void bm_ours(benchmark::State& state, const BenchData* data, SourceKind kind) {
    Bytes out(data->plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(ours_drain(*data, kind, out));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(out.size()));
}

void bm_allegro(benchmark::State& state, const BenchData* data) {
    Bytes out(data->plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(allegro_drain(*data, out));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(out.size()));
}

bool same_bytes(const BenchData& data) {
    for (SourceKind kind : {FROM_MEMORY, IN_PIECES, BYTE_BY_BYTE}) {
        Bytes out(data.plain.size());
        if (ours_drain(data, kind, out) != static_cast<long>(out.size()) || out != data.plain) return false;
    }
    Bytes out(data.plain.size());
    return allegro_drain(data, out) == static_cast<long>(out.size()) && out == data.plain;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::start_screen(argc, argv)) return 2;
    data_sets[0].plain = patterned_sprites();
    data_sets[1].plain = drawn_sprites();
    std::vector<bench::RatioPair> pairs;
    for (BenchData& data : data_sets) {
        if (data.plain.empty() || !pack(data.plain, data.packed)) return 2;
        std::printf("%-9s %zu bytes packed into %zu (%.1f : 1)\n", data.label, data.plain.size(), data.packed.size(),
                    static_cast<double>(data.plain.size()) / static_cast<double>(data.packed.size()));
        if (!same_bytes(data)) {
            std::printf("the decodings DIFFER\n");
            return 1;
        }
        const std::string theirs = std::string("allegro/lzss_read/") + data.label;
        for (SourceKind kind : {FROM_MEMORY, IN_PIECES, BYTE_BY_BYTE}) {
            const std::string name = std::string("strict/") + SOURCE_NAMES[kind] + "/" + data.label;
            benchmark::RegisterBenchmark(name.c_str(), bm_ours, &data, kind)->Unit(benchmark::kMillisecond);
            pairs.push_back({std::string("LZSS decoding, ") + data.label + " sprites, source " + SOURCE_NAMES[kind] +
                                 ": strict / Allegro's lzss_read",
                             name, theirs, kind == BYTE_BY_BYTE ? "none set" : "<= 1"});
        }
        benchmark::RegisterBenchmark(theirs.c_str(), bm_allegro, &data)->Unit(benchmark::kMillisecond);
    }
    std::printf("both decoders give the same bytes\n");
    const int status = bench::run_benchmarks(argc, argv, pairs);
    bench::stop_screen();
    return status;
}
