#include "game_files.h"

#include <allegro.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int TOP_SPRITES = 240;
constexpr int TOP_SOUNDS = 40;
constexpr int LEVELS = 3;
constexpr int LEVEL_TILES = 16;
constexpr int LEVEL_SOUNDS = 4;
constexpr int MAPS = 6;

// Sizes a game's sprites come in: tiles, characters, bosses, a title picture.
const int SIZES[][2] = {{16, 16}, {32, 32}, {24, 32}, {32, 48}, {48, 48}, {64, 64}, {16, 24}, {96, 64}, {128, 128}};

uint32_t next_random(uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

// Ramps of 16 shades, as game palettes are often laid out; 0 is the
// transparent black.
void game_palette(PALETTE pal) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        const int ramp = i / 16, shade = i % 16;
        pal[i].r = static_cast<unsigned char>((ramp & 1 ? 63 : 20) * shade / 15);
        pal[i].g = static_cast<unsigned char>((ramp & 2 ? 63 : 28) * shade / 15);
        pal[i].b = static_cast<unsigned char>((ramp & 4 ? 63 : 12) * shade / 15);
        pal[i].filler = 0;
    }
}

// draw_game_sprite at a size of its own.
BITMAP* draw_sprite_of_size(int w, int h, int n) {
    BITMAP* b = create_bitmap_ex(8, w, h);
    if (!b) return nullptr;
    clear_to_color(b, 0);
    const int ramp = 16 * (1 + n % 15);
    uint32_t seed = 77u + static_cast<uint32_t>(n);
    const int rx = w / 2 - 1, ry = h / 2 - 1;
    ellipsefill(b, w / 2, h / 2, rx, ry, ramp + 4);
    for (int r = 1; r < 5; ++r) ellipsefill(b, w / 2 - r * w / 16, h / 2 - r * h / 16, rx / (r + 1), ry / (r + 1), ramp + 4 + 2 * r);
    ellipse(b, w / 2, h / 2, rx, ry, ramp + 1);
    for (int i = 0; i < (w * h) / 40; ++i) {
        const int x = static_cast<int>(next_random(seed) % w), y = static_cast<int>(next_random(seed) % h);
        if (getpixel(b, x, y) != 0) putpixel(b, x, y, ramp + static_cast<int>(next_random(seed) % 16));
    }
    rectfill(b, w / 3, h / 3, w / 3 + w / 8, h / 3 + h / 8, 15);
    return b;
}

bool write_sprite(const std::string& path, int n, const RGB* pal) {
    BITMAP* b = draw_game_sprite(n);
    if (!b) return false;
    const bool ok = save_pcx(path.c_str(), b, const_cast<RGB*>(pal)) == 0;
    destroy_bitmap(b);
    return ok;
}

