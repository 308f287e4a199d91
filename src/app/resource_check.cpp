#include "app/resource_check.h"

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/file_reasons.h"
#include "codec/lzss_decoder.h"
#include "core/regular_file.h"
#include "shell/resources.h"

namespace {

constexpr size_t MAX_RESOURCE_BYTES = 64u << 20;
constexpr size_t SIGNATURE_BYTES = 4;  // "slh." plain, "slh!" packed

// The whole body of the file, decompressed when it is packed; else why not.
// The file is read raw and decoded here, not through the library's packed
// files: Allegro's decoder gives heap garbage for a damaged stream,
// differently each time, so the bytes checked would not be the bytes loaded.
// A stream this decoder accepts, Allegro decodes to the same bytes every time.
std::string read_body(const char* path, std::vector<uint8_t>* body, bool* packed) {
    PACKFILE* f = pack_fopen_regular(path);
    if (!f) return read_failure_reason(path);
    std::vector<uint8_t> file;
    uint8_t buf[16384];
    long n;
    while ((n = pack_fread(buf, sizeof buf, f)) > 0) {
        file.insert(file.end(), buf, buf + n);
        if (file.size() > MAX_RESOURCE_BYTES) break;
    }
    const bool failed = pack_ferror(f);
    pack_fclose(f);
    if (failed) return "could not be read";
    if (file.size() > MAX_RESOURCE_BYTES) return "is larger than any resource file (64 MiB)";
    if (file.size() < SIGNATURE_BYTES) return "not a datafile: it is shorter than a packfile signature";
    const uint32_t signature = (uint32_t(file[0]) << 24) | (uint32_t(file[1]) << 16) | (uint32_t(file[2]) << 8) | file[3];
    *packed = signature == static_cast<uint32_t>(F_PACK_MAGIC);
    if (signature == static_cast<uint32_t>(F_NOPACK_MAGIC)) {
        body->assign(file.begin() + SIGNATURE_BYTES, file.end());
        return "";
    }
    // Anything else the library refuses too.
    if (!*packed) return "not a datafile: it does not start as a packfile";
    if (!lzss_decode(file.data() + SIGNATURE_BYTES, file.size() - SIGNATURE_BYTES, *body, MAX_RESOURCE_BYTES))
        return "damaged: its packed contents cannot be unpacked";
    return "";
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
        if (!has(static_cast<size_t>(n))) return failed();
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | data[pos++];
        return v;
    }
    uint32_t u32() { return bytes(4); }
    uint32_t u16() { return bytes(2); }
    void skip(size_t n) {
        if (!has(n)) failed();
        else pos += n;
    }
    // The first read past the end stays where it was, for the reason to name.
    uint32_t failed() {
        if (ok) failed_at = pos;
        ok = false;
        return 0;
    }
    size_t failed_at = 0;
};

// What is wrong, and where in the body.
struct Damage {
    size_t at = 0;
    std::string what;  // empty while nothing is
    bool note(size_t where, std::string text) {
        if (what.empty()) {
            at = where;
            what = std::move(text);
        }
        return false;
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

// The letters of a type as its tag in the file spells it ("BMP", "FONT").
std::string type_text(uint32_t type) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((type >> shift) & 0xFF);
        text += c >= ' ' && c <= '~' ? c : '?';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

const char* kind_text(int kind) {
    switch (kind) {
    case DAT_FONT: return "a font";
    case DAT_PALETTE: return "a palette";
    default: return "a bitmap";
    }
}

// The body of an object of the kind its type says, `name` as it is told.
bool body_sound(Reader body, size_t stored, uint32_t type, const std::string& name, Damage& damage) {
    switch (type) {
    case DAT_BITMAP:
        return bitmap_sound(body, stored) ||
               damage.note(body.pos, name + ", a bitmap, is not one of 8 bits whose pixels fill it");
    case DAT_PALETTE:
        return stored >= 256 * 4 ||
               damage.note(body.pos, name + ", a palette, holds " + std::to_string(stored) + " bytes, 1024 expected");
    default:
        return font_sound(body) || damage.note(body.pos, name + ", a font, is damaged");
    }
}

// One object: its properties, then its type, sizes and body.  index: its
// place in the editor's table, or -1 for an object after the table, which
// must be one the loader keeps as plain bytes (the grabber's GrabberInfo).
bool object_sound(Reader& r, int index, uint32_t number, Damage& damage) {
    const std::string name = "object " + std::to_string(number);
    const size_t start = r.pos;
    uint32_t type = r.u32();
    while (r.ok && type == tag("prop")) {
        r.u32();  // the property's type
        r.skip(r.u32());
        type = r.u32();
    }
    const size_t type_at = r.pos - 4, sizes_at = r.pos;
    const uint32_t stored = r.u32(), unpacked = r.u32();
    if (!r.ok) return damage.note(r.failed_at, "the file ends inside " + name);
    if (stored != unpacked)
        return damage.note(sizes_at, name + " is packed on its own, which the editor does not read");
    if (!r.has(stored))
        return damage.note(r.pos, name + " announces " + std::to_string(stored) + " bytes, but " +
                                      std::to_string(r.end - r.pos) + " follow");
    Reader body(r.data, r.pos, r.pos + stored);
    r.skip(stored);
    if (index < 0)
        return !decoded_by_loader(type) ||
               damage.note(start, name + ", after the table, is a " + type_text(type) + ", which Allegro would decode");
    if (static_cast<int>(type) != resource_kind(index))
        return damage.note(type_at, name + " is a " + type_text(type) + " where " + kind_text(resource_kind(index)) +
                                      " belongs");
    return body_sound(body, stored, type, name, damage);
}

// Where and what is wrong with the body; nothing when it is sound.
Damage body_damage(const std::vector<uint8_t>& body) {
    Reader r(body);
    Damage damage;
    if (r.u32() != tag("ALL.")) {
        damage.note(0, "no datafile follows the packfile signature");
        return damage;
    }
    const uint32_t count = r.u32();
    if (!r.ok) damage.note(r.failed_at, "the file ends before its count of objects");
    else if (count < RES_COUNT)
        damage.note(4, "it holds " + std::to_string(count) + (count == 1 ? " object" : " objects") +
                           ", the editor needs " + std::to_string(RES_COUNT));
    // The loader reads as many objects as the count says, so every one of
    // them must be there.
    for (uint32_t i = 0; damage.what.empty() && i < count; ++i)
        object_sound(r, i < RES_COUNT ? static_cast<int>(i) : -1, i, damage);
    return damage;
}

}  // namespace

std::string resource_file_problem(const char* path) {
    std::vector<uint8_t> body;
    bool packed = false;
    const std::string unread = read_body(path, &body, &packed);
    if (!unread.empty()) return unread;
    const Damage damage = body_damage(body);
    if (damage.what.empty()) return "";
    // Bytes count from the file's first; in a packed file, from the first
    // one unpacked.
    if (packed) return "damaged at byte " + std::to_string(damage.at) + " of its unpacked contents: " + damage.what;
    return "damaged at byte " + std::to_string(damage.at + SIGNATURE_BYTES) + ": " + damage.what;
}

bool resource_file_sound(const char* path) { return resource_file_problem(path).empty(); }
