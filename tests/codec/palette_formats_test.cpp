// The palette formats through the table: every written format read back
// exact at 6 bits, files told by their bytes whatever their names, short
// files keeping the entries past their count, and what each reader takes
// beyond the plainest file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec/memory_packfile.h"
#include "codec/palette_codec.h"
#include "codec/palette_formats.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Every 6-bit value in every component, and no two entries alike.
void varied_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        p[i].r = static_cast<unsigned char>(i % 64);
        p[i].g = static_cast<unsigned char>((i * 7 + i / 64) % 64);
        p[i].b = static_cast<unsigned char>(63 - (i * 5) % 64);
        p[i].filler = static_cast<unsigned char>(i);
    }
}

// Each entry (9, 9, 9) with filler 77: what a read must leave where the file
// gives no colour.
void marked_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = RGB{9, 9, 9, 77};
}

Bytes written(const PaletteFormatRow& row, const RGB* palette) {
    MemorySink sink;
    EXPECT_TRUE(row.write(sink.get(), palette)) << row.word;
    return Bytes(sink.data(), sink.data() + sink.size());
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The row a file of these bytes and this name is taken for, and what that
// row reads of it into a marked palette.
struct Read {
    const PaletteFormatRow* row = nullptr;
    PaletteReadResult result;
    PALETTE palette;
};

Read read(const std::string& name, const Bytes& bytes) {
    Read r;
    marked_palette(r.palette);
    r.row = recognise_palette(name, bytes.data(), std::min(bytes.size(), PALETTE_HEAD_BYTES), bytes.size());
    if (!r.row) return r;
    MemoryPackfile in(bytes.data(), bytes.size());
    r.result = r.row->read(in.get(), bytes.size(), r.palette);
    return r;
}

bool same_colors(const RGB& a, const RGB& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(PaletteFormats, TheSixWrittenFormatsInTheirOrderWithTheirWordsAndCaptions) {
    std::vector<std::string> seen;
    for (const PaletteFormatRow* row : writable_palette_formats())
        seen.push_back(std::string(row->word) + " " + row->caption + " ." + row->extensions.front());
    EXPECT_EQ(seen, (std::vector<std::string>{"raw Pal .pal", "jasc Jasc .pal", "gpl Gpl .gpl", "hex Hex .hex",
                                              "act Act .act", "png Png .png"}));
    EXPECT_EQ(palette_format_of_name("a.PAL"), &palette_format(PaletteFormat::raw)) << ".pal stays the raw file";
    EXPECT_EQ(palette_format_of_name("a.png"), &palette_format(PaletteFormat::png));
    EXPECT_EQ(palette_format_of_name("a.txt"), nullptr);
    EXPECT_EQ(palette_format_of_word("riff"), nullptr) << "RIFF palettes are read, not written";
}

TEST(PaletteFormats, EveryWrittenFormatReadsBackTheWholePaletteExactAndKeepsTheFillers) {
    PALETTE palette;
    varied_palette(palette);
    for (const PaletteFormatRow* row : writable_palette_formats()) {
        SCOPED_TRACE(row->word);
        const Read back = read(std::string("out.") + row->extensions.front(), written(*row, palette));
        ASSERT_EQ(back.row, row) << "its own file is taken for another format";
        ASSERT_EQ(back.result.status, PaletteReadStatus::ok) << back.result.reason;
        EXPECT_EQ(back.result.count, PAL_SIZE);
        for (int i = 0; i < PAL_SIZE; ++i) {
            ASSERT_TRUE(same_colors(back.palette[i], palette[i])) << "entry " << i;
            ASSERT_EQ(back.palette[i].filler, 77) << "entry " << i;
        }
    }
}

// "" when the file starts with `start`, else what it starts with instead.
std::string starting(const Bytes& file, const std::string& start) {
    const std::string head(file.begin(), file.begin() + std::min(file.size(), start.size()));
    return head == start ? "" : head;
}

TEST(PaletteFormats, TheWrittenBytesAreEachFormatsOwn) {
    PALETTE palette;
    varied_palette(palette);
    palette[1] = RGB{63, 0, 32, 0};  // 255, 0, 130 in 8 bits
    Bytes raw(PALETTE_FILE_SIZE);
    encode_palette(palette, raw.data());
    EXPECT_EQ(written(palette_format(PaletteFormat::raw), palette), raw) << "the raw file is today's";

    const Bytes act = written(palette_format(PaletteFormat::act), palette);
    ASSERT_EQ(act.size(), 772u);
    EXPECT_EQ(Bytes(act.begin() + 3, act.begin() + 6), (Bytes{255, 0, 130}));
    EXPECT_EQ(Bytes(act.end() - 4, act.end()), (Bytes{1, 0, 0, 0})) << "count 256, transparent index 0";

    const Bytes jasc = written(palette_format(PaletteFormat::jasc), palette);
    EXPECT_EQ(starting(jasc, "JASC-PAL\r\n0100\r\n256\r\n0 0 255\r\n255 0 130\r\n"), "");
    const Bytes hex = written(palette_format(PaletteFormat::hex), palette);
    EXPECT_EQ(starting(hex, "0000ff\nff0082\n"), "");
    const Bytes gpl = written(palette_format(PaletteFormat::gpl), palette);
    EXPECT_EQ(starting(gpl, "GIMP Palette\n"), "");
    EXPECT_NE(std::string(gpl.begin(), gpl.end()).find("\n255   0 130\tIndex 1\n"), std::string::npos);
}

std::string gimp_text(int n) {
    std::string s = "GIMP Palette\nName: warm\nColumns: 4\n#\n";
    for (int i = 0; i < n; ++i) s += std::to_string(i % 64 * 4) + " 8 252\tc" + std::to_string(i) + "\n";
    return s;
}

Bytes riff_file(const char* kind, int n) {
    Bytes body = {0x00, 0x03, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8)};
    for (int i = 0; i < n; ++i) body.insert(body.end(), {static_cast<unsigned char>(i * 4), 8, 252, 0});
    Bytes f = text("RIFF");
    const uint32_t riff_size = static_cast<uint32_t>(4 + 8 + body.size());
    for (int s = 0; s < 32; s += 8) f.push_back(static_cast<unsigned char>(riff_size >> s));
    f.insert(f.end(), kind, kind + 4);
    // A chunk before the data, as some writers put one, to be stepped over.
    f.insert(f.end(), {'o', 't', 'h', 'r', 3, 0, 0, 0, 1, 2, 3, 0});
    const Bytes data = text("data");
    f.insert(f.end(), data.begin(), data.end());
    for (int s = 0; s < 32; s += 8) f.push_back(static_cast<unsigned char>(body.size() >> s));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

TEST(PaletteFormats, FilesAreToldByTheirBytesWhateverTheirName) {
    Bytes act768(768, 200), act772(768, 200);
    act772.insert(act772.end(), {0, 16, 0xff, 0xff});
    const struct {
        const char* what;
        std::string name;
        Bytes bytes;
        PaletteFormat format;
        bool read;
    } cases[] = {
        {"a GIMP file named .pal", "warm.pal", text(gimp_text(16)), PaletteFormat::gpl, true},
        {"a RIFF palette named .pal", "warm.pal", riff_file("PAL ", 16), PaletteFormat::riff, true},
        {"JASC text named .pal", "warm.pal", text("JASC-PAL\n0100\n1\n4 8 12\n"), PaletteFormat::jasc, true},
        {"JASC text named .txt", "warm.txt", text("JASC-PAL\n0100\n1\n4 8 12\n"), PaletteFormat::jasc, true},
        {"the raw palette", "warm.pal", Bytes(768, 5), PaletteFormat::raw, true},
        {"a RIFF sound named .pal: refused as what it is", "warm.pal", riff_file("WAVE", 16), PaletteFormat::riff,
         false},
        {"an act of 768 bytes", "warm.act", act768, PaletteFormat::act, true},
        {"an act of 772 bytes", "warm.ACT", act772, PaletteFormat::act, true},
        {"a colour list", "warm.hex", text("ff0000\n"), PaletteFormat::hex, true},
        {"an unknown text named .pal: the raw palette's reason", "warm.pal", text("hello"), PaletteFormat::raw,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = read(c.name, c.bytes);
        ASSERT_EQ(r.row, &palette_format(c.format));
        EXPECT_EQ(r.result.status == PaletteReadStatus::ok, c.read) << r.result.reason;
    }
    EXPECT_EQ(read("warm.txt", text("ff0000\n")).row, nullptr) << "a headerless list needs its name";
}

TEST(PaletteFormats, AShortFileSetsItsColoursAndKeepsTheRest) {
    Bytes act(768, 0);
    for (int i = 0; i < 16; ++i) act[3 * i] = static_cast<unsigned char>(i * 4), act[3 * i + 1] = 8, act[3 * i + 2] = 252;
    act.insert(act.end(), {0, 16, 0, 0});
    std::string jasc = "JASC-PAL\r\n0100\r\n16\r\n", hex;
    for (int i = 0; i < 16; ++i) {
        jasc += std::to_string(i * 4) + " 8 252\r\n";
        char line[8];
        std::snprintf(line, sizeof line, "%02x08fc", i * 4);
        hex += std::string(i % 2 ? "#" : "") + line + (i % 3 ? "\r\n" : "\n");  // "#" and CR LF taken too
    }
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"j.pal", text(jasc)}, {"g.gpl", text(gimp_text(16))}, {"h.hex", text(hex)},
                 {"a.act", act},        {"r.pal", riff_file("PAL ", 16)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(c.name, c.bytes);
        ASSERT_EQ(r.result.status, PaletteReadStatus::ok) << r.result.reason;
        EXPECT_EQ(r.result.count, 16);
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(same_colors(r.palette[i], RGB{static_cast<unsigned char>(i), 2, 63, 0})) << i;
        for (int i = 16; i < PAL_SIZE; ++i) ASSERT_TRUE(same_colors(r.palette[i], RGB{9, 9, 9, 0})) << i;
    }
}

TEST(PaletteFormats, ARefusedFileLeavesThePaletteAsItWas) {
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"j.pal", "JASC-PAL\n0100\n2\n1 2 3\n4 5\n", "line 5 is not three numbers from 0 to 255"},
        {"j.pal", "JASC-PAL\n0200\n1\n1 2 3\n", "line 2 is not the version 0100"},
        {"j.pal", "JASC-PAL\n0100\n0\n", "line 3 is not a colour count from 1 to 256"},
        {"g.gpl", gimp_text(257), "it holds 257 colours, more than the 256 of a palette"},
        {"g.gpl", "GIMP Palette\n1 2 3 4\n1 2 -3\n", "line 3 is not three numbers from 0 to 255"},
        {"h.hex", "ff00001\n", "line 1 is not a colour rrggbb"},
        {"h.hex", "\n\n", "it holds no colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Read r = read(c.name, text(c.text));
        ASSERT_NE(r.row, nullptr);
        EXPECT_EQ(r.result.status, PaletteReadStatus::bad_file);
        EXPECT_EQ(r.result.reason, c.reason);
        for (int i = 0; i < PAL_SIZE; ++i) ASSERT_TRUE(same_colors(r.palette[i], RGB{9, 9, 9, 0})) << i;
    }
}

}  // namespace
