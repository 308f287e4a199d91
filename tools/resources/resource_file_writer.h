// The few bytes of Allegro's datafile container, written without Allegro: the
// generator runs at build time and links nothing but the C++ library.
//
// Layout (every number big-endian): the plain packfile signature "slh.", the
// datafile magic "ALL.", a 32-bit object count, then per object a NAME
// property, its four-letter type, the stored and unpacked sizes of its body
// (equal: nothing is compressed) and the body itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace res {

// One glyph of a monochrome font: rows of ((w + 7) / 8) bytes, most
// significant bit leftmost.
struct MonoGlyph {
    int w = 0, h = 0;
    std::vector<uint8_t> bits;
};

// A run of consecutive characters, first and last inclusive.
struct FontRange {
    int first = 0, last = -1;
    std::vector<MonoGlyph> glyphs;
};

struct FontData {
    std::vector<FontRange> ranges;
};

// 256 entries of red, green, blue, each 0 to 63.
struct PaletteData {
    uint8_t rgb[256][3] = {};
};

class DatafileWriter {
public:
    void add_bitmap(const std::string& name, const Picture& picture);
    void add_font(const std::string& name, const FontData& font);
    void add_palette(const std::string& name, const PaletteData& palette);

    int object_count() const { return count_; }
    // The whole file as bytes, signature included.
    std::vector<uint8_t> bytes() const;
    // Writes the file; false (with a reason) when it cannot be written.
    bool save(const std::string& path, std::string* why) const;

private:
    void add_object(const std::string& name, const char type[4],
                    const std::vector<uint8_t>& body);

    std::vector<uint8_t> objects_;
    int count_ = 0;
};

}  // namespace res
