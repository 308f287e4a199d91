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

#include "core/alloc.h"
#include "edit/bank.h"
#include "memory_stream.h"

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

}  // namespace datafile_test
