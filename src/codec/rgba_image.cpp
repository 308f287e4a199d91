// Matching a true-colour picture to the palette.  A picture of millions of
// pixels holds at most 64 x 64 x 64 different colours once they are reduced
// to the palette's 6 bits, so each of those is searched for once and the
// answer kept: the cost stays bounded by the palette search of those colours
// plus one table look-up a pixel, however large the picture.  A picture no
// larger than the canvas is searched pixel by pixel instead: its searches
// cost less than the table's 288 KB, which would be most of what an import
// of it holds.
#include "codec/rgba_image.h"

#include <algorithm>
#include <cstring>

#include "core/alloc.h"
#include "model/nearest_color.h"

namespace {

constexpr int LEVELS = 64;  // values of a 6-bit component
constexpr size_t COLORS = size_t(LEVELS) * LEVELS * LEVELS;
// Pictures of up to this many pixels (128 x 128) are matched without the table.
constexpr size_t UNCACHED_PIXELS_MAX = COLORS / 16;

// The answers found so far, one byte each, and one bit a colour telling
// whether it was searched for yet; or, for a small picture, no table and a
// search every time.
class MatchCache {
public:
    MatchCache(const RGB* palette, int first, bool keep_answers)
        : palette_(palette), first_(first),
          memory_(keep_answers ? static_cast<unsigned char*>(new_memory(COLORS + COLORS / 8)) : nullptr),
          ready_(!keep_answers || memory_) {
        if (memory_) std::memset(known(), 0, COLORS / 8);
    }
    bool ready() const { return ready_; }

    int index_of(int r, int g, int b) {
        if (!memory_) return search(r, g, b);
        const size_t key = (size_t(r) * LEVELS + size_t(g)) * LEVELS + size_t(b);
        unsigned char& bits = known()[key / 8];
        const unsigned char bit = static_cast<unsigned char>(1u << (key % 8));
        if (!(bits & bit)) {
            answers()[key] = static_cast<unsigned char>(search(r, g, b));
            bits |= bit;
        }
        return answers()[key];
    }

private:
    int search(int r, int g, int b) const {
        return first_ + nearest_color(palette_ + first_, PAL_SIZE - first_, r, g, b);
    }
    unsigned char* answers() const { return memory_.get(); }
    unsigned char* known() const { return memory_.get() + COLORS; }

    const RGB* palette_;
    int first_;
    MemoryPtr<> memory_;
    bool ready_;
};

}  // namespace

bool allocate_rgba(RgbaImage& image, int w, int h) {
    image.pixels.reset();
    image.w = image.h = 0;
    if (w <= 0 || h <= 0) return false;
    image.pixels.reset(static_cast<unsigned char*>(new_memory(size_t(w) * size_t(h) * RgbaImage::BYTES_PER_PIXEL)));
    if (!image.pixels) return false;
    image.w = w;
    image.h = h;
    return true;
}

BITMAP* match_rgba_to_palette(const RgbaImage& picture, const RGB* palette, int first) {
    if (!picture.pixels) return nullptr;
    first = std::clamp(first, 0, PAL_SIZE - 1);
    MatchCache cache(palette, first, size_t(picture.w) * size_t(picture.h) > UNCACHED_PIXELS_MAX);
    if (!cache.ready()) return nullptr;
    BitmapPtr out(new_bitmap(picture.w, picture.h));
    if (!out) return nullptr;
    for (int y = 0; y < picture.h; ++y) {
        const unsigned char* in = picture.row(y);
        unsigned char* line = out->line[y];
        for (int x = 0; x < picture.w; ++x, in += RgbaImage::BYTES_PER_PIXEL) {
            line[x] = in[3] == 0 ? 0
                                 : static_cast<unsigned char>(
                                       cache.index_of(rgb_to_6bit(in[0]), rgb_to_6bit(in[1]), rgb_to_6bit(in[2])));
        }
    }
    return out.release();
}

BITMAP* match_rgba_for_import(const RgbaImage& picture, const RGB* target, int first, RGB* palette) {
    BITMAP* matched = match_rgba_to_palette(picture, target, first);
    if (matched)
        for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{target[i].r, target[i].g, target[i].b, 0};
    return matched;
}
