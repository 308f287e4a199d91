// Files the PNG reader refuses, each with its reason and nothing left behind:
// what is no PNG, every cut, headers beyond the import's limits (refused
// before anything is allocated), decompression bombs, damaged chunks, and
// every allocation failing in turn.
#include <string>

#include "codec/pcx_check.h"
#include "codec/png_testing.h"

namespace {

using namespace png_testing;
using png_samples::Sample;

// A palette image with a tRNS and a text chunk: every chunk the reader meets.
Bytes small_palette_png() {
    Sample s;
    s.w = 9;
    s.h = 5;
    s.color_type = PNG_COLOR_TYPE_PALETTE;
    s.clear();
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = static_cast<uint16_t>(i % 3);
    s.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    s.palette_alpha = {0, 128};
    s.text = "made for the tests";
    return png_samples::encode(s);
}

Bytes rgb_png(int w, int h, bool interlace) {
    Sample s;
    s.w = w;
    s.h = h;
    s.interlaced = interlace;
    s.clear();
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = static_cast<uint16_t>(i * 7 % 256);
    return png_samples::encode(s);
}

void put_be32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// A small file whose IHDR claims w x h, with its CRC made right, so that
// only the size is wrong.
Bytes claiming(uint32_t w, uint32_t h) {
    Bytes b = small_palette_png();
    put_be32(b, 16, w);
    put_be32(b, 20, h);
    return png_samples::with_crcs_mended(b);
}

struct Refusal {
    PngRead result;
    int allocations;  // through the editor's allocator
};

Refusal refusal_of(const Bytes& file, PngImage& out) {
    const int before = allocations_made();
    const PngRead r = read(file, out);
    return {r, allocations_made() - before};
}

TEST(PngRefusal, WhatIsNoPngIsSaidToBeNone) {
    const Bytes png = small_palette_png();
    Bytes wrong_byte = png;
    wrong_byte[1] = 'Q';
    const Bytes cases[] = {{}, Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0}, {10, 5, 1, 8}, wrong_byte};
    for (const Bytes& b : cases) {
        PngImage out;
        EXPECT_EQ(read(b, out), PngRead::not_png) << b.size() << " bytes";
        expect_empty(out);
    }
    EXPECT_STREQ(png_read_text(PngRead::not_png), "not a PNG file");
}

// Cut anywhere, inside the signature, a chunk's header, its data or its CRC,
// the IDAT stream or the IEND: refused as cut short.
TEST(PngRefusal, EveryCutIsRefusedAsCutShort) {
    for (const Bytes& whole : {small_palette_png(), rgb_png(11, 6, true)}) {
        PngImage full;
        ASSERT_EQ(read(whole, full), PngRead::ok);
        for (size_t n = 1; n < whole.size(); ++n) {
            PngImage out;
            ASSERT_EQ(read(Bytes(whole.begin(), whole.begin() + n), out), PngRead::truncated) << n;
            expect_empty(out);
        }
    }
    EXPECT_STREQ(png_read_text(PngRead::truncated), "the file is cut short");
}

// Sizes beyond the limits are refused from the header alone: not one
// allocation, whatever the file would decompress to.
TEST(PngRefusal, SizesBeyondTheLimitsAreRefusedBeforeAnyAllocation) {
    struct Case {
        const char* what;
        Bytes file;
    } const cases[] = {
        {"100000 x 1, a real file", png_samples::zeros(100000, 1, PNG_COLOR_TYPE_GRAY, 8)},
        {"1 x 100000, a real file", png_samples::zeros(1, 100000, PNG_COLOR_TYPE_GRAY, 1)},
        {"bomb: 10000 x 10000 in a few kilobytes", png_samples::zeros(10000, 10000, PNG_COLOR_TYPE_PALETTE, 1)},
        {"one column too wide", claiming(PCX_MAX_SIDE + 1, 1)},
        {"one row too tall", claiming(1, PCX_MAX_SIDE + 1)},
        {"sides within, too many pixels", claiming(PCX_MAX_SIDE, PCX_MAX_PIXELS / PCX_MAX_SIDE + 1)},
        {"the largest size PNG allows", claiming(0x7fffffff, 0x7fffffff)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.file.size(), 33u);
        EXPECT_LT(c.file.size(), 64u * 1024) << "small as a file";
        PngImage out;
        const Refusal r = refusal_of(c.file, out);
        EXPECT_EQ(r.result, PngRead::too_big);
        EXPECT_EQ(r.allocations, 0);
        EXPECT_EQ(out.peak_bytes, 0u);
        expect_empty(out);
    }
    // The largest size the import takes is read (see the bomb test below).
    PngImage out;
    EXPECT_EQ(read(claiming(PCX_MAX_SIDE, 1), out), PngRead::damaged) << "passes the size check, then lacks pixels";
    EXPECT_STREQ(png_read_text(PngRead::too_big), "the image is larger than an import takes");
}

