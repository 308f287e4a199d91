// make_fuzz_seeds SEED_DIR RESOURCE_DAT FILTERS_RC: writes the seed corpus of
// every fuzz target, one folder per target, with the editor's own writers: the
// datafile, header, PCX, PBM, palette and configuration writers, the resource
// generator's datafile writer, and the filter file that ships with the editor.
// A few seeds add what no writer of ours produces but other tools' files hold
// (properties of other types, foreign objects, LZSS-packed chunks, a palette
// that is not the first object, PNGs of other colour types and depths, PCX of
// four planes), so that the fuzzers start from every branch.
#include <allegro.h>
#include <allegro/lzss.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codec/config_bytes.h"
#include "codec/datafile_format.h"
#include "codec/datafile_header.h"
#include "codec/datafile_writer.h"
#include "codec/memory_packfile.h"
#include "codec/palette_codec.h"
#include "codec/palette_formats.h"
#include "codec/pbm_codec.h"
#include "codec/pcx_codec.h"
#include "codec/png_codec.h"
#include "core/alloc.h"
#include "resource_file_writer.h"  // the resource generator's
#include "model/bank.h"
#include "shell/resources.h"
#include "support/png_samples.h"

namespace {

using Bytes = std::vector<unsigned char>;

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", why.c_str());
    std::exit(1);
}

std::string seed_root;

void make_dir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) die("cannot create " + path);
}

// Writes seed number n of a target.
void seed(const std::string& target, int n, const Bytes& bytes) {
    const std::string dir = seed_root + "/" + target;
    make_dir(dir);
    char name[32];
    std::snprintf(name, sizeof name, "/seed_%02d", n);
    std::ofstream out(dir + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) die("cannot write a seed of " + target);
}

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) die("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whatever `write` puts into a packfile, as bytes.
template <typename Write>
Bytes written(size_t capacity, Write write) {
    MemorySink sink(capacity);
    if (!sink.get() || !write(sink.get()) || pack_ferror(sink.get())) die("a writer failed");
    return Bytes(sink.data(), sink.data() + sink.size());
}

void put32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}
void put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}
void put_text(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// ---- a bank of the editor's shape ------------------------------------------------

class Bank {
public:
    ~Bank() {
        for (auto& e : entries_) {
            std::free(e->name);
            if (e->bitmap) destroy_bitmap(e->bitmap);
        }
    }
    // Pixel (x, y) is seed + x + 7 y: every pixel differs from its neighbours.
    void add(const char* name, int w, int h, int seed) {
        BITMAP* b = create_bitmap(w, h);
        if (!b) die("no bitmap");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b->line[y][x] = static_cast<unsigned char>(seed + x + 7 * y);
        link(name, b);
    }
    void add_empty() { link(nullptr, nullptr); }
    SPRITE_BANK bank{nullptr, nullptr, 0};

private:
    void link(const char* name, BITMAP* b) {
        entries_.push_back(std::make_unique<SPRITE_ENTRY>());
        SPRITE_ENTRY* e = entries_.back().get();
        *e = SPRITE_ENTRY{name ? new_string(name) : nullptr, b, nullptr, nullptr};
        if (entries_.size() > 1) {
            SPRITE_ENTRY* last = entries_[entries_.size() - 2].get();
            last->next = e;
            e->prev = last;
        } else {
            bank.first = bank.current_sprite = e;
        }
        ++bank.count;
    }
    std::vector<std::unique_ptr<SPRITE_ENTRY>> entries_;
};

void test_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i)
        p[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>((i / 4) % 64),
                   static_cast<unsigned char>(63 - i % 64), static_cast<unsigned char>(i % 7)};
}

// The banks every datafile seed is made of.
void fill_bank(Bank& b, int which) {
    switch (which) {
    case 0: break;  // the palette alone
    case 1: b.add("A", 2, 1, 5); break;
    case 2:
        b.add("BALL", 8, 8, 1);
        b.add_empty();
        b.add("HERO", 3, 5, 40);
        break;
    default:
        b.add("ABCDEFGHIJKLMNOP", 1, 1, 9);
        b.add("", 4, 4, 200);
        b.add("SHIP_2", 16, 2, 128);
        break;
    }
}
constexpr int BANKS = 4;

