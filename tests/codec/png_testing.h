// What the PNG tests share: sprites and palettes that show every value, the
// editor's PNG of a sprite as bytes, and reading bytes back.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "codec/memory_packfile.h"
#include "codec/png_codec.h"
#include "core/alloc.h"
#include "support/png_samples.h"

namespace png_testing {

using png_samples::Bytes;

inline RGB rgb(int r, int g, int b) {
    return RGB{static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b), 0};
}

// Every 6-bit value in every component, no two entries alike.
inline void varied_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = rgb(i % 64, (i * 7 + i / 64) % 64, 63 - (i * 5) % 64);
}

// Pixel (x, y) is (seed + 3 x + 17 y) mod 256: neighbours differ, and a
// 16 x 16 area already holds every value.
inline BitmapPtr pattern(int w, int h, int seed) {
    BitmapPtr b(create_bitmap(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->line[y][x] = static_cast<unsigned char>(seed + 3 * x + 17 * y);
    return b;
}

// write_png of the top-left w x h of `b`, into a buffer of the writer's own
// size limit.
inline Bytes png_of(BITMAP* b, int w, int h, const RGB* palette) {
    MemorySink sink(png_size_limit(w, h));
    EXPECT_TRUE(sink.get() && write_png(sink.get(), b, w, h, palette)) << w << " x " << h;
    return Bytes(sink.data(), sink.data() + sink.size());
}

inline PngRead read(const Bytes& bytes, PngImage& out) { return read_png(bytes.data(), bytes.size(), out); }

// Nothing of a picture is left in a refused read.
inline void expect_empty(const PngImage& out) {
    EXPECT_FALSE(out.indexed);
    EXPECT_FALSE(out.rgba.pixels);
    EXPECT_EQ(out.width, 0);
    EXPECT_EQ(out.height, 0);
}

// Every allocation of `read` failing in turn: each is told as a lack of
// memory and leaves no picture, until the read needs no more and succeeds.
inline void expect_every_failed_allocation_told(const std::function<PngRead(PngImage&)>& read) {
    int failures = 0;
    for (int n = 1; n < 200; ++n) {
        PngImage out;
        fail_allocation(n);
        const PngRead r = read(out);
        fail_allocation(0);
        if (r == PngRead::ok) break;
        ++failures;
        ASSERT_EQ(r, PngRead::no_memory) << "allocation " << n;
        expect_empty(out);
    }
    EXPECT_GT(failures, 3);
    EXPECT_LT(failures, 199) << "the read succeeded once its allocations did";
}

// ---- samples of every kind -------------------------------------------------------

using png_samples::Sample;

// Samples that use the whole range of the depth, different in each channel.
inline Sample filled(int color_type, int depth, int w = 13, int h = 7) {
    Sample s;
    s.w = w;
    s.h = h;
    s.color_type = color_type;
    s.depth = depth;
    s.clear();
    const int top = (1 << depth) - 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < s.channels(); ++c)
                s.at(x, y, c) = static_cast<uint16_t>((x * 97 + y * 61 + c * 31) * 977 % (top + 1));
    return s;
}

// A palette of `colors` entries, the first `alphas` of them with a tRNS
// alpha (0, 50, 100, ...), the samples brought within it.
inline Sample with_palette(Sample s, int colors, int alphas) {
    for (int i = 0; i < colors; ++i)
        s.palette.push_back(png_color{static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i),
                                      static_cast<png_byte>(i * 3 + 1)});
    for (int i = 0; i < alphas; ++i) s.palette_alpha.push_back(static_cast<unsigned char>(i * 50));
    for (uint16_t& v : s.samples) v = static_cast<uint16_t>(v % colors);
    return s;
}

// The colour of pixel (x, y) as the tRNS colour.
inline Sample with_trns_at(Sample s, int x, int y) {
    s.has_trns_color = true;
    if (s.color_type & PNG_COLOR_MASK_COLOR) {
        s.trns_color.red = s.at(x, y, 0);
        s.trns_color.green = s.at(x, y, 1);
        s.trns_color.blue = s.at(x, y, 2);
    } else {
        s.trns_color.gray = s.at(x, y, 0);
    }
    return s;
}

inline Sample interlaced(Sample s) {
    s.interlaced = true;
    return s;
}

// A 16-bit sample as the nearest 8-bit value.
inline int nearest_8bit(int v) { return (v * 255 + 32767) / 65535; }

}  // namespace png_testing
