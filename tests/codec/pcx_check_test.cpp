// The checks in front of Allegro's PCX loader: what they refuse, and that
// whatever they accept Allegro decodes completely into an image of the size
// they announced.
#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "codec/memory_stream.h"
#include "codec/pcx_check.h"
#include "codec/pcx_decode.h"
#include "core/alloc.h"

namespace {

using memory_stream::Bytes;

// What the editor decodes from the bytes (a true-colour file matched to a
// black palette).
BITMAP* decode(const Bytes& b, RGB* palette) {
    static const PALETTE black = {};
    return decode_pcx(b.data(), b.size(), palette, black, 0);
}

// A w x h image with a pattern that gives both runs and single bytes (values
// of 0xC0 and above must be written as runs of one).
Bytes valid_pcx(int w, int h) {
    BitmapPtr b(create_bitmap(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) putpixel(b.get(), x, y, (x / 3 + y * 50) % 256);
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = RGB{static_cast<unsigned char>(i % 64), 0, 0, 0};
    memory_stream::Stream out;
    EXPECT_EQ(save_pcx_pf(out.get(), b.get(), pal), 0);
    return out.bytes();
}

void put_word(Bytes& b, int offset, int value) {
    b[offset] = static_cast<unsigned char>(value & 0xff);
    b[offset + 1] = static_cast<unsigned char>((value >> 8) & 0xff);
}

PcxCheck check(const Bytes& b, PcxInfo* info = nullptr) { return check_pcx(b.data(), b.size(), info); }

TEST(PcxCheck, AcceptsWhatAllegroWrites) {
    const Bytes b = valid_pcx(37, 21);
    PcxInfo info;
    ASSERT_EQ(check(b, &info), PcxCheck::ok);
    EXPECT_EQ(info.width, 37);
    EXPECT_EQ(info.height, 21);
    EXPECT_EQ(info.bytes_per_line, 37);
    EXPECT_EQ(info.planes, 1);
    EXPECT_TRUE(info.has_palette);
    EXPECT_EQ(info.image_end + 1 + 768, b.size()) << "marker and palette follow the image";
}

TEST(PcxCheck, RefusesBadHeaders) {
    const Bytes good = valid_pcx(40, 30);
    struct Case {
        const char* what;
        int offset;
        std::vector<int> words;  // little-endian words written from offset
        PcxCheck expected;
    } const cases[] = {
        {"xmax below xmin", 4, {10, 0, 9, 29}, PcxCheck::empty_image},
        {"ymax below ymin", 4, {0, 10, 39, 9}, PcxCheck::empty_image},
        {"corners wrapping round", 4, {1, 0, 0, 29}, PcxCheck::empty_image},
        {"65536 wide", 4, {0, 0, 0xffff, 29}, PcxCheck::too_big},
        {"one column too wide", 4, {0, 0, PCX_MAX_SIDE, 0}, PcxCheck::too_big},
        {"too many pixels", 4, {0, 0, PCX_MAX_SIDE - 1, PCX_MAX_SIDE - 1}, PcxCheck::too_big},
        {"rows shorter than the image", 66, {39}, PcxCheck::bad_row_length},
        {"rows of no bytes", 66, {0}, PcxCheck::bad_row_length},
        {"absurdly long rows", 66, {0xffff}, PcxCheck::truncated},
        {"largest side, rows left short", 4, {0, 0, PCX_MAX_SIDE - 1, 0}, PcxCheck::bad_row_length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        for (size_t i = 0; i < c.words.size(); ++i) put_word(b, c.offset + 2 * static_cast<int>(i), c.words[i]);
        EXPECT_EQ(check(b), c.expected);
    }
    struct ByteCase {
        const char* what;
        int offset, value;
        PcxCheck expected;
    } const byte_cases[] = {
        {"manufacturer", 0, 0x0b, PcxCheck::not_pcx},
        {"uncompressed", 2, 0, PcxCheck::not_pcx},
        {"4 bits a pixel", 3, 4, PcxCheck::unsupported_depth},
        {"two planes", 65, 2, PcxCheck::unsupported_depth},
        {"five planes", 65, 5, PcxCheck::unsupported_depth},
        {"no planes", 65, 0, PcxCheck::unsupported_depth},
    };
    for (const ByteCase& c : byte_cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        b[c.offset] = static_cast<unsigned char>(c.value);
        EXPECT_EQ(check(b), c.expected);
    }
    EXPECT_EQ(check_pcx(nullptr, 0), PcxCheck::too_short);
    EXPECT_EQ(check(Bytes(good.begin(), good.begin() + 127)), PcxCheck::too_short);
}

// A header announcing the largest image the import takes, with almost no data:
// refused as cut short after a walk over the few bytes there are.
TEST(PcxCheck, LargestDeclaredImageWithoutDataIsCutShort) {
    Bytes b = valid_pcx(4, 4);
    b.resize(128 + 10);
    put_word(b, 8, 4095);
    put_word(b, 10, 4095);
    put_word(b, 66, 4096);
    EXPECT_EQ(check(b), PcxCheck::truncated);
}

// Cut anywhere: inside the header or the image the file is refused; between
// the image and the palette it is a picture without a 256-colour palette;
// inside the palette it is refused again.
TEST(PcxCheck, EveryCutIsSeen) {
    const Bytes full = valid_pcx(23, 9);
    PcxInfo whole;
    ASSERT_EQ(check(full, &whole), PcxCheck::ok);
    for (size_t n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        PcxInfo info;
        const PcxCheck r = check(Bytes(full.begin(), full.begin() + n), &info);
        if (n < 128) {
            EXPECT_EQ(r, PcxCheck::too_short);
        } else if (n < whole.image_end + 1) {
            // Up to the marker: no palette yet (or the image itself cut).
            if (n < whole.image_end) EXPECT_EQ(r, PcxCheck::truncated);
            else EXPECT_TRUE(r == PcxCheck::ok && !info.has_palette);
        } else {
            EXPECT_EQ(r, PcxCheck::truncated) << "marker without a whole palette";
        }
    }
}

// Runs of length 0 advance nothing; the walk still ends with the data.
TEST(PcxCheck, RunsOfNothingEndWithTheData) {
    Bytes b = valid_pcx(8, 8);
    b.resize(128);
    for (int i = 0; i < 5000; ++i) b.push_back(i % 2 ? 0x55 : 0xC0);
    EXPECT_EQ(check(b), PcxCheck::truncated);
}

TEST(PcxCheck, PaddedRowsDecodeToTheImageWidth) {
    // 5 pixels a row stored in 6 bytes, as many writers pad rows to even.
    Bytes b = valid_pcx(5, 2);
    b.resize(128);
    put_word(b, 66, 6);
    const unsigned char rows[] = {1, 2, 3, 4, 5, 9, 6, 7, 8, 9, 10, 9};
    b.insert(b.end(), rows, rows + sizeof rows);
    PALETTE pal;
    BitmapPtr image(decode(b, pal));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 5);
    EXPECT_EQ(getpixel(image.get(), 4, 0), 5);
    EXPECT_EQ(getpixel(image.get(), 0, 1), 6);
    EXPECT_EQ(pal[200].r, 0) << "no 256-colour palette: black beyond the 16 header colours";
}

// Random damage to a real file: the check never reads out of bounds (the
// sanitizers would say), and whenever it accepts, Allegro decodes an image of
// exactly the announced size from the same bytes.
TEST(PcxCheck, DamagedFilesAreRefusedOrDecodeAsAnnounced) {
    const Bytes good = valid_pcx(19, 13);
    std::mt19937 random(12345);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b = good;
        const int hits = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < hits; ++i) {
            // Mostly the header, where the numbers are.
            const size_t at = random() % 3 ? random() % 128 : random() % b.size();
            b[at] = static_cast<unsigned char>(random());
        }
        if (random() % 4 == 0) b.resize(random() % b.size());
        PcxInfo info;
        const PcxCheck r = check(b, &info);
        PALETTE pal;
        BitmapPtr image(decode(b, pal));
        if (r != PcxCheck::ok) {
            EXPECT_FALSE(image) << "round " << round;
            continue;
        }
        ++accepted;
        ASSERT_TRUE(image) << "round " << round;
        EXPECT_EQ(image->w, info.width);
        EXPECT_EQ(image->h, info.height);
        EXPECT_EQ(bitmap_color_depth(image.get()), 8);
    }
    EXPECT_GT(accepted, 0) << "some damage is harmless (pixel bytes, spare header fields)";
}

// Every refusal has its own words for the command line.
TEST(PcxCheck, EveryRefusalSaysWhy) {
    const PcxCheck refusals[] = {PcxCheck::too_short,   PcxCheck::not_pcx,        PcxCheck::unsupported_depth,
                                 PcxCheck::empty_image, PcxCheck::too_big,        PcxCheck::bad_row_length,
                                 PcxCheck::truncated};
    std::set<std::string> said;
    for (PcxCheck r : refusals) said.insert(pcx_check_text(r));
    EXPECT_EQ(said.size(), 7u);
    EXPECT_EQ(said.count(""), 0u);
}

}  // namespace