void put_le(std::vector<unsigned char>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A sound effect: a falling tone that dies away, with some noise.
bool write_sound(const std::string& path, int samples, int bits, int rate, int n) {
    std::vector<unsigned char> data;
    uint32_t seed = 999u + static_cast<uint32_t>(n);
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double tone = std::sin(2 * M_PI * (300.0 + 40 * n) * t * (1.0 - t)) * std::exp(-3.0 * i / samples);
        const double noise = (static_cast<int>(next_random(seed) % 200) - 100) / 1000.0;
        const double v = tone * 0.8 + noise;
        if (bits == 8) data.push_back(static_cast<unsigned char>(128 + static_cast<int>(v * 120)));
        else put_le(data, static_cast<uint16_t>(static_cast<int16_t>(v * 30000)), 2);
    }
    const int block = bits / 8;
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
    put_le(b, 36 + static_cast<uint32_t>(data.size()), 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    put_le(b, 16, 4);
    put_le(b, 1, 2);  // PCM
    put_le(b, 1, 2);  // mono
    put_le(b, rate, 4);
    put_le(b, rate * block, 4);
    put_le(b, block, 2);
    put_le(b, bits, 2);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    put_le(b, static_cast<uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

bool write_text(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// A level map: rows of tile letters.
std::string level_map(int n) {
    std::string map;
    uint32_t seed = 4242u + static_cast<uint32_t>(n);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool wall = y == 0 || y == 29 || x == 0 || x == 59 || next_random(seed) % 9 == 0;
            map += wall ? '#' : (next_random(seed) % 23 == 0 ? 'o' : '.');
        }
        map += '\n';
    }
    return map;
}

// An 8 x 16 BIOS font: 256 glyphs of 16 rows, one byte a row.
std::string bios_font() {
    std::string font;
    for (int c = 0; c < 256; ++c)
        for (int row = 0; row < 16; ++row)
            font += static_cast<char>(row < 2 || row > 13 ? 0 : ((c * 37 + row * 11) & 0x7e) | (row & 1 ? 0x42 : 0x18));
    return font;
}

bool make_dir(const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }

// Sprites and sounds of one folder.
bool fill_folder(const std::string& dir, int sprites, int sounds, int first, const RGB* pal) {
    char name[64];
    for (int i = 0; i < sprites; ++i) {
        std::snprintf(name, sizeof name, "/spr%03d.pcx", first + i);
        if (!write_sprite(dir + name, first + i, pal)) return false;
    }
    for (int i = 0; i < sounds; ++i) {
        const int bits = i % 3 == 2 ? 16 : 8, rate = i % 2 ? 22050 : 11025;
        std::snprintf(name, sizeof name, "/snd%03d.wav", first + i);
        if (!write_sound(dir + name, 3000 + ((first + i) * 2711) % 30000, bits, rate, first + i)) return false;
    }
    return true;
}

// The sources of the game's objects in `src`: top/ for the file itself,
// worldN/ and worldN/boss/ for the nested datafiles.
bool write_sources(const std::string& src) {
    PALETTE pal;
    game_palette(pal);
    if (!make_dir(src) || !make_dir(src + "/top")) return false;
    if (!fill_folder(src + "/top", TOP_SPRITES, TOP_SOUNDS, 0, pal)) return false;
    for (int level = 1; level <= LEVELS; ++level) {
        const std::string dir = src + "/world" + std::to_string(level);
        if (!make_dir(dir) || !make_dir(dir + "/boss")) return false;
        if (!fill_folder(dir, LEVEL_TILES, LEVEL_SOUNDS, 1000 * level, pal)) return false;
        if (!fill_folder(dir + "/boss", 2, 1, 1000 * level + 500, pal)) return false;
        if (!write_text(dir + "/map.map", level_map(level))) return false;
    }
    for (int i = 0; i < MAPS; ++i) {
        if (!write_text(src + "/top/map" + std::to_string(i) + ".map", level_map(100 + i))) return false;
    }
    BITMAP* swatch = create_bitmap_ex(8, 16, 16);
    if (!swatch) return false;
    for (int i = 0; i < PAL_SIZE; ++i) putpixel(swatch, i % 16, i / 16, i);
    const bool ok = save_pcx((src + "/top/gamepal.pcx").c_str(), swatch, pal) == 0;
    destroy_bitmap(swatch);
    return ok && write_text(src + "/top/font.fnt", bios_font());
}

bool run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    return false;
}

// dat -r crashes on folders of more than about twenty objects, so every
// nested datafile is built on its own and added as a FILE object:
// levels.dat holds worldN.dat, each of which holds its boss.dat.
bool build_levels(const std::string& src) {
    std::string worlds;
    for (int level = 1; level <= LEVELS; ++level) {
        const std::string world = "world" + std::to_string(level);
        const std::string boss = "cd '" + src + "/" + world + "' && dat -bpp 8 boss.dat ";
        const std::string dat = "cd '" + src + "' && dat -bpp 8 " + world + ".dat ";
        if (!run(boss + "-a boss/*.pcx -t BMP") || !run(boss + "-a boss/*.wav -t SAMP") ||
            !run(dat + "-a " + world + "/*.pcx -t BMP") || !run(dat + "-a " + world + "/*.wav -t SAMP") ||
            !run(dat + "-a " + world + "/map.map -t DATA") || !run(dat + "-a " + world + "/boss.dat -t FILE"))
            return false;
        worlds += " " + world + ".dat";
    }
    return run("cd '" + src + "' && dat levels.dat -a" + worlds + " -t FILE");
}

bool build(const std::string& src, const std::string& file, const char* compression) {
    const std::string dat = "cd '" + src + "' && dat " + compression + " -bpp 8 '" + file + "' ";
    return run(dat + "-a top/*.pcx -t BMP") && run(dat + "-a top/gamepal.pcx -t PAL") &&
           run(dat + "-a top/*.wav -t SAMP") && run(dat + "-a top/font.fnt -t FONT") &&
           run(dat + "-a top/*.map -t DATA") && run(dat + "-a levels.dat -t FILE") &&
           run(dat + "SPR000_PCX XPOS=12 YPOS=40");
}

}  // namespace

BITMAP* draw_game_sprite(int n) {
    const int* size = SIZES[n % (sizeof SIZES / sizeof SIZES[0])];
    return draw_sprite_of_size(size[0], size[1], n);
}

bool make_game_files(const std::string& dir, GameFiles& out) {
    if (std::system("command -v dat >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "Allegro's dat tool is not installed (liballegro4-dev)\n");
        return false;
    }
    out = GameFiles{dir + "/game_c0.dat", dir + "/game_c1.dat", dir + "/game_c2.dat"};
    const std::string src = dir + "/game_sources";
    const bool made = write_sources(src) && build_levels(src) && build(src, out.plain, "-c0") &&
                      build(src, out.per_object, "-c1") && build(src, out.whole, "-c2");
    return run("rm -rf '" + src + "'") && made;
}

}  // namespace bench