// The body after the magic, as the datafile reader targets take it.
Bytes datafile_body(const SPRITE_BANK& bank, DatafileLayout layout, const AnimationSet* animations = nullptr,
                    const RampSet* ramps = nullptr) {
    PALETTE palette;
    test_palette(palette);
    Bytes all = written(1 << 16, [&](PACKFILE* f) {
        return encode_datafile_body(f, bank, palette, layout, nullptr, nullptr, animations, ramps);
    });
    return Bytes(all.begin() + 4, all.end());
}

// Animations of every direction, an escaped name and an empty one, for the
// ANIM object's text.
AnimationSet seed_animations() {
    AnimationSet set;
    set.list.resize(3);
    set.list[0] = {"WALK", {{"BALL", 120}, {"HERO", 65535}}, AnimationDirection::ping_pong, true};
    set.list[1] = {"die\\x:\t", {{"hero", 1}}, AnimationDirection::reverse, false};
    set.list[2] = {"Idle", {}, AnimationDirection::forward, true};
    return set;
}

Bytes lzss_packed(const Bytes& data) {
    return written(2 * data.size() + 64, [&](PACKFILE* f) {
        LZSS_PACK_DATA* lzss = create_lzss_pack_data();
        if (!lzss) return false;
        const int result = lzss_write(f, lzss, static_cast<int>(data.size()), const_cast<unsigned char*>(data.data()), 1);
        free_lzss_pack_data(lzss);
        return result == 0;
    });
}

// Named objects as other tools write them: a property of another type, a
// packed image chunk and a foreign object that the reader skips.
Bytes foreign_v22_body() {
    Bytes b;
    put32(b, 3);
    put_text(b, "propNAME");
    put32(b, 3);
    put_text(b, "PAL");
    put_text(b, "PAL ");
    put32(b, PAL_OBJECT_BYTES);
    put32(b, PAL_OBJECT_BYTES);
    for (int i = 0; i < PAL_OBJECT_BYTES; ++i) b.push_back(static_cast<unsigned char>(i % 64));

    put_text(b, "propORIG");
    put32(b, 7);
    put_text(b, "pic.pcx");
    put_text(b, "propNAME");
    put32(b, 3);
    put_text(b, "zip");
    Bytes image;
    put16(image, 8);
    put16(image, 12);
    put16(image, 6);
    for (int i = 0; i < 12 * 6; ++i) image.push_back(static_cast<unsigned char>(i / 9));
    const Bytes packed = lzss_packed(image);
    put_text(b, "BMP ");
    put32(b, static_cast<uint32_t>(packed.size()));
    put32(b, static_cast<uint32_t>(-static_cast<int32_t>(image.size())));
    append(b, packed);

    put_text(b, "FONT");
    put32(b, 4);
    put32(b, 4);
    put32(b, 0);
    return b;
}

Bytes named_object(const std::string& tag, const Bytes& data, const std::vector<std::pair<std::string, std::string>>& properties) {
    Bytes b;
    for (const auto& p : properties) {
        put_text(b, "prop" + p.first);
        put32(b, static_cast<uint32_t>(p.second.size()));
        put_text(b, p.second);
    }
    put_text(b, tag);
    put32(b, static_cast<uint32_t>(data.size()));
    put32(b, static_cast<uint32_t>(data.size()));
    append(b, data);
    return b;
}

