// Reading a PNG row by row into the size an import shrinks it to: the same
// pixels as reading it whole and stretching it with stretch_blit, for every
// kind, interlaced or not; the size asked for once the header is judged and
// before any room for pixels is taken; and a bomb of 8192 x 8192 read in the
// memory of a row beside the sprite.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/png_testing.h"
#include "model/sprite.h"

namespace {

using namespace png_testing;

struct Size {
    int w, h;
};

// A chooser that always picks `target`, and remembers what it was asked.
struct FixedChoice {
    Size target;
    int asked = 0;
    Size seen{0, 0};
    PngSizeChoice choice() {
        return [this](int w, int h, int& tw, int& th) {
            ++asked;
            seen = {w, h};
            tw = target.w;
            th = target.h;
            return true;
        };
    }
};

PngRead read_stretched(const Bytes& bytes, const PngSizeChoice& choose, PngImage& out) {
    MemoryPackfile stream(bytes.data(), bytes.size());
    return read_png_stretched(stream.get(), choose, out);
}

// The picture read whole, as a bitmap stretch_blit can shrink: the indices,
// or the RGBA bytes as 32-bit pixels.
BitmapPtr whole_as_bitmap(const PngImage& whole) {
    if (whole.indexed) {
        BitmapPtr copy(create_bitmap_ex(8, whole.width, whole.height));
        blit(whole.indexed.get(), copy.get(), 0, 0, 0, 0, whole.width, whole.height);
        return copy;
    }
    BitmapPtr copy(create_bitmap_ex(32, whole.width, whole.height));
    for (int y = 0; y < whole.height; ++y) std::memcpy(copy->line[y], whole.rgba.row(y), size_t(whole.width) * 4);
    return copy;
}

// What the stretched read gives must be what stretch_blit makes of the
// picture read whole: pixel for pixel, palette and alphas alike.
void expect_as_stretch_blit(const Bytes& file, Size target) {
    PngImage whole;
    ASSERT_EQ(read(file, whole), PngRead::ok) << whole.detail;
    BitmapPtr source = whole_as_bitmap(whole);
    BitmapPtr reference(create_bitmap_ex(bitmap_color_depth(source.get()), target.w, target.h));
    stretch_blit(source.get(), reference.get(), 0, 0, whole.width, whole.height, 0, 0, target.w, target.h);

    FixedChoice choice{target};
    PngImage out;
    ASSERT_EQ(read_stretched(file, choice.choice(), out), PngRead::ok) << out.detail;
    EXPECT_EQ(choice.asked, 1);
    EXPECT_EQ(choice.seen.w, whole.width);
    EXPECT_EQ(choice.seen.h, whole.height);
    ASSERT_EQ(out.width, target.w);
    ASSERT_EQ(out.height, target.h);
    ASSERT_EQ(bool(out.indexed), bool(whole.indexed));
    const size_t row_bytes = size_t(target.w) * (out.indexed ? 1 : 4);
    for (int y = 0; y < target.h; ++y) {
        const unsigned char* got = out.indexed ? out.indexed->line[y] : out.rgba.row(y);
        ASSERT_EQ(std::memcmp(got, reference->line[y], row_bytes), 0) << "row " << y;
    }
    EXPECT_EQ(std::memcmp(out.palette, whole.palette, sizeof out.palette), 0);
    EXPECT_EQ(std::memcmp(out.alpha, whole.alpha, sizeof out.alpha), 0);
}

TEST(PngStretched, EqualsTheWholePictureStretchedForEveryKindAndSize) {
    struct Kind {
        const char* what;
        int color_type, depth, colors, alphas;  // colours and alphas of a palette
        bool trns;                                // a tRNS colour (grey, RGB)
    } const kinds[] = {
        {"8-bit palette with tRNS", PNG_COLOR_TYPE_PALETTE, 8, 200, 5, false},
        {"2-bit palette", PNG_COLOR_TYPE_PALETTE, 2, 4, 0, false},
        {"1-bit grey", PNG_COLOR_TYPE_GRAY, 1, 0, 0, false},
        {"16-bit grey with a tRNS grey", PNG_COLOR_TYPE_GRAY, 16, 0, 0, true},
        {"8-bit grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 0, 0, false},
        {"RGB with a tRNS colour", PNG_COLOR_TYPE_RGB, 8, 0, 0, true},
        {"16-bit RGB", PNG_COLOR_TYPE_RGB, 16, 0, 0, false},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0, false},
        {"16-bit RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 16, 0, 0, false},
    };
    const Size sizes[] = {{300, 200}, {129, 130}, {131, 1000}, {1000, 3}, {9, 517}, {128, 128}, {5, 3}};
    for (const Kind& k : kinds)
        for (const Size& size : sizes)
            for (bool interlace : {false, true}) {
                Sample s = filled(k.color_type, k.depth, size.w, size.h);
                if (k.colors) s = with_palette(s, k.colors, k.alphas);
                if (k.trns) s = with_trns_at(s, size.w / 2, size.h / 2);
                s.interlaced = interlace;
                const Bytes file = png_samples::encode(s);
                ASSERT_FALSE(file.empty());
                const SpriteSize shrunk = pcx_stretch_size(size.w, size.h);
                const Size targets[] = {{std::min(shrunk.w, size.w), std::min(shrunk.h, size.h)}, {size.w, size.h},
                                        {1, 1}, {size.w, (size.h + 1) / 2}, {(size.w + 2) / 3, size.h}};
                for (const Size& target : targets) {
                    SCOPED_TRACE(std::string(k.what) + (interlace ? ", interlaced, " : ", ") + std::to_string(size.w) +
                                 " x " + std::to_string(size.h) + " to " + std::to_string(target.w) + " x " +
                                 std::to_string(target.h));
                    expect_as_stretch_blit(file, target);
                }
            }
}

// The size asked for lies within the picture's: more is taken as the
// picture's own size, less than 1 as 1.
TEST(PngStretched, TheChosenSizeIsKeptWithinThePicture) {
    const Bytes file = png_samples::encode(filled(PNG_COLOR_TYPE_RGB, 8, 40, 30));
    const struct {
        Size asked, given;
    } cases[] = {{{500, 500}, {40, 30}}, {{0, -4}, {1, 1}}, {{41, 12}, {40, 12}}, {{7, 31}, {7, 30}}};
    for (const auto& c : cases) {
        FixedChoice choice{c.asked};
        PngImage out;
        ASSERT_EQ(read_stretched(file, choice.choice(), out), PngRead::ok);
        EXPECT_EQ(out.width, c.given.w) << c.asked.w << " x " << c.asked.h;
        EXPECT_EQ(out.height, c.given.h) << c.asked.w << " x " << c.asked.h;
    }
}

// The question comes once the header, the palette and every chunk before the
// pixels are read and judged: a damaged header is refused without it, and
// nothing of the picture is held while it is asked.  A "no" ends the read
// with nothing kept.
TEST(PngStretched, TheSizeIsAskedOnceTheHeaderIsJudgedAndBeforeAnyPixel) {
    Sample s = with_palette(filled(PNG_COLOR_TYPE_PALETTE, 8, 300, 200), 16, 3);
    const Bytes good = png_samples::encode(s);
    size_t held_when_asked = 0;
    int asked = 0;
    auto refuse = [&](int, int, int&, int&) {
        ++asked;
        held_when_asked = allocation_record().bytes;
        return false;
    };
    PngImage out;
    reset_allocation_record();
    EXPECT_EQ(read_stretched(good, refuse, out), PngRead::cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_LT(held_when_asked, size_t(s.w) * s.h / 4) << "libpng's share alone, far less than the picture";
    expect_empty(out);
    EXPECT_EQ(out.palette[1].r, 0) << "nothing of the file is left";
    EXPECT_STREQ(png_read_text(PngRead::cancelled), "the read was cancelled");

    Bytes damaged = good;
    damaged[png_samples::find_chunk(good, "PLTE").data() + 2] ^= 1;
    asked = 0;
    EXPECT_EQ(read_stretched(damaged, [&](int, int, int&, int&) { return ++asked > 0; }, out), PngRead::damaged);
    EXPECT_EQ(asked, 0) << "a damaged palette is found before the question";
}

// A bomb as large as the import takes a side: 8192 x 8192 pixels, 256 MB as
// RGBA, in a file of kilobytes.  Read whole it is refused; shrunk to the
// canvas it is read in the memory of a row of it beside the sprite and
// libpng's own share (its rows and its inflate window), whatever it would be
// whole.
TEST(PngStretched, ABombOfTheLargestSidesIsReadInTheMemoryOfARow) {
    const int side = PCX_MAX_SIDE;
    // Greyscale comes as RGBA, four bytes a pixel; a palette as indices.
    for (const auto& kind : {std::pair{PNG_COLOR_TYPE_GRAY, 8}, std::pair{PNG_COLOR_TYPE_PALETTE, 1}}) {
        SCOPED_TRACE("colour type " + std::to_string(kind.first) + ", depth " + std::to_string(kind.second));
        const Bytes bomb = png_samples::zeros(side, side, kind.first, kind.second);
        EXPECT_LT(bomb.size(), 1024u * 1024);
        PngImage whole;
        EXPECT_EQ(read(bomb, whole), PngRead::too_big) << "the whole picture is more than a read holds";

        const bool indexed = kind.first == PNG_COLOR_TYPE_PALETTE;
        const size_t sprite = size_t(MAX_SPRITE_SIZE) * MAX_SPRITE_SIZE * (indexed ? 1 : 4);
        const size_t row = size_t(side) * (indexed ? 1 : 4);
        FixedChoice choice{{MAX_SPRITE_SIZE, MAX_SPRITE_SIZE}};
        reset_allocation_record();
        PngImage out;
        ASSERT_EQ(read_stretched(bomb, choice.choice(), out), PngRead::ok) << out.detail;
        const AllocationRecord record = allocation_record();
        EXPECT_EQ(out.width, MAX_SPRITE_SIZE);
        EXPECT_EQ(out.height, MAX_SPRITE_SIZE);
        const unsigned char* first = indexed ? out.indexed->line[0] : out.rgba.row(0);
        EXPECT_EQ(first[0], 0);
        // libpng keeps rows of its own (the row being inflated, the one before
        // it for the filters) besides its inflate window.
        const size_t libpng = 256 * 1024;
        const size_t bound = sprite + row + libpng;
        EXPECT_LE(out.peak_bytes, bound);
        EXPECT_LE(record.bytes, bound) << "every allocation of the read together";
        EXPECT_LT(record.bytes, size_t(side) * side / 64) << "far below the picture";
        std::printf("  %d x %d, colour type %d, depth %d: file %zu bytes, allocated %zu bytes in all, "
                    "largest %zu, peak held %zu\n",
                    side, side, kind.first, kind.second, bomb.size(), record.bytes, record.largest, out.peak_bytes);
    }
}

// Beyond a side the import takes, a file is refused from its header; a size
// chosen beyond the pixels a read holds is refused before the pixels.
TEST(PngStretched, SizesBeyondTheLimitsAreRefused) {
    FixedChoice choice{{MAX_SPRITE_SIZE, 1}};
    PngImage out;
    const int before = allocations_made();
    EXPECT_EQ(read_stretched(png_samples::zeros(100000, 1, PNG_COLOR_TYPE_GRAY, 8), choice.choice(), out),
              PngRead::too_big);
    EXPECT_EQ(allocations_made(), before) << "refused from the header";
    EXPECT_EQ(choice.asked, 0);

    FixedChoice own{{PCX_MAX_SIDE, PCX_MAX_SIDE}};
    EXPECT_EQ(read_stretched(png_samples::zeros(PCX_MAX_SIDE, PCX_MAX_SIDE, PNG_COLOR_TYPE_GRAY, 1), own.choice(), out),
              PngRead::too_big);
    EXPECT_EQ(own.asked, 1);
    expect_empty(out);
}

// Cut short inside the pixels, or failing an allocation, the read after the
// question says so and keeps nothing.
TEST(PngStretched, ACutOrAFailedAllocationAfterTheQuestionKeepsNothing) {
    for (bool interlace : {false, true}) {
        Sample s = filled(PNG_COLOR_TYPE_RGB_ALPHA, 8, 300, 140);
        s.interlaced = interlace;
        const Bytes file = png_samples::encode(s);
        const png_samples::Chunk idat = png_samples::find_chunk(file, "IDAT");
        FixedChoice choice{{128, 59}};
        PngImage out;
        EXPECT_EQ(read_stretched(Bytes(file.begin(), file.begin() + idat.data() + idat.length / 2), choice.choice(),
                                 out),
                  PngRead::truncated);
        EXPECT_EQ(choice.asked, 1);
        expect_empty(out);

        expect_every_failed_allocation_told(
            [&](PngImage& image) { return read_stretched(file, choice.choice(), image); });
    }
}

}  // namespace
