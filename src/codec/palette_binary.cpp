// The binary palette formats.  Every length and count is checked against the
// bytes there are before a colour is taken, so a short or lying file is
// refused with what is wrong and never read past its end.
#include "codec/palette_binary.h"

#include <cstring>
#include <string>

#include "codec/color_widening.h"
#include "codec/png_codec.h"
#include "codec/rgba_image.h"
#include "core/alloc.h"

namespace {

// Three readers take a whole file as a byte vector, check it, and either return through refusal()
// or set the first entries of the caller's palette and return how many. Two writers go the other
// way, one into a byte vector and one into a packfile. Each reader finishes its checks before it
// touches the palette, which is what keeps the palette unchanged on a refusal. No state outlives a
// call.
constexpr size_t RIFF_HEADER_BYTES = 12;  // "RIFF", its length, the form type
constexpr size_t CHUNK_HEADER_BYTES = 8;  // its id and length
constexpr size_t RIFF_COLOR_BYTES = 4;    // red, green, blue, flags
constexpr size_t PALETTE_VERSION_BYTES = 4;  // version, count

// A refusal is told by its non-empty reason, not by the count of 0, so `reason` must hold text.
PaletteFileRead refusal(std::string reason) { return {0, std::move(reason)}; }

unsigned little16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is made unsigned before its shift: 0x80 << 24 does not fit a signed int, while the
// lower three bytes always do.
uint32_t little32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
unsigned big16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

// Sets the three components one by one, so the entry's filler keeps its value.
void set_8bit(RGB& entry, const unsigned char* rgb) {
    entry.r = static_cast<unsigned char>(rgb_to_6bit(rgb[0]));
    entry.g = static_cast<unsigned char>(rgb_to_6bit(rgb[1]));
    entry.b = static_cast<unsigned char>(rgb_to_6bit(rgb[2]));
}

std::string count_reason(unsigned count) {
    return "it counts " + std::to_string(count) + " colours, not 1 to 256";
}

// The offset of the first chunk `id` after the RIFF header, or 0 for none;
// `length` gets its length.
size_t find_chunk(const std::vector<unsigned char>& bytes, const char* id, uint32_t& length) {
    // Chunks start at offset 12, which leaves 0 free to mean "none".
    size_t at = RIFF_HEADER_BYTES;
    while (at + CHUNK_HEADER_BYTES <= bytes.size()) {
        length = little32(&bytes[at + 4]);
        // A match returns before its length is compared with the file, so the caller must check
        // that the body is really there.
        if (std::memcmp(&bytes[at], id, 4) == 0) return at;
        // Chunks are padded to an even length.
        const uint64_t next = uint64_t(at) + CHUNK_HEADER_BYTES + length + (length & 1);
        // The sum is 64-bit so that a huge length cannot wrap round to an earlier offset. A chunk
        // at 12 of length 5 leads to 12 + 8 + 5 + 1 = 26.
        if (next > bytes.size()) break;
        at = static_cast<size_t>(next);
    }
    return 0;
}

}  // namespace

bool starts_riff(const unsigned char* head, size_t size) { return size >= 4 && std::memcmp(head, "RIFF", 4) == 0; }

PaletteFileRead read_act_bytes(const std::vector<unsigned char>& bytes, RGB* palette) {
    if (bytes.size() != ACT_FILE_SIZE && bytes.size() != ACT_COUNTED_FILE_SIZE)
        return refusal("a Photoshop colour table has 768 or 772 bytes, not " + std::to_string(bytes.size()));
    unsigned count = PAL_SIZE;
    // The transparent index after the count is the file's business: the
    // editor's transparent colour is always entry 0.
    if (bytes.size() == ACT_COUNTED_FILE_SIZE) count = big16(&bytes[ACT_FILE_SIZE]);
    // The counted form can hold any 16-bit number: 01 00 gives 256 and passes, 01 01 gives 257 and
    // is refused.
    if (count < 1 || count > PAL_SIZE) return refusal(count_reason(count));
    for (unsigned i = 0; i < count; ++i) set_8bit(palette[i], &bytes[3 * i]);
    return {static_cast<int>(count), ""};
}