// A named body of what other tools' files hold besides sprites, every kind the
// reader keeps aside: a sample, a true-colour and an empty bitmap, a second
// palette, a nested datafile holding a packed chunk and a datafile of its own,
// a sprite with properties of several types, text.
Bytes mixed_v22_body() {
    Bytes sample = {0, 8, 0, 0, 0x2b, 0x11, 0, 0, 0, 4, 1, 2, 3, 4};
    Bytes deep;
    put16(deep, 24);
    put16(deep, 2);
    put16(deep, 2);
    for (int i = 0; i < 12; ++i) deep.push_back(static_cast<unsigned char>(i * 20));
    Bytes empty_bitmap;
    put16(empty_bitmap, 8);
    put16(empty_bitmap, 0);
    put16(empty_bitmap, 3);
    Bytes sprite;
    put16(sprite, 8);
    put16(sprite, 3);
    put16(sprite, 2);
    for (int i = 0; i < 6; ++i) sprite.push_back(static_cast<unsigned char>(i + 50));
    Bytes palette;
    for (int i = 0; i < PAL_OBJECT_BYTES; ++i) palette.push_back(static_cast<unsigned char>((i * 5) % 64));

    const Bytes text = {'l', 'e', 'v', 'e', 'l', '\n'};
    const Bytes packed_text = lzss_packed(text);
    Bytes inner;
    put32(inner, 0);
    Bytes nested;
    put32(nested, 2);
    append(nested, named_object("FILE", inner, {{"NAME", "EMPTY"}}));
    put_text(nested, "propNAME");
    put32(nested, 4);
    put_text(nested, "TEXT");
    put_text(nested, "DATA");
    put32(nested, static_cast<uint32_t>(packed_text.size()));
    put32(nested, static_cast<uint32_t>(-static_cast<int32_t>(text.size())));
    append(nested, packed_text);

    Bytes b;
    put32(b, 8);
    append(b, named_object("SAMP", sample, {{"DATE", "1-2-2003"}, {"NAME", "ZAP"}}));
    append(b, named_object("PAL ", palette, {{"NAME", "GAME_PAL"}}));
    append(b, named_object("BMP ", sprite, {{"ORIG", "a.pcx"}, {"NAME", "hero"}, {"XPOS", "3"}}));
    append(b, named_object("BMP ", deep, {{"NAME", "SKY"}}));
    append(b, named_object("BMP ", empty_bitmap, {{"NAME", "NONE"}}));
    append(b, named_object("PAL ", palette, {{"NAME", "OTHER"}}));
    append(b, named_object("FILE", nested, {{"NAME", "LEVELS"}}));
    append(b, named_object("DATA", text, {}));
    return b;
}

// A named body with every chunk packed: the palette and three named sprites.
Bytes packed_chunks_v22_body() {
    Bytes b;
    put32(b, 4);
    Bytes pal;
    for (int i = 0; i < PAL_OBJECT_BYTES; ++i) pal.push_back(static_cast<unsigned char>((i * 5) % 64));
    const Bytes packed_pal = lzss_packed(pal);
    put_text(b, "PAL ");
    put32(b, static_cast<uint32_t>(packed_pal.size()));
    put32(b, static_cast<uint32_t>(-static_cast<int32_t>(pal.size())));
    append(b, packed_pal);
    const struct { const char* name; int w, h; } sprites[] = {{"RUN_1", 16, 16}, {"RUN_2", 7, 30}, {"DOT", 1, 1}};
    for (const auto& sprite : sprites) {
        put_text(b, "propNAME");
        put32(b, static_cast<uint32_t>(std::strlen(sprite.name)));
        put_text(b, sprite.name);
        Bytes image;
        put16(image, BMP_DEPTH);
        put16(image, sprite.w);
        put16(image, sprite.h);
        for (int i = 0; i < sprite.w * sprite.h; ++i) image.push_back(static_cast<unsigned char>((i / 3) % 9));
        const Bytes packed = lzss_packed(image);
        put_text(b, "BMP ");
        put32(b, static_cast<uint32_t>(packed.size()));
        put32(b, static_cast<uint32_t>(-static_cast<int32_t>(image.size())));
        append(b, packed);
    }
    return b;
}

// Whole datafiles packed as Allegro packs them, some holding packed chunks,
// some written by the editor's own writer.  The first byte tells the target
// how to take the rest: 0 the file as it is, 1 the contents after the
// signature, for the target to pack.
void packed_datafile_seeds() {
    Bank bank;
    fill_bank(bank, 2);
    struct Body {
        uint32_t magic;
        Bytes bytes;
    };
    const Body bodies[] = {{DAT_MAGIC_V22, packed_chunks_v22_body()},
                           {DAT_MAGIC_V22, foreign_v22_body()},
                           {DAT_MAGIC_V22, datafile_body(bank.bank, DatafileLayout::v22)},
                           {DAT_MAGIC_V21, datafile_body(bank.bank, DatafileLayout::v21)}};
    int n = 0;
    for (const Body& body : bodies) {
        Bytes contents;
        put32(contents, body.magic);
        append(contents, body.bytes);
        Bytes as_file = {0, 's', 'l', 'h', '!'};
        append(as_file, lzss_packed(contents));
        seed("datafile_packed", n++, as_file);
        Bytes to_pack = {1};
        append(to_pack, contents);
        seed("datafile_packed", n++, to_pack);
    }
}

