// Helpers of the datafile tests: a bank built locally (not the editor's), test
// palettes, pictures with distinct pixels, and files in a scratch directory.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "codec/datafile_format.h"
#include "codec/datafile_reader.h"
#include "codec/memory_stream.h"
#include "core/alloc.h"
#include "model/bank.h"

namespace datafile_test {

using memory_stream::Bytes;

// A bank of the editor's shape that owns its entries.
class TestBank {
public:
    TestBank() = default;
    TestBank(const TestBank&) = delete;
    ~TestBank() {
        for (auto& e : entries_) {
            std::free(e->name);
            if (e->bitmap) destroy_bitmap(e->bitmap);
        }
    }

    // An entry with an image whose pixel (x, y) is seed + x + 7 y (mod 256);
    // name null gives an entry without a name.
    SPRITE_ENTRY* add(const char* name, int w, int h, int seed = 1) {
        BITMAP* b = create_bitmap(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b->line[y][x] = static_cast<unsigned char>(seed + x + 7 * y);
        return link(name, b);
    }
    SPRITE_ENTRY* add_bitmap(const char* name, BITMAP* b) { return link(name, b); }
    SPRITE_ENTRY* add_empty() { return link(nullptr, nullptr); }

    // The entry at a position of the list.
    SPRITE_ENTRY* entry(int position) {
        SPRITE_ENTRY* e = bank.first;
        for (int i = 0; i < position && e; ++i) e = e->next;
        return e;
    }
    // Takes the entry at a position out of the list, as a delete does.
    void unlink(int position) {
        SPRITE_ENTRY* e = entry(position);
        (e->prev ? e->prev->next : bank.first) = e->next;
        if (e->next) e->next->prev = e->prev;
        if (bank.current_sprite == e) bank.current_sprite = e->next ? e->next : e->prev;
        --bank.count;
    }
    // A new 1 x 1 sprite after the entry at a position, as an insert and a store do.
    void insert_after(int position, const char* name) {
        SPRITE_ENTRY* before = entry(position);
        SPRITE_ENTRY* e = add(name, 1, 1);
        unlink(bank.count - 1);
        e->prev = before;
        e->next = before->next;
        if (before->next) before->next->prev = e;
        before->next = e;
        ++bank.count;
    }
    // The entry at a position loses its name and picture, as a failed store leaves it.
    void empty(int position) {
        SPRITE_ENTRY* e = entry(position);
        std::free(e->name);
        e->name = nullptr;
        if (e->bitmap) destroy_bitmap(e->bitmap);
        e->bitmap = nullptr;
    }

    SPRITE_BANK bank{nullptr, nullptr, 0};

private:
    SPRITE_ENTRY* link(const char* name, BITMAP* b) {
        entries_.push_back(std::make_unique<SPRITE_ENTRY>());
        SPRITE_ENTRY* e = entries_.back().get();
        *e = SPRITE_ENTRY{name ? strdup(name) : nullptr, b, nullptr, nullptr};
        if (bank.first) {
            SPRITE_ENTRY* last = bank.first;
            while (last->next) last = last->next;
            last->next = e;
            e->prev = last;
        } else {
            bank.first = bank.current_sprite = e;
        }
        ++bank.count;
        return e;
    }
    std::vector<std::unique_ptr<SPRITE_ENTRY>> entries_;
};

// The bank and kept objects a load makes of the contents, as the editor
// loads them; the bank owns the entries' pictures.
inline KeptObjectSet load_into(TestBank& bank, DatafileContents& contents) {
    int serial = 0;
    for (DatafileEntry& e : contents.entries) {
        SPRITE_ENTRY* entry = bank.add_bitmap(e.name.c_str(), e.bitmap.release());
        if (contents.layout == DatafileLayout::v22) entry->file_serial = ++serial;
    }
    return take_kept_objects(contents);
}

// Entry i: (i mod 64, i / 4 mod 64, 63 - i mod 64) and filler i mod 7.
inline void test_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        p[i].r = static_cast<unsigned char>(i % 64);
        p[i].g = static_cast<unsigned char>((i / 4) % 64);
        p[i].b = static_cast<unsigned char>(63 - i % 64);
        p[i].filler = static_cast<unsigned char>(i % 7);
    }
}

inline bool same_pixels(BITMAP* a, BITMAP* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (a->line[y][x] != b->line[y][x]) return false;
    return true;
}

// A scratch directory per test, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = testing::TempDir() + "pelkin_files_XXXXXX";
        path_ = mkdtemp(&pattern[0]) ? pattern : testing::TempDir();
    }
    ~ScratchDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What follows a packfile's signature, decompressed by the library.
