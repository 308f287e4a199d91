// Matching true-colour pictures to the palette: the nearest-colour rule of the
// PCX remap for every pixel, transparency to 0, and nothing without memory.
#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "codec/color_reference.h"
#include "codec/rgba_image.h"
#include "core/alloc.h"

namespace {

RgbaImage picture(int w, int h) {
    RgbaImage p;
    EXPECT_TRUE(allocate_rgba(p, w, h));
    return p;
}

void set(RgbaImage& p, int x, int y, int r, int g, int b, int a) {
    unsigned char* px = p.row(y) + 4 * x;
    px[0] = static_cast<unsigned char>(r);
    px[1] = static_cast<unsigned char>(g);
    px[2] = static_cast<unsigned char>(b);
    px[3] = static_cast<unsigned char>(a);
}

// A palette of few colours, several of them twice, so that ties happen.
void coarse_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i)
        p[i] = RGB{static_cast<unsigned char>((i % 5) * 15), static_cast<unsigned char>((i / 5 % 4) * 20),
                   static_cast<unsigned char>((i / 20 % 3) * 31), 0};
}

// Random colours and alphas, one in seven fully transparent.
RgbaImage random_picture(int w, int h) {
    std::mt19937 random(7);
    RgbaImage p = picture(w, h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const unsigned v = random();
            const int alpha = v % 7 == 0 ? 0 : static_cast<int>(v >> 24);
            set(p, x, y, v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, alpha);
        }
    return p;
}

// Searched pixel by pixel (up to the canvas's 128 x 128) and through the
// table of answers (larger pictures): the same rule either way.
TEST(RgbaMatch, EveryPixelTakesTheNearestEntryFromTheFirstOn) {
    PALETTE palette;
    coarse_palette(palette);
    for (const auto& size : {std::pair{97, 61}, std::pair{128, 128}, std::pair{129, 128}, std::pair{300, 201}}) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        const RgbaImage p = random_picture(size.first, size.second);
        for (int first = 0; first <= 1; ++first) {
            BitmapPtr out(match_rgba_to_palette(p, palette, first));
            ASSERT_TRUE(out);
            ASSERT_EQ(out->w, p.w);
            ASSERT_EQ(out->h, p.h);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                    ASSERT_EQ(out->line[y][x], color_reference::index_of(p.row(y) + 4 * x, palette, first))
                        << x << "," << y << " from " << first;
        }
    }
}

// The cases the rule is about, spelt out.
TEST(RgbaMatch, TransparencyAloneGivesZeroWhenZeroIsKept) {
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{static_cast<unsigned char>(i / 4), 10, 20, 0};
    palette[0] = RGB{0, 0, 0, 0};
    palette[9] = RGB{0, 0, 0, 0};  // black again, later
    palette[200] = RGB{63, 63, 63, 0};
    palette[201] = RGB{63, 63, 63, 0};
    RgbaImage p = picture(6, 1);
    set(p, 0, 0, 0, 0, 0, 255);        // black, opaque
    set(p, 1, 0, 255, 255, 255, 0);    // white, fully transparent
    set(p, 2, 0, 0, 0, 0, 1);          // black, all but transparent
    set(p, 3, 0, 255, 255, 255, 255);  // white: two equal entries
    set(p, 4, 0, 253, 254, 252, 255);  // 63, 63, 63 once the low bits go
    set(p, 5, 0, 3, 2, 1, 128);        // 0, 0, 0 likewise
    struct Case {
        int first;
        int expected[6];
    } const cases[] = {{0, {0, 0, 0, 200, 200, 0}}, {1, {9, 0, 9, 200, 200, 9}}};
    for (const Case& c : cases) {
        BitmapPtr out(match_rgba_to_palette(p, palette, c.first));
        ASSERT_TRUE(out);
        for (int x = 0; x < 6; ++x) EXPECT_EQ(out->line[0][x], c.expected[x]) << "pixel " << x << " from " << c.first;
    }
}

// A picture no larger than the canvas needs its bitmap alone; a larger one
// the table of answers as well.
TEST(RgbaMatch, WithoutMemoryThereIsNoResult) {
    PALETTE palette;
    coarse_palette(palette);
    const struct {
        int w, h, allocations;
        size_t bytes_at_most;
    } cases[] = {{4, 4, 1, 1024},
                 {128, 128, 1, 128 * 128 + 2048},
                 {129, 128, 2, 64 * 64 * 64 * 9 / 8 + 129 * 128 + 2048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        RgbaImage p = random_picture(c.w, c.h);
        for (int n = 1; n <= c.allocations; ++n) {
            fail_allocation(n);
            BitmapPtr out(match_rgba_to_palette(p, palette, 0));
            fail_allocation(0);
            EXPECT_FALSE(out) << "allocation " << n;
        }
        const int before = allocations_made();
        reset_allocation_record();
        BitmapPtr out(match_rgba_to_palette(p, palette, 0));
        EXPECT_TRUE(out);
        EXPECT_EQ(allocations_made() - before, c.allocations);
        EXPECT_LE(allocation_record().bytes, c.bytes_at_most);
    }
    RgbaImage none;
    EXPECT_FALSE(allocate_rgba(none, 0, 5));
    EXPECT_FALSE(BitmapPtr(match_rgba_to_palette(none, palette, 0)));
    fail_allocation(1);
    EXPECT_FALSE(allocate_rgba(none, 5, 5));
    fail_allocation(0);
    EXPECT_FALSE(none.pixels);
}

}  // namespace