// A numbered body whose palette is not the first object.
Bytes palette_second_v21_body() {
    Bytes b;
    put16(b, 3);
    for (int object = 0; object < 3; ++object) {
        if (object == 1) {
            put16(b, V21_TYPE_PALETTE);
            for (int i = 0; i < V21_PALETTE_BYTES; ++i) b.push_back(static_cast<unsigned char>(i % 256));
            continue;
        }
        put16(b, V21_TYPE_BITMAP);
        put16(b, 3);
        put16(b, 2);
        for (int i = 0; i < 6; ++i) b.push_back(static_cast<unsigned char>(object * 10 + i));
    }
    return b;
}

void datafile_seeds() {
    int n22 = 0, n21 = 0, nh = 0;
    for (int which = 0; which < BANKS; ++which) {
        Bank b;
        fill_bank(b, which);
        seed("datafile_v22", n22++, datafile_body(b.bank, DatafileLayout::v22));
        seed("datafile_v21", n21++, datafile_body(b.bank, DatafileLayout::v21));
        // The header target: palette index, number of sprites to name, text.
        const std::string text = index_header_text(b.bank);
        int images = 0;
        for (const SPRITE_ENTRY* e = b.bank.first; e; e = e->next) images += e->bitmap != nullptr;
        Bytes header = {0, static_cast<unsigned char>(images)};
        put_text(header, text);
        seed("datafile_header", nh++, header);
    }
    seed("datafile_v22", n22++, foreign_v22_body());
    seed("datafile_v22", n22++, mixed_v22_body());
    const AnimationSet animations = seed_animations();
    Bank animated;
    fill_bank(animated, 2);
    seed("datafile_v22", n22++, datafile_body(animated.bank, DatafileLayout::v22, &animations));
    seed("datafile_v21", n21++, palette_second_v21_body());
    // The round trip takes whole files after the signature, magic first.
    int nr = 0;
    auto with_magic = [](const char* magic, const Bytes& body) {
        Bytes b(magic, magic + 4);
        append(b, body);
        return b;
    };
    for (const Bytes& body : {foreign_v22_body(), mixed_v22_body()}) seed("datafile_round_trip", nr++, with_magic("ALL.", body));
    seed("datafile_round_trip", nr++, with_magic("all.", palette_second_v21_body()));
    seed("datafile_round_trip", nr++, with_magic("ALL.", datafile_body(animated.bank, DatafileLayout::v22, &animations)));
    // The ramps' object after the animations', a ramp running down the indices.
    RampSet seed_ramps;
    seed_ramps.list = {Ramp{{16, 17, 18, 19}}, Ramp{{200, 100, 0}}};
    seed("datafile_round_trip", nr++,
         with_magic("ALL.", datafile_body(animated.bank, DatafileLayout::v22, &animations, &seed_ramps)));
    for (int which = 0; which < BANKS; ++which) {
        Bank b;
        fill_bank(b, which);
        seed("datafile_round_trip", nr++, with_magic("ALL.", datafile_body(b.bank, DatafileLayout::v22)));
        seed("datafile_round_trip", nr++, with_magic("all.", datafile_body(b.bank, DatafileLayout::v21)));
    }
    packed_datafile_seeds();
    // A header written by hand: a long name, a palette that is object 2, more
    // lines than sprites, a define without a number.
    Bytes hand = {2, 3};
    put_text(hand,
             "// hand made\r\n#define A_NAME_LONGER_THAN_NINETEEN 1\n#define PAL   2 \n#define b 3\n"
             "#define C\n#define D   4\n  #define E 5\n");
    seed("datafile_header", nh++, hand);
}

// ---- single sprites and palettes ------------------------------------------------

BitmapPtr pattern(int w, int h, int seed) {
    BitmapPtr b(create_bitmap(w, h));
    if (!b) die("no bitmap");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->line[y][x] = static_cast<unsigned char>(seed + x * 3 + y * 17);
    return b;
}

void pbm_seeds() {
    struct Case { int w, h; bool tc; };
    const Case cases[] = {{32, 20, true}, {32, 20, false}, {30, 10, true}, {1, 1, false}, {128, 4, true}, {5, 128, false}};
    int n = 0;
    for (const Case& c : cases) {
        BitmapPtr image = pattern(c.w, c.h, n * 31);
        seed("pbm", n++, written(4 + 4 * 32 * 128, [&](PACKFILE* f) { return write_pbm(f, image.get(), c.w, c.h, c.tc); }));
    }
}