inline Bytes unpacked_file(const std::string& path) {
    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    Bytes b;
    for (int c; f && (c = pack_getc(f)) != EOF;) b.push_back(static_cast<unsigned char>(c));
    if (f) pack_fclose(f);
    return b;
}

inline void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Big-endian pieces for building bodies by hand.
inline void put32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}
inline void put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
}
inline void put_text(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

// Pieces of named-layout bodies.
inline Bytes property(const std::string& type, const std::string& text) {
    Bytes b = memory_stream::bytes_of("prop" + type);
    put32(b, static_cast<uint32_t>(text.size()));
    put_text(b, text);
    return b;
}
inline Bytes object(const std::string& tag, const Bytes& data, const std::string& name = "") {
    Bytes b = name.empty() ? Bytes() : property("NAME", name);
    put_text(b, tag);
    put32(b, static_cast<uint32_t>(data.size()));
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
inline Bytes bmp_data(int w, int h, int seed = 1) {
    Bytes b;
    put16(b, 8);
    put16(b, w);
    put16(b, h);
    for (int i = 0; i < w * h; ++i) b.push_back(static_cast<unsigned char>(seed + i));
    return b;
}
inline Bytes v22_body(uint32_t count, const std::vector<Bytes>& parts) {
    Bytes b = memory_stream::bytes_of("ALL.");
    put32(b, count);
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}
inline Bytes v21_image(int w, int h, int seed = 1) {
    Bytes b;
    put16(b, V21_TYPE_BITMAP);
    put16(b, w);
    put16(b, h);
    for (int i = 0; i < w * h; ++i) b.push_back(static_cast<unsigned char>(seed + i));
    return b;
}
inline Bytes v21_palette(int value) {
    Bytes b;
    put16(b, V21_TYPE_PALETTE);
    b.insert(b.end(), V21_PALETTE_BYTES, static_cast<unsigned char>(value));
    return b;
}
inline Bytes v21_body(int count, const std::vector<Bytes>& parts) {
    Bytes b = memory_stream::bytes_of("all.");
    put16(b, count);
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}
// The data of a nested datafile ("FILE" object): a count and the objects,
// without the magic of a file.
inline Bytes nested_body(uint32_t count, const std::vector<Bytes>& parts) {
    Bytes b;
    put32(b, count);
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}
inline Bytes joined(const std::vector<Bytes>& parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}
inline Bytes palette_data(int seed) {
    Bytes b;
    for (int i = 0; i < PAL_SIZE; ++i)
        b.insert(b.end(), {static_cast<unsigned char>((i + seed) % 64), static_cast<unsigned char>(i / 4),
                           static_cast<unsigned char>(seed % 64), static_cast<unsigned char>(i % 3)});
    return b;
}

inline Bytes true_color_data() {
    Bytes b;
    put16(b, 24);
    put16(b, 3);
    put16(b, 2);
    for (int i = 0; i < 18; ++i) b.push_back(static_cast<unsigned char>(i * 13));
    return b;
}

// A body of every kind of object, as other tools write them: properties of
// all sorts, a lower-case name, a palette in the middle, two palettes.
inline Bytes mixed_body() {
    const Bytes nested = nested_body(2, {joined({property("DATE", "1-1-2000"), object("DATA", {1, 2, 3}, "A")}),
                                         object("FILE", nested_body(1, {object("DATA", {4}, "DEEP")}), "IN")});
    return v22_body(
        9, {joined({property("DATE", "12-24-2026, 12:29"), object("FONT", {0, 0, 0, 1, 1, 0, 0, 0, 32}, "BIG_FONT")}),
            joined({property("ORIG", "/home/me/game_pal.pcx"), object("PAL ", palette_data(5), "GAME_PAL")}),
            joined({property("ORIG", "hero.pcx"), property("NAME", "hero"), property("XPOS", "12"),
                    object("BMP ", bmp_data(3, 2, 10))}),
            object("SAMP", {0, 8, 0x2b, 0x11, 0, 0, 0, 3, 1, 2, 3}, "ZAP_WAV"),
            object("BMP ", true_color_data(), "SKY_BMP"), object("BMP ", bmp_data(4, 4, 80), "SHIP"),
            object("FILE", nested, "LEVELS"), object("PAL ", palette_data(9), "OTHER_PAL"),
            object("DATA", memory_stream::bytes_of("level text\n"), "NOTES_TXT")});
}

inline Bytes with_signature(const Bytes& body) {
    Bytes b = memory_stream::bytes_of("slh.");
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

}  // namespace datafile_test
