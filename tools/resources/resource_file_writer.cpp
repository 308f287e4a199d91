#include "resource_file_writer.h"

#include <cstdio>
#include <stdexcept>

namespace res {
namespace {

void put8(std::vector<uint8_t>& out, int v) { out.push_back(static_cast<uint8_t>(v)); }

void put16(std::vector<uint8_t>& out, int v) {
    put8(out, (v >> 8) & 0xFF);
    put8(out, v & 0xFF);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<int>(v >> 16));
    put16(out, static_cast<int>(v & 0xFFFF));
}

void put_tag(std::vector<uint8_t>& out, const char tag[4]) {
    for (int i = 0; i < 4; ++i) put8(out, tag[i]);
}

}  // namespace

void DatafileWriter::add_object(const std::string& name, const char type[4],
                                const std::vector<uint8_t>& body) {
    put_tag(objects_, "prop");
    put_tag(objects_, "NAME");
    put32(objects_, static_cast<uint32_t>(name.size()));
    objects_.insert(objects_.end(), name.begin(), name.end());
    put_tag(objects_, type);
    put32(objects_, static_cast<uint32_t>(body.size()));  // stored size
    put32(objects_, static_cast<uint32_t>(body.size()));  // unpacked size
    objects_.insert(objects_.end(), body.begin(), body.end());
    ++count_;
}

void DatafileWriter::add_bitmap(const std::string& name, const Picture& picture) {
    if (picture.w <= 0 || picture.h <= 0 || picture.w > 0x7FFF || picture.h > 0x7FFF)
        throw std::invalid_argument("bitmap " + name + " has an impossible size");
    std::vector<uint8_t> body;
    put16(body, 8);  // colour depth
    put16(body, picture.w);
    put16(body, picture.h);
    body.insert(body.end(), picture.px.begin(), picture.px.end());
    add_object(name, "BMP ", body);
}

void DatafileWriter::add_font(const std::string& name, const FontData& font) {
    std::vector<uint8_t> body;
    put16(body, 0);  // 0: the font layout with character ranges
    put16(body, static_cast<int>(font.ranges.size()));
    for (const FontRange& range : font.ranges) {
        if (static_cast<int>(range.glyphs.size()) != range.last - range.first + 1)
            throw std::invalid_argument("font " + name + " has a range of the wrong length");
        put8(body, 1);  // monochrome
        put32(body, static_cast<uint32_t>(range.first));
        put32(body, static_cast<uint32_t>(range.last));
        for (const MonoGlyph& g : range.glyphs) {
            if (static_cast<int>(g.bits.size()) != (g.w + 7) / 8 * g.h)
                throw std::invalid_argument("font " + name + " has a malformed glyph");
            put16(body, g.w);
            put16(body, g.h);
            body.insert(body.end(), g.bits.begin(), g.bits.end());
        }
    }
    add_object(name, "FONT", body);
}

void DatafileWriter::add_palette(const std::string& name, const PaletteData& palette) {
    std::vector<uint8_t> body;
    for (const auto& e : palette.rgb) {
        for (int c = 0; c < 3; ++c) {
            if (e[c] > 63) throw std::invalid_argument("palette " + name + " is not 6-bit");
            put8(body, e[c]);
        }
        put8(body, 0);  // filler
    }
    add_object(name, "PAL ", body);
}

std::vector<uint8_t> DatafileWriter::bytes() const {
    std::vector<uint8_t> out;
    put_tag(out, "slh.");  // plain (uncompressed) packfile
    put_tag(out, "ALL.");
    put32(out, static_cast<uint32_t>(count_));
    out.insert(out.end(), objects_.begin(), objects_.end());
    return out;
}

bool DatafileWriter::save(const std::string& path, std::string* why) const {
    // Written beside the target and renamed over it, so that an interrupted
    // build never leaves a truncated pelkin.dat that looks up to date.
    const std::string temp = path + ".tmp";
    std::vector<uint8_t> data = bytes();
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        if (why) *why = "cannot create " + temp;
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        if (why) *why = "cannot write " + path;
    }
    return ok;
}

}  // namespace res