void palette_seeds() {
    PALETTE p;
    test_palette(p);
    seed("palette", 0, written(PALETTE_FILE_SIZE, [&](PACKFILE* f) { return write_palette(f, p); }));
    // Another program's file with 8-bit components.
    Bytes eight = written(PALETTE_FILE_SIZE, [&](PACKFILE* f) { return write_palette(f, p); });
    for (unsigned char& c : eight) c = static_cast<unsigned char>(c * 4);
    seed("palette", 1, eight);
}

void pcx_seeds() {
    PALETTE p;
    test_palette(p);
    struct Case { int w, h; };
    const Case cases[] = {{2, 1}, {16, 16}, {40, 3}, {130, 5}, {3, 70}};
    int n = 0;
    Bytes small;
    for (const Case& c : cases) {
        BitmapPtr image = pattern(c.w, c.h, n * 50);
        if (c.w == 40) clear_to_color(image.get(), 0xC5);  // long runs of a value that needs a run byte
        Bytes file = written(128 + 2 * c.w * c.h + 769, [&](PACKFILE* f) { return write_pcx(f, image.get(), p); });
        if (n == 0) small = file;
        seed("pcx", n++, file);
    }
    // The same 2 x 1 image without its 256-colour palette: the header's 16 colours only.
    small.resize(small.size() - 769);
    seed("pcx", n++, small);
}

// Rows of each plane run-length encoded the way PCX writers do: runs of up to
// 63 within a plane, a value of 0xC0 and above always as a run.
Bytes planes_pcx(int w, int h, int planes, int bytes_per_line, int seed) {
    Bytes b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
    b[8] = static_cast<unsigned char>((w - 1) & 0xff), b[9] = static_cast<unsigned char>((w - 1) >> 8);
    b[10] = static_cast<unsigned char>((h - 1) & 0xff), b[11] = static_cast<unsigned char>((h - 1) >> 8);
    b[65] = static_cast<unsigned char>(planes);
    b[66] = static_cast<unsigned char>(bytes_per_line & 0xff), b[67] = static_cast<unsigned char>(bytes_per_line >> 8);
    for (int y = 0; y < h; ++y)
        for (int p = 0; p < planes; ++p) {
            auto value = [&](int x) { return x < w ? (seed + p * 90 + (x / 3) * 41 + y * 7) % 256 : 0; };
            for (int x = 0; x < bytes_per_line;) {
                const int v = value(x);
                int n = 1;
                while (x + n < bytes_per_line && n < 63 && value(x + n) == v) ++n;
                if (n > 1 || v >= 0xC0) b.push_back(static_cast<unsigned char>(0xC0 | n));
                b.push_back(static_cast<unsigned char>(v));
                x += n;
            }
        }
    return b;
}

void pcx_planes_seeds() {
    PALETTE p;
    test_palette(p);
    struct Case { int w, h; };
    const Case cases[] = {{2, 1}, {16, 16}, {21, 7}, {3, 40}};
    int n = 0;
    for (const Case& c : cases) {
        BitmapPtr image(create_bitmap_ex(24, c.w, c.h));
        if (!image) die("no bitmap");
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                putpixel(image.get(), x, y, makecol24((x * 40 + n) % 256, (y * 9) % 256, x < c.w / 2 ? 0xC8 : 3));
        seed("pcx_planes", n++, written(128 + 6 * c.w * c.h, [&](PACKFILE* f) { return write_pcx(f, image.get(), p); }));
    }
    // Four planes, the fourth alpha, as ImageMagick writes transparent images;
    // and rows padded beyond the width.
    seed("pcx_planes", n++, planes_pcx(9, 5, 4, 9, 11));
    seed("pcx_planes", n++, planes_pcx(5, 3, 3, 8, 200));
}

// Black and white, one plane of 1 bit, for the PCX target: rows of the fewest
// bytes, as ImageMagick 7 writes them, and rows padded to an even length.
void pcx_black_and_white_seeds() {
    const int first = 10;  // after the 256-colour seeds
    int n = first;
    for (const int bytes_per_line : {3, 4}) {
        Bytes file = planes_pcx(21, 6, 1, bytes_per_line, 5 + n);
        file[3] = 1;
        seed("pcx", n++, file);
    }
}

// ---- PNG ------------------------------------------------------------------------

png_samples::Sample png_kind(int color_type, int depth, int w, int h, int seed) {
    png_samples::Sample s;
    s.w = w, s.h = h, s.color_type = color_type, s.depth = depth;
    s.clear();
    const int top = (1 << depth) - 1;
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = static_cast<uint16_t>((seed + i * 2654435761u) % (top + 1));
    return s;
}