PaletteFileRead read_riff_bytes(const std::vector<unsigned char>& bytes, RGB* palette) {
    // This also guarantees the form type in bytes 8 to 11. The length in the RIFF header is not
    // consulted; the vector's size is the bound.
    if (bytes.size() < RIFF_HEADER_BYTES || !starts_riff(bytes.data(), bytes.size()))
        return refusal("it is cut short before its RIFF header ends");
    if (std::memcmp(&bytes[8], "PAL ", 4) != 0) {
        // Unprintable bytes become '?' so the reason stays plain ASCII; the casts matter where
        // char is signed.
        std::string kind(bytes.begin() + 8, bytes.begin() + 12);
        for (char& c : kind)
            if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
        return refusal("a RIFF file of kind \"" + kind + "\", not a palette (\"PAL \")");
    }
    uint32_t length = 0;
    const size_t data = find_chunk(bytes, "data", length);
    if (data == 0) return refusal("its RIFF palette has no data chunk");
    const size_t body = data + CHUNK_HEADER_BYTES;
    // Both the chunk's declared length and the bytes present must cover the version and count.
    if (length < PALETTE_VERSION_BYTES || body + PALETTE_VERSION_BYTES > bytes.size())
        return refusal("its data chunk ends before its colour count");
    const unsigned count = little16(&bytes[body + 2]);
    if (count < 1 || count > PAL_SIZE) return refusal(count_reason(count));
    // 256 colours need 4 + 256 * 4 = 1028 bytes. A longer chunk is accepted and its rest ignored.
    const uint64_t needed = PALETTE_VERSION_BYTES + uint64_t(count) * RIFF_COLOR_BYTES;
    if (length < needed || body + needed > bytes.size())
        return refusal("its data chunk ends before its " + std::to_string(count) + " colours");
    for (unsigned i = 0; i < count; ++i)
        set_8bit(palette[i], &bytes[body + PALETTE_VERSION_BYTES + i * RIFF_COLOR_BYTES]);
    return {static_cast<int>(count), ""};
}

PaletteFileRead read_swatch_png(const std::vector<unsigned char>& bytes, RGB* palette) {
    PngImage image;
    const PngRead read = read_png(bytes.data(), bytes.size(), image);
    if (read != PngRead::ok) return refusal(png_read_text(read));
    if (image.height != 1 || image.width > PAL_SIZE)
        return refusal("a palette swatch is one row of at most 256 pixels, not " + std::to_string(image.width) +
                       " x " + std::to_string(image.height));
    // Gathered here first because the indexed branch assigns whole entries, filler included; the
    // last loop passes on only red, green and blue.
    PALETTE colors;
    for (int i = 0; i < image.width; ++i) {
        if (image.indexed) {
            // Entry i is the colour pixel i shows, not entry i of the PNG's own palette: if pixel
            // 0 holds index 7, entry 0 gets colour 7.
            colors[i] = image.palette[getpixel(image.indexed.get(), i, 0)];
        } else {
            set_8bit(colors[i], image.rgba.row(0) + i * RgbaImage::BYTES_PER_PIXEL);
        }
    }
    for (int i = 0; i < image.width; ++i) {
        palette[i].r = colors[i].r;
        palette[i].g = colors[i].g;
        palette[i].b = colors[i].b;
    }
    return {image.width, ""};
}

std::vector<unsigned char> act_bytes(const RGB* palette) {
    std::vector<unsigned char> bytes;
    bytes.reserve(ACT_COUNTED_FILE_SIZE);
    for (int i = 0; i < PAL_SIZE; ++i) {
        bytes.push_back(widen_6bit(palette[i].r));
        bytes.push_back(widen_6bit(palette[i].g));
        bytes.push_back(widen_6bit(palette[i].b));
    }
    // High byte first, 1 then 0, which big16 reads back as 256.
    const unsigned char tail[] = {PAL_SIZE >> 8, PAL_SIZE & 0xff, 0, 0};  // count 256, transparent index 0
    bytes.insert(bytes.end(), tail, tail + sizeof tail);
    return bytes;
}

bool write_swatch_png(PACKFILE* f, const RGB* palette) {
    BitmapPtr swatch(new_bitmap(PAL_SIZE, 1));
    if (!swatch) return false;
    // Each pixel holds its own index, so entries of equal colour stay separate and keep their
    // places.
    for (int i = 0; i < PAL_SIZE; ++i) putpixel(swatch.get(), i, 0, i);
    return write_png(f, swatch.get(), PAL_SIZE, 1, palette);
}
