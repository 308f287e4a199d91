// PNG files of every kind, written with libpng directly, for the tests and
// the fuzz seeds: the kinds other programs write (greyscale, grey with alpha,
// RGB, RGBA, 1 to 16 bits, tRNS colours, interlacing, text chunks) that the
// editor's own writer never makes; and a look at the chunks of a file, to
// damage one on purpose or to mend the CRCs after a change.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace png_samples {

using Bytes = std::vector<unsigned char>;

struct Sample {
    int w = 1, h = 1;
    int color_type = PNG_COLOR_TYPE_RGB;  // PNG_COLOR_TYPE_*
    int depth = 8;                         // bits a sample: 1, 2, 4, 8 or 16
    bool interlaced = false;
    // w x h pixels of channels() samples each, row by row, each within depth.
    std::vector<uint16_t> samples;
    std::vector<png_color> palette;           // a palette image's PLTE
    std::vector<unsigned char> palette_alpha;  // its tRNS, when not empty
    bool has_trns_color = false;              // grey or RGB: the transparent colour
    png_color_16 trns_color{};
    std::string text;  // a tEXt chunk ("Comment") before the image, when not empty

    int channels() const;
    uint16_t& at(int x, int y, int channel) { return samples[(size_t(y) * w + x) * channels() + channel]; }
    uint16_t at(int x, int y, int channel) const { return samples[(size_t(y) * w + x) * channels() + channel]; }
    // samples sized for w x h, all 0.
    void clear();
};

// The PNG file of the sample; empty when libpng refused it.
Bytes encode(const Sample& sample);
// A w x h image of zeros, written a row at a time: a decompression bomb, as
// large as an image as it is small as a file.
Bytes zeros(int w, int h, int color_type, int depth);

struct Chunk {
    size_t offset;  // of its length field
    uint32_t length;
    std::string type;
    size_t data() const { return offset + 8; }
    size_t crc() const { return offset + 8 + length; }
};

// The chunks of a PNG, in order, as far as the bytes hold whole ones.
std::vector<Chunk> chunks(const Bytes& png);
// The first chunk of that type; offset 0 when there is none.
Chunk find_chunk(const Bytes& png, const std::string& type);
// The same file with every chunk's CRC made right again.
Bytes with_crcs_mended(Bytes png);

}  // namespace png_samples