void png_seeds() {
    PALETTE p;
    test_palette(p);
    struct Case { int w, h; };
    const Case cases[] = {{2, 1}, {16, 16}, {40, 3}, {3, 70}};
    int n = 0;
    for (const Case& c : cases) {
        BitmapPtr image = pattern(c.w, c.h, n * 50);
        seed("png", n++, written(png_size_limit(c.w, c.h), [&](PACKFILE* f) { return write_png(f, image.get(), c.w, c.h, p); }));
    }
    using png_samples::Sample;
    std::vector<Sample> kinds;
    for (int depth : {1, 2, 4, 8, 16}) kinds.push_back(png_kind(PNG_COLOR_TYPE_GRAY, depth, 7, 5, depth));
    for (int depth : {8, 16}) {
        kinds.push_back(png_kind(PNG_COLOR_TYPE_GRAY_ALPHA, depth, 6, 4, depth));
        kinds.push_back(png_kind(PNG_COLOR_TYPE_RGB, depth, 5, 5, depth));
        kinds.push_back(png_kind(PNG_COLOR_TYPE_RGB_ALPHA, depth, 4, 6, depth));
    }
    for (int depth : {1, 2, 4}) {
        Sample s = png_kind(PNG_COLOR_TYPE_PALETTE, depth, 9, 3, depth);
        for (int i = 0; i < (1 << depth); ++i)
            s.palette.push_back(png_color{static_cast<png_byte>(i * 60), static_cast<png_byte>(255 - i * 9), 7});
        s.palette_alpha = {0, 100};
        kinds.push_back(s);
    }
    Sample keyed = png_kind(PNG_COLOR_TYPE_RGB, 8, 5, 3, 1);
    keyed.has_trns_color = true;
    keyed.trns_color.red = keyed.samples[0], keyed.trns_color.green = keyed.samples[1];
    keyed.trns_color.blue = keyed.samples[2];
    kinds.push_back(keyed);
    Sample grey_key = png_kind(PNG_COLOR_TYPE_GRAY, 16, 4, 4, 3);
    grey_key.has_trns_color = true;
    grey_key.trns_color.gray = grey_key.samples[5];
    kinds.push_back(grey_key);
    Sample laced = png_kind(PNG_COLOR_TYPE_RGB_ALPHA, 8, 11, 9, 5);
    laced.interlaced = true;
    laced.text = "interlaced";
    kinds.push_back(laced);
    for (const Sample& s : kinds) {
        const Bytes file = png_samples::encode(s);
        if (file.empty()) die("libpng refused a seed");
        seed("png", n++, file);
    }
}

// ---- configuration ----------------------------------------------------------------

// The formats' table reads what each image reader reads: their seeds together.
void image_format_seeds() {
    int n = 0;
    for (const char* target : {"pbm", "pcx", "png", "palette"}) {
        DIR* dir = opendir((seed_root + "/" + target).c_str());
        if (!dir) die(std::string("no seeds of ") + target);
        while (const dirent* e = readdir(dir))
            if (e->d_name[0] != '.') seed("image_formats", n++, read_file(seed_root + "/" + target + "/" + e->d_name));
        closedir(dir);
    }
    // A palette in every palette format written, and a RIFF palette of 2
    // colours, which the editor only reads.
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i) palette[i] = RGB{static_cast<unsigned char>(i % 64), 5, 60, 0};
    for (const PaletteFormatRow* row : writable_palette_formats()) {
        MemorySink sink;
        if (!row->write(sink.get(), palette)) die(std::string("the ") + row->word + " palette writer failed");
        seed("image_formats", n++, Bytes(sink.data(), sink.data() + sink.size()));
    }
    const Bytes riff = {'R', 'I', 'F', 'F', 20, 0, 0, 0, 'P', 'A', 'L', ' ', 'd', 'a', 't', 'a', 12, 0, 0, 0,
                        0,   3,   2,   0,   1,  2, 3, 0, 200, 100, 50, 0};
    seed("image_formats", n++, riff);
}