// A bomb within the limits: the largest image the import takes, of zeros, in
// a file of kilobytes.  It decodes in no more memory than its picture and
// libpng's capped share; cut short it is refused, and never holds more.
TEST(PngRefusal, BombWithinTheLimitsHoldsNoMoreThanItsPicture) {
    const int w = PCX_MAX_SIDE, h = static_cast<int>(PCX_MAX_PIXELS / PCX_MAX_SIDE);
    const Bytes bomb = png_samples::zeros(w, h, PNG_COLOR_TYPE_GRAY, 8);
    EXPECT_LT(bomb.size(), 256u * 1024);
    const size_t picture = size_t(w) * h * RgbaImage::BYTES_PER_PIXEL;
    {
        PngImage out;
        ASSERT_EQ(read(bomb, out), PngRead::ok) << out.detail;
        EXPECT_EQ(out.rgba.bytes(), picture);
        EXPECT_GE(out.peak_bytes, picture);
        EXPECT_LE(out.peak_bytes, picture + PNG_LIBRARY_MEMORY_MAX);
    }
    const png_samples::Chunk idat = png_samples::find_chunk(bomb, "IDAT");
    PngImage cut;
    EXPECT_EQ(read(Bytes(bomb.begin(), bomb.begin() + idat.data() + idat.length / 2), cut), PngRead::truncated);
    EXPECT_LE(cut.peak_bytes, picture + PNG_LIBRARY_MEMORY_MAX);
    expect_empty(cut);
}

Bytes changed(Bytes b, size_t at, unsigned char mask = 0x01) {
    b[at] ^= mask;
    return b;
}

Bytes without_chunk(const Bytes& b, const std::string& type) {
    const png_samples::Chunk c = png_samples::find_chunk(b, type);
    Bytes out(b.begin(), b.begin() + c.offset);
    out.insert(out.end(), b.begin() + c.crc() + 4, b.end());
    return out;
}

// Any damage is refused, in the chunks the reader uses and in those it skips,
// with libpng's reason kept for the message.
TEST(PngRefusal, DamagedChunksAreRefusedWithTheReason) {
    const Bytes good = small_palette_png();
    auto chunk = [&](const char* type) { return png_samples::find_chunk(good, type); };
    ASSERT_EQ(chunk("tEXt").type, "tEXt");
    ASSERT_EQ(chunk("tRNS").type, "tRNS");
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;  // part of libpng's message
    } const cases[] = {
        {"IHDR's CRC", changed(good, chunk("IHDR").crc()), "CRC"},
        {"a colour in PLTE", changed(good, chunk("PLTE").data() + 4), "CRC"},
        {"an alpha in tRNS", changed(good, chunk("tRNS").data()), "CRC"},
        {"a letter of the text", changed(good, chunk("tEXt").data() + 2), "CRC"},
        {"compressed pixels", changed(good, chunk("IDAT").data() + 5), "IDAT"},
        {"IDAT's CRC", changed(good, chunk("IDAT").crc()), "CRC"},
        {"IEND's CRC", changed(good, chunk("IEND").crc()), "CRC"},
        {"compressed pixels, CRCs mended", png_samples::with_crcs_mended(changed(good, chunk("IDAT").data() + 1, 0xff)),
         "IDAT"},
        {"an unknown colour type", png_samples::with_crcs_mended(changed(good, chunk("IHDR").data() + 9, 0x04)), "IHDR"},
        {"no PLTE before the pixels", without_chunk(good, "PLTE"), "PLTE"},
        {"IHDR not first", without_chunk(good, "IHDR"), "IHDR"},
        {"width 0", claiming(0, 5), "IHDR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngImage out;
        EXPECT_EQ(read(c.file, out), PngRead::damaged);
        EXPECT_NE(std::string(out.detail).find(c.reason), std::string::npos) << "told: " << out.detail;
        expect_empty(out);
    }
    EXPECT_STREQ(png_read_text(PngRead::damaged), "the file is damaged");
}

// Every allocation of a read, libpng's and the picture's, failing in turn:
// each is told as a lack of memory and frees what was taken (the sanitizer
// build finds any leak).
TEST(PngRefusal, EveryFailedAllocationIsToldAndFreed) {
    for (const Bytes& file : {small_palette_png(), rgb_png(33, 21, true), rgb_png(5, 300, false)})
        expect_every_failed_allocation_told([&](PngImage& out) { return read(file, out); });
}

}  // namespace
