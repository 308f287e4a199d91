// Prints what the datafile reader makes of each file, in a form two builds can
// be compared by (bench/compare_readers.sh): the answer, the layout, every
// entry's name, size, pixels and properties, the palette, every kept object's
// type, place, properties and data.  Pixels and data are given as hashes.
//
//   reader_digest MODE FILE...
//
// MODE says how a file is taken, as the fuzz targets take their inputs:
//   file     the file as the editor opens it (decode_datafile_file)
//   v22 v21  the bytes as a body of that layout (everything after the magic)
//   stream   the bytes as what follows the packfile signature
//   packed   as the packed fuzz target: first byte even, the rest is the file;
//            odd, the rest is packed with Allegro's compressor first
//   allegro  the file as Allegro reads it: load_datafile for the sprites and
//            the palette, the library's chunk reading for every other
//            object's data (the same form as "file" for a v2.2 file the
//            editor reads, so that the two can be compared line by line)
#include <allegro.h>
#include <allegro/lzss.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codec/datafile_reader.h"
#include "codec/memory_packfile.h"

namespace {

using Bytes = std::vector<unsigned char>;

uint64_t fnv(const void* p, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

std::string shown(const std::string& text) {
    std::string s;
    for (unsigned char c : text) {
        if (std::isprint(c) && c != '\\') s += static_cast<char>(c);
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        }
    }
    return s;
}

std::string tag(uint32_t t) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((t >> shift) & 0xff);
    return shown(s);
}

std::string properties_of(const PropertyList& list) {
    std::string s;
    for (const PropertyRecord& p : list) s += " " + tag(p.type) + "=" + shown(p.text);
    return s;
}

uint64_t pixels_hash(BITMAP* b) {
    uint64_t h = fnv(nullptr, 0);
    for (int y = 0; y < b->h; ++y) h = fnv(b->line[y], static_cast<size_t>(b->w), h);
    return h;
}

// A palette every reader leaves recognisable where a file does not reach it
// (the fuzz targets' starting palette).
void starting_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = RGB{static_cast<unsigned char>(i % 64), 7, 63, 1};
}

// The colours, then the filler bytes (which Allegro's reading does not keep).
void print_palette(const RGB* p, bool fillers) {
    std::string colors, filler_bytes;
    for (int i = 0; i < PAL_SIZE; ++i) {
        char c[16];
        std::snprintf(c, sizeof c, " %d,%d,%d", p[i].r, p[i].g, p[i].b);
        colors += c;
        filler_bytes += " " + std::to_string(p[i].filler);
    }
    std::printf("palette%s\n", colors.c_str());
    if (fillers) std::printf("fillers%s\n", filler_bytes.c_str());
}

struct Object {
    uint32_t type;
    PropertyList properties;
    Bytes data;
};

void print_entry(size_t i, const std::string& name, BITMAP* b, const PropertyList& properties) {
    if (b)
        std::printf("entry %zu name=%s %dx%d pixels=%016llx props:%s\n", i, shown(name).c_str(), b->w, b->h,
                    static_cast<unsigned long long>(pixels_hash(b)), properties_of(properties).c_str());
    else
        std::printf("entry %zu name=%s no image props:%s\n", i, shown(name).c_str(), properties_of(properties).c_str());
}

void print_kept(size_t i, const KeptObject& o) {
    std::printf("kept %zu %s after=%d%s bytes=%zu data=%016llx props:%s\n", i, tag(o.type).c_str(), o.after,
                o.edited_palette ? " edited-palette" : "", o.data.size(),
                static_cast<unsigned long long>(fnv(o.data.data(), o.data.size())), properties_of(o.properties).c_str());
}

void print_contents(DatafileError e, const DatafileContents& c, bool fillers) {
    const char* layouts[] = {"none", "v21", "v22"};
    std::printf("answer %d layout %s palette_index %d\n", static_cast<int>(e), layouts[static_cast<int>(c.layout)],
                c.palette_index);
    for (size_t i = 0; i < c.entries.size(); ++i)
        print_entry(i, c.entries[i].name, c.entries[i].bitmap.get(), c.entries[i].properties);
    print_palette(c.palette, fillers);
    for (size_t i = 0; i < c.kept.size(); ++i) print_kept(i, c.kept[i]);
}

bool read_bytes(const char* path, Bytes& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char piece[65536];
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, f)) > 0;) out.insert(out.end(), piece, piece + n);
    std::fclose(f);
    return true;
}