void config_seeds() {
    unsigned char bytes[CONFIG_FILE_SIZE];
    ConfigFields c = default_config();
    encode_config(c, bytes);
    seed("config", 0, Bytes(bytes, bytes + CONFIG_FILE_SIZE));
    c.grid_value = 256 + 17;
    c.font_index = RES_FONT_FUNNY;
    c.font_row = 2;
    c.preview_aspect = 0;
    c.square_bitmap = 0;
    c.filter_wrap = 0;
    c.square_pixels = 0;
    c.sprite_format = 0;
    c.datafile_format = 1;
    c.pcx_mode = 3;
    c.tc_pbm = c.play_anim_in_grid = CONFIG_TICKED;
    c.masked_boxes = c.stretch_on_resize = 0;
    encode_config(c, bytes);
    seed("config", 1, Bytes(bytes, bytes + CONFIG_FILE_SIZE));
    seed("config", 2, Bytes(bytes, bytes + 22));  // cut inside the sixth field
    // Values only another program writes.
    c.grid_value = -5;
    c.font_index = 1000;
    c.font_row = 7;
    c.preview_aspect = 9;
    c.pcx_mode = -1;
    c.tc_pbm = 0x7fffffff;
    encode_config(c, bytes);
    seed("config", 3, Bytes(bytes, bytes + CONFIG_FILE_SIZE));
}

// ---- filters ------------------------------------------------------------------------

void filter_seeds(const std::string& shipped) {
    seed("filters", 0, read_file(shipped));
    const std::string blur = "Blur3 9\n0 0 0 0 0\n0 1 1 1 0\n0 1 1 1 0\n0 1 1 1 0\n0 0 0 0 0\nend\n";
    seed("filters", 1, Bytes(blur.begin(), blur.end()));
    const std::string odd =
        "GaussianBlurBig 0 -1 +2 3 x 5\n\tSharpen 99999999999 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
        "Half 1 2 3";
    seed("filters", 2, Bytes(odd.begin(), odd.end()));
}

// ---- resource datafile -----------------------------------------------------------

// The smallest file that passes the resource check: every index of the table
// with its kind, each as small as the kind allows.
Bytes smallest_resources() {
    res::DatafileWriter out;
    res::FontData glyph;
    res::FontRange range;
    range.first = range.last = 'A';
    res::MonoGlyph g;
    g.w = g.h = 1;
    g.bits = {0x80};
    range.glyphs.push_back(g);
    glyph.ranges.push_back(range);
    res::PaletteData palette;
    for (int i = 0; i < RES_COUNT; ++i) {
        const std::string name = "R" + std::to_string(i);
        switch (resource_kind(i)) {
        case DAT_FONT: out.add_font(name, glyph); break;
        case DAT_PALETTE: out.add_palette(name, palette); break;
        default: out.add_bitmap(name, res::Picture(1, 1, res::WHITE)); break;
        }
    }
    const std::vector<uint8_t> bytes = out.bytes();
    return Bytes(bytes.begin(), bytes.end());
}

void resource_seeds(const std::string& generated) {
    seed("resource", 0, read_file(generated));
    const Bytes smallest = smallest_resources();
    seed("resource", 1, smallest);
    // The same packed, as Allegro's grabber would save it.
    const Bytes body(smallest.begin() + 4, smallest.end());
    Bytes packed = {'s', 'l', 'h', '!'};
    append(packed, lzss_packed(body));
    seed("resource", 2, packed);
}

// ---- LZSS streams -------------------------------------------------------------------

void lzss_seeds() {
    Bytes zeros(3000, 0), text, mixed;
    const std::string words = "the quick brown fox jumps over the lazy dog; ";
    for (int i = 0; i < 40; ++i) text.insert(text.end(), words.begin(), words.end());
    unsigned v = 1;
    for (int i = 0; i < 2000; ++i) {
        v = v * 1103515245u + 12345u;
        mixed.push_back(static_cast<unsigned char>(i % 3 ? v >> 24 : i / 7));
    }
    int n = 0;
    for (const Bytes* data : {&zeros, &text, &mixed}) seed("lzss", n++, lzss_packed(*data));
    seed("lzss", n++, lzss_packed(smallest_resources()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fuzz_seeds SEED_DIR RESOURCE_DAT FILTERS_RC\n");
        return 2;
    }
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) die("Allegro did not start");
    set_color_depth(8);
    seed_root = argv[1];
    make_dir(seed_root);
    datafile_seeds();
    pbm_seeds();
    palette_seeds();
    pcx_seeds();
    pcx_planes_seeds();
    pcx_black_and_white_seeds();
    png_seeds();
    image_format_seeds();
    config_seeds();
    filter_seeds(argv[3]);
    resource_seeds(argv[2]);
    lzss_seeds();
    return 0;
}
