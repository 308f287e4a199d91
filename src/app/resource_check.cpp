#include "app/resource_check.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "codec/lzss_decoder.h"
#include "core/regular_file.h"
#include "shell/resources.h"

namespace {

constexpr size_t MAX_RESOURCE_BYTES = 64u << 20;
constexpr size_t SIGNATURE_BYTES = 4;  // "slh." plain, "slh!" packed

// The whole body of the file, decompressed when it is packed.  The file is
// read raw and decoded here, not through the library's packed files: Allegro's
// decoder gives heap garbage for a damaged stream, differently each time, so
// the bytes checked would not be the bytes loaded.  A stream this decoder
// accepts, Allegro decodes to the same bytes every time.
bool read_body(const char* path, std::vector<uint8_t>* body) {
    PACKFILE* f = pack_fopen_regular(path);
    if (!f) return false;
    std::vector<uint8_t> file;
    uint8_t buf[16384];
    long n;
    while ((n = pack_fread(buf, sizeof buf, f)) > 0) {
        file.insert(file.end(), buf, buf + n);
        if (file.size() > MAX_RESOURCE_BYTES) break;
    }
    const bool read = !pack_ferror(f) && file.size() <= MAX_RESOURCE_BYTES;
    pack_fclose(f);
    if (!read || file.size() < SIGNATURE_BYTES) return false;
    const uint32_t signature = (uint32_t(file[0]) << 24) | (uint32_t(file[1]) << 16) | (uint32_t(file[2]) << 8) | file[3];
    if (signature == static_cast<uint32_t>(F_NOPACK_MAGIC)) {
        body->assign(file.begin() + SIGNATURE_BYTES, file.end());
        return true;
    }
    if (signature != static_cast<uint32_t>(F_PACK_MAGIC)) return false;  // as the library refuses it
    return lzss_decode(file.data() + SIGNATURE_BYTES, file.size() - SIGNATURE_BYTES, *body, MAX_RESOURCE_BYTES);
}

// Big-endian reading with bounds: every read fails once the end is passed.
struct Reader {
    const std::vector<uint8_t>& data;
    size_t pos = 0;
    size_t end;
    bool ok = true;

    explicit Reader(const std::vector<uint8_t>& d) : data(d), end(d.size()) {}
    Reader(const std::vector<uint8_t>& d, size_t from, size_t to) : data(d), pos(from), end(to) {}

    bool has(size_t n) const { return ok && n <= end - pos; }
    uint32_t bytes(int n) {
        if (!has(static_cast<size_t>(n))) { ok = false; return 0; }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | data[pos++];
        return v;
    }
    uint32_t u32() { return bytes(4); }
    uint32_t u16() { return bytes(2); }
    void skip(size_t n) {
        if (!has(n)) ok = false;
        else pos += n;
    }
};

bool bitmap_sound(Reader r, size_t size) {
    const uint32_t depth = r.u16(), w = r.u16(), h = r.u16();
    return r.ok && depth == 8 && w > 0 && h > 0 && size == 6 + static_cast<size_t>(w) * h;
}

bool font_sound(Reader r) {
    if (r.u16() != 0) return false;  // the 4.x layout starts with a zero word
    const uint32_t ranges = r.u16();
    if (!r.ok || ranges == 0) return false;
    for (uint32_t i = 0; i < ranges; ++i) {
        const uint32_t kind = r.bytes(1);
        const uint32_t first = r.u32(), last = r.u32();
        if (!r.ok || kind > 1 || first > last || last - first > 0xFFFF) return false;
        for (uint32_t ch = first; ch <= last; ++ch) {
            const uint32_t w = r.u16(), h = r.u16();
            const size_t bytes = kind == 1 ? ((w + 7) / 8) * static_cast<size_t>(h) : static_cast<size_t>(w) * h;
            r.skip(bytes);
            if (!r.ok) return false;
        }
    }
    return r.ok;
}

uint32_t tag(const char* t) {
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

// Whether Allegro's loader decodes objects of this type itself (anything else
// it keeps as plain bytes).  DAT_END marks the free places of its table of
// loaders, whose load function is null: an object of that type, or one read
// past the end of the file, would be "loaded" by calling it.
bool decoded_by_loader(uint32_t type) {
    switch (static_cast<int>(type)) {
    case DAT_END: case DAT_FILE: case DAT_FONT: case DAT_SAMPLE: case DAT_MIDI: case DAT_PATCH:
    case DAT_FLI: case DAT_BITMAP: case DAT_RLE_SPRITE: case DAT_C_SPRITE: case DAT_XC_SPRITE:
    case DAT_PALETTE:
        return true;
    default:
        return false;
    }
}

// One object: its properties, then its type, sizes and body.  index: its
// place in the editor's table, or -1 for an object after the table, which
// must be one the loader keeps as plain bytes (the grabber's GrabberInfo).
bool object_sound(Reader& r, int index) {
    uint32_t type = r.u32();
    while (r.ok && type == tag("prop")) {
        r.u32();  // the property's type
        r.skip(r.u32());
        type = r.u32();
    }
    const uint32_t stored = r.u32(), unpacked = r.u32();
    if (!r.ok || stored != unpacked || !r.has(stored)) return false;  // packed chunks are not ours
    Reader body(r.data, r.pos, r.pos + stored);
    r.skip(stored);
    if (index < 0) return !decoded_by_loader(type);
    if (static_cast<int>(type) != resource_kind(index)) return false;
    switch (type) {
    case DAT_BITMAP: return bitmap_sound(body, stored);
    case DAT_PALETTE: return stored >= 256 * 4;
    default: return font_sound(body);
    }
}

}  // namespace

bool resource_file_sound(const char* path) {
    std::vector<uint8_t> body;
    if (!read_body(path, &body)) return false;
    Reader r(body);
    if (r.u32() != tag("ALL.")) return false;
    const uint32_t count = r.u32();
    if (!r.ok || count < RES_COUNT) return false;
    for (int i = 0; i < RES_COUNT; ++i)
        if (!object_sound(r, i)) return false;
    // The loader reads as many objects as the count says, so every one of
    // them must be there.
    for (uint32_t i = RES_COUNT; i < count; ++i)
        if (!object_sound(r, -1)) return false;
    return true;
}