std::string scratch_file(const Bytes& bytes) {
    static std::string path = "/tmp/reader_digest_" + std::to_string(getpid()) + ".dat";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "";
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// What the packed fuzz target makes of its input: the file it reads.
Bytes packed_target_file(const Bytes& input) {
    if (input.empty()) return {};
    if (!(input[0] & 1)) return Bytes(input.begin() + 1, input.end());
    Bytes file = {'s', 'l', 'h', '!'};
    const size_t size = input.size() - 1;
    MemorySink sink(size + size / 8 + 64);
    LZSS_PACK_DATA* lzss = create_lzss_pack_data();
    if (!sink.get() || !lzss) std::exit(2);
    lzss_write(sink.get(), lzss, static_cast<int>(size), const_cast<unsigned char*>(input.data() + 1), 1);
    free_lzss_pack_data(lzss);
    file.insert(file.end(), sink.data(), sink.data() + sink.size());
    return file;
}

// The objects of a datafile body as the library's chunk reading gives them.
bool library_objects(PACKFILE* f, std::vector<Object>& out) {
    const long count = pack_mgetl(f);
    for (long n = 0; n < count; ++n) {
        Object o{static_cast<uint32_t>(pack_mgetl(f)), {}, {}};
        while (o.type == static_cast<uint32_t>(DAT_PROPERTY)) {
            const uint32_t type = static_cast<uint32_t>(pack_mgetl(f));
            const long size = pack_mgetl(f);
            std::string text(static_cast<size_t>(std::max(size, 0L)), '\0');
            if (size > 0 && pack_fread(&text[0], size, f) != size) return false;
            o.properties.push_back({type, text});
            o.type = static_cast<uint32_t>(pack_mgetl(f));
        }
        f = pack_fopen_chunk(f, FALSE);
        if (!f) return false;
        o.data.resize(static_cast<size_t>(f->normal.todo));
        const long got = o.data.empty() ? 0 : pack_fread(o.data.data(), static_cast<long>(o.data.size()), f);
        f = pack_fclose_chunk(f);
        if (got != static_cast<long>(o.data.size()) || !f) return false;
        out.push_back(std::move(o));
    }
    return true;
}

// The same digest as the editor's reader gives, taken from Allegro's reading.
int allegro_digest(const char* path) {
    PACKFILE* f = pack_fopen(path, "rp");
    const long magic = f ? pack_mgetl(f) : 0;
    if (magic != DAT_MAGIC) {
        std::printf("allegro %s\n", f ? "compared for named datafiles only" : "cannot open it");
        if (f) pack_fclose(f);
        return 0;
    }
    std::vector<Object> objects;
    const bool chunks = library_objects(f, objects);
    pack_fclose(f);
    DATAFILE* d = load_datafile(path);
    if (!d || !chunks) {
        std::printf("allegro refused\n");
        if (d) unload_datafile(d);
        return 0;
    }
    DatafileContents c;
    c.layout = DatafileLayout::v22;
    starting_palette(c.palette);
    bool palette_seen = false;
    for (size_t i = 0; d[i].type != DAT_END && i < objects.size(); ++i) {
        KeptObject o;
        o.type = objects[i].type;
        o.properties = objects[i].properties;
        o.after = static_cast<int>(c.entries.size());
        // The file's colour depth: load_datafile converts every bitmap to
        // the current one.
        const Bytes& raw = objects[i].data;
        const bool sprite = d[i].type == DAT_BITMAP && raw.size() >= 6 && raw[0] == 0 && raw[1] == 8 &&
                            (raw[2] | raw[3]) != 0 && (raw[4] | raw[5]) != 0;
        if (sprite) {
            BITMAP* b = static_cast<BITMAP*>(d[i].dat);
            BitmapPtr copy(create_bitmap(b->w, b->h));
            blit(b, copy.get(), 0, 0, 0, 0, b->w, b->h);
            std::string name;
            for (const PropertyRecord& p : o.properties)
                if (p.type == static_cast<uint32_t>(DAT_NAME)) name = sprite_name_from_text(p.text);
            c.entries.push_back({name, std::move(copy), o.properties});
            continue;
        }
        if (d[i].type == DAT_PALETTE && !palette_seen) {
            palette_seen = true;
            o.edited_palette = true;
            std::memcpy(c.palette, d[i].dat, sizeof(PALETTE));
        } else {
            o.data = objects[i].data;
        }
        c.kept.push_back(std::move(o));
    }
    unload_datafile(d);
    print_contents(DatafileError::none, c, false);
    return 0;
}

int digest(const std::string& mode, const char* path) {
    if (mode == "allegro") return allegro_digest(path);
    DatafileContents c;
    starting_palette(c.palette);
    DatafileError e;
    if (mode == "file") {
        e = decode_datafile_file(path, c);
    } else {
        Bytes bytes;
        if (!read_bytes(path, bytes)) return 2;
        if (mode == "packed") {
            e = decode_datafile_file(scratch_file(packed_target_file(bytes)).c_str(), c);
        } else {
            MemoryPackfile stream(bytes.data(), bytes.size());
            if (!stream.get()) return 2;
            if (mode == "stream") e = decode_datafile_stream(stream.get(), c);
            else if (mode == "v22") e = decode_datafile_body(stream.get(), DatafileLayout::v22, c);
            else if (mode == "v21") e = decode_datafile_body(stream.get(), DatafileLayout::v21, c);
            else return 2;
        }
    }
    print_contents(e, c, true);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: reader_digest file|v22|v21|stream|packed|allegro FILE...\n");
        return 2;
    }
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    const std::string mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::printf("== %s\n", argv[i]);
        if (digest(mode, argv[i]) != 0) {
            std::fprintf(stderr, "reader_digest: cannot read %s as %s\n", argv[i], mode.c_str());
            return 2;
        }
    }
    std::remove(("/tmp/reader_digest_" + std::to_string(getpid()) + ".dat").c_str());
    return 0;
}
