// What the PNG tests share: sprites and palettes that show every value, the
// editor's PNG of a sprite as bytes, and reading bytes back.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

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

// A 16-bit sample as the nearest 8-bit value.
inline int nearest_8bit(int v) { return (v * 255 + 32767) / 65535; }

}  // namespace png_testing
