// Fuzz target: PNG files through the import paths, read_png and the editor's
// read_png_stretched, and then the matching of a true-colour picture to the
// palette.  Nearly every mutation
// breaks a CRC, which the reader refuses at once; so each input is read a
// second time with its CRCs mended, which takes the fuzzer into the chunks'
// contents, the compressed data and the transforms.
//
// Whatever the file, a refused read leaves no picture; an accepted one is of
// a size within the import's limits and held no more memory than its picture
// and libpng's cap; a palette image written back by the editor's writer reads
// back to the same indices and palette; a true-colour one matches to the
// palette pixel for pixel as the nearest-colour rule says; and a read whose
// allocation fails part-way says so and leaves nothing.  Read row by row into
// a smaller size, the file gives what stretching the whole picture gives, and
// is refused for the same reason when the whole read refuses it.
#include <cstring>
#include <vector>

#include "codec/memory_packfile.h"
#include "codec/pcx_check.h"
#include "codec/png_codec.h"
#include "core/alloc.h"
#include "fuzz_support.h"
#include "model/nearest_color.h"
#include "support/png_samples.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Round trips and per-pixel checks on images up to this size; larger ones
// are only read, so that each input stays quick.
constexpr long CHECKED_PIXELS = 1 << 16;

bool holds_nothing(const PngImage& out) {
    return !out.indexed && !out.rgba.pixels && out.width == 0 && out.height == 0;
}

void check_written_back(const PngImage& image) {
    const int w = image.width, h = image.height;
    MemorySink sink(png_size_limit(w, h));
    fuzz::require(sink.get() && write_png(sink.get(), image.indexed.get(), w, h, image.palette),
                  "a palette PNG read cannot be written back");
    PngImage back;
    fuzz::require(read_png(sink.data(), sink.size(), back) == PngRead::ok, "the editor's own PNG is refused");
    fuzz::require(back.indexed && back.width == w && back.height == h, "a PNG written back comes in another shape");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fuzz::require(back.indexed->line[y][x] == image.indexed->line[y][x], "an index changed on the way back");
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB &a = back.palette[i], &b = image.palette[i];
        fuzz::require(a.r == b.r && a.g == b.g && a.b == b.b, "a palette colour changed on the way back");
        fuzz::require(back.alpha[i] == (i == 0 ? 0 : 255), "the export's transparency is not index 0 alone");
    }
}

void check_matched(const PngImage& image) {
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i)
        palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>((i * 5) % 64),
                         static_cast<unsigned char>((i / 4) % 64), 0};
    for (int first = 0; first <= 1; ++first) {
        BitmapPtr matched(match_rgba_to_palette(image.rgba, palette, first));
        fuzz::require(matched != nullptr, "no memory to match a picture");
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* px = image.rgba.row(y) + 4 * x;
                const int expected =
                    px[3] == 0 ? 0
                               : first + nearest_color(palette + first, PAL_SIZE - first, px[0] >> 2, px[1] >> 2,
                                                       px[2] >> 2);
                fuzz::require(matched->line[y][x] == expected, "a pixel matched against the nearest-colour rule");
            }
    }
}

// The size the stretched read is asked to give, chosen by the file.
PngRead read_shrunk(const Bytes& file, PngImage& out) {
    MemoryPackfile stream(file.data(), file.size());
    const unsigned char a = file.empty() ? 0 : file[file.size() / 3], b = file.empty() ? 0 : file[file.size() / 4];
    return read_png_stretched(
        stream.get(),
        [&](int w, int h, int& tw, int& th) {
            tw = 1 + a % w;
            th = 1 + b % h;
            return true;
        },
        out);
}

// The picture read whole, shrunk by stretch_blit (32-bit pixels for RGBA).
void check_shrunk(const PngImage& whole, const PngImage& shrunk) {
    const int depth = whole.indexed ? 8 : 32;
    BitmapPtr source(create_bitmap_ex(depth, whole.width, whole.height));
    BitmapPtr expected(create_bitmap_ex(depth, shrunk.width, shrunk.height));
    fuzz::require(source && expected, "no memory for the stretched reference");
    const size_t pixel = whole.indexed ? 1 : 4;
    for (int y = 0; y < whole.height; ++y)
        std::memcpy(source->line[y], whole.indexed ? whole.indexed->line[y] : whole.rgba.row(y), whole.width * pixel);
    stretch_blit(source.get(), expected.get(), 0, 0, whole.width, whole.height, 0, 0, shrunk.width, shrunk.height);
    fuzz::require(!shrunk.indexed == !whole.indexed, "the stretched read gives another kind of picture");
    for (int y = 0; y < shrunk.height; ++y) {
        const unsigned char* row = shrunk.indexed ? shrunk.indexed->line[y] : shrunk.rgba.row(y);
        fuzz::require(std::memcmp(row, expected->line[y], shrunk.width * pixel) == 0,
                      "the stretched read differs from the whole picture stretched");
    }
    fuzz::require(std::memcmp(shrunk.palette, whole.palette, sizeof whole.palette) == 0 &&
                      std::memcmp(shrunk.alpha, whole.alpha, sizeof whole.alpha) == 0,
                  "the stretched read gives another palette");
}

void check(const Bytes& file) {
    PngImage out;
    const int before = allocations_made();
    const PngRead result = read_png(file.data(), file.size(), out);
    const int allocations = allocations_made() - before;
    PngImage shrunk;
    const PngRead shrunk_result = read_shrunk(file, shrunk);
    if (result != PngRead::ok) {
        fuzz::require(holds_nothing(out), "a refused PNG left a picture");
        if (shrunk_result != PngRead::ok) fuzz::require(holds_nothing(shrunk), "a refused PNG left a picture");
        fuzz::require(result == PngRead::too_big || shrunk_result == result,
                      "the stretched read judges the file otherwise");
        return;
    }
    fuzz::require(shrunk_result == PngRead::ok, "the stretched read refuses what the whole read takes");
    const int w = out.width, h = out.height;
    fuzz::require(w >= 1 && h >= 1 && w <= PCX_MAX_SIDE && h <= PCX_MAX_SIDE && long(w) * h <= PCX_MAX_PIXELS,
                  "a PNG larger than the import takes");
    fuzz::require(!out.indexed != !out.rgba.pixels, "a PNG read as both or neither kind of picture");
    const size_t picture = out.indexed ? size_t(w) * h : out.rgba.bytes();
    fuzz::require(out.peak_bytes <= picture + PNG_LIBRARY_MEMORY_MAX, "a PNG read held more than its picture");
    if (out.indexed) {
        fuzz::require(out.indexed->w == w && out.indexed->h == h, "a palette image of another size");
        fuzz::touch_pixels(out.indexed.get());
    } else {
        fuzz::require(out.rgba.w == w && out.rgba.h == h, "a true-colour picture of another size");
    }
    if (long(w) * h > CHECKED_PIXELS) return;
    check_shrunk(out, shrunk);
    if (out.indexed)
        check_written_back(out);
    else
        check_matched(out);

    // The same read with one of its allocations refused, chosen by the file.
    PngImage starved;
    fail_allocation(1 + file[file.size() / 2] % allocations);
    const PngRead again = read_png(file.data(), file.size(), starved);
    fail_allocation(0);
    fuzz::require(again == PngRead::no_memory, "a failed allocation not told as such");
    fuzz::require(holds_nothing(starved), "a read without memory left a picture");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Copies of exactly the input, so that any read past it shows.
    const Bytes file(data, data + size);
    check(file);
    const Bytes mended = png_samples::with_crcs_mended(file);
    if (mended != file) check(mended);
    return 0;
}
