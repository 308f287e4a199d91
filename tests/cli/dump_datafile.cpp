// What Allegro's own load_datafile reads from a datafile, for the command
// line's end-to-end tests: the reference every file the commands write is
// checked against.
//
//   dump_datafile FILE.dat
//       one line per object, nested datafiles after their FILE line:
//       "INDEX KIND NAME=... 16x12 pixels=HASH" for an 8-bit bitmap,
//       "INDEX PAL NAME=... palette=HASH" for a palette, and for any other
//       object its size and a hash of its bytes ("INDEX DATA NAME=... bytes=6
//       data=HASH"; a sample's hash covers its samples).  Names are printed
//       as Python's repr of their bytes would show them ('A\nB' as A\x0aB).
//   dump_datafile FILE.dat --rgb NAME OUT     sprite NAME's pixels through the
//       datafile's first palette as 8-bit RGB, components widened (c << 2) |
//       (c >> 4), as a PNG export gives them
//   dump_datafile FILE.dat --indices NAME OUT the sprite's pixel values
//   dump_datafile FILE.dat --palette OUT      768 bytes: the first palette's
//       6-bit components (Allegro's default palette when there is none)
#include <allegro.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint64_t fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ULL) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

std::string shown(const char* name) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        char hex[8];
        if (*p >= 0x21 && *p < 0x7f && *p != '\\') {
            out += static_cast<char>(*p);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02x", *p);
            out += hex;
        }
    }
    return out;
}

uint64_t bitmap_hash(BITMAP* b) {
    uint64_t h = fnv(nullptr, 0);
    for (int y = 0; y < b->h; ++y) h = fnv(b->line[y], static_cast<size_t>(b->w), h);
    return h;
}

uint64_t palette_hash(const RGB* p) {
    unsigned char bytes[PAL_SIZE * 3];
    for (int i = 0; i < PAL_SIZE; ++i) {
        bytes[3 * i] = p[i].r;
        bytes[3 * i + 1] = p[i].g;
        bytes[3 * i + 2] = p[i].b;
    }
    return fnv(bytes, sizeof bytes);
}

std::string type_text(int type) {
    std::string t;
    for (int shift = 24; shift >= 0; shift -= 8) t += static_cast<char>((type >> shift) & 0xff);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

void dump(DATAFILE* d, const std::string& parent) {
    for (int i = 0; d[i].type != DAT_END; ++i) {
        const DATAFILE& o = d[i];
        const std::string index = parent + std::to_string(i);
        std::printf("%s %s NAME=%s", index.c_str(), type_text(o.type).c_str(),
                    shown(get_datafile_property(&o, DAT_NAME)).c_str());
        if (o.type == DAT_BITMAP) {
            BITMAP* b = static_cast<BITMAP*>(o.dat);
            std::printf(" %dx%d depth=%d pixels=%016" PRIx64 "\n", b->w, b->h, bitmap_color_depth(b), bitmap_hash(b));
        } else if (o.type == DAT_PALETTE) {
            std::printf(" palette=%016" PRIx64 "\n", palette_hash(static_cast<RGB*>(o.dat)));
        } else if (o.type == DAT_FILE) {
            std::printf("\n");
            dump(static_cast<DATAFILE*>(o.dat), index + ".");
        } else if (o.type == DAT_SAMPLE) {
            SAMPLE* s = static_cast<SAMPLE*>(o.dat);
            const size_t bytes = s->len * (s->bits / 8) * (s->stereo ? 2 : 1);
            std::printf(" samples=%lu data=%016" PRIx64 "\n", s->len, fnv(s->data, bytes));
        } else if (o.type == DAT_FONT) {
            std::printf("\n");
        } else {
            std::printf(" bytes=%ld data=%016" PRIx64 "\n", o.size, fnv(o.dat, static_cast<size_t>(o.size)));
        }
    }
}

const RGB* first_palette(DATAFILE* d) {
    for (int i = 0; d[i].type != DAT_END; ++i)
        if (d[i].type == DAT_PALETTE) return static_cast<RGB*>(d[i].dat);
    return default_palette;
}

BITMAP* sprite(DATAFILE* d, const char* name) {
    for (int i = 0; d[i].type != DAT_END; ++i)
        if (d[i].type == DAT_BITMAP && std::strcmp(get_datafile_property(&d[i], DAT_NAME), name) == 0)
            return static_cast<BITMAP*>(d[i].dat);
    std::fprintf(stderr, "dump_datafile: no bitmap %s\n", name);
    return nullptr;
}

int write_bytes(const char* path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) return 1;
    return 0;
}

unsigned char widen(unsigned char c) { return static_cast<unsigned char>((c << 2) | (c >> 4)); }

// The dump or extraction argv asks for; the exit status.
int run(DATAFILE* d, int argc, char** argv) {
    const std::string what = argc > 2 ? argv[2] : "";
    std::vector<unsigned char> out;
    if (what.empty()) {
        dump(d, "");
        return 0;
    }
    if (what == "--palette" && argc == 4) {
        const RGB* p = first_palette(d);
        for (int i = 0; i < PAL_SIZE; ++i) out.insert(out.end(), {p[i].r, p[i].g, p[i].b});
        return write_bytes(argv[3], out);
    }
    if ((what == "--rgb" || what == "--indices") && argc == 5) {
        BITMAP* b = sprite(d, argv[3]);
        if (!b) return 1;
        const RGB* p = first_palette(d);
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                const unsigned char v = b->line[y][x];
                if (what == "--indices") out.push_back(v);
                else out.insert(out.end(), {widen(p[v].r), widen(p[v].g), widen(p[v].b)});
            }
        return write_bytes(argv[4], out);
    }
    std::fprintf(stderr, "usage: dump_datafile FILE.dat [--rgb NAME OUT | --indices NAME OUT | --palette OUT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Allegro's own text format, UTF-8, in which property texts come through
    // byte for byte (the 7-bit U_ASCII would show every byte above 127 as ^).
    if (argc < 2 || install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    DATAFILE* d = load_datafile(argv[1]);
    if (!d) {
        std::fprintf(stderr, "dump_datafile: load_datafile refused %s\n", argv[1]);
        return 1;
    }
    const int status = run(d, argc, argv);
    unload_datafile(d);
    return status;
}
