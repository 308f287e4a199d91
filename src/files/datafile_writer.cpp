// The datafile writer.
//
// Chunks of the named layout are written with their two size words directly:
// the size of every object is known before it is written, and the bytes are
// exactly those of Allegro's own uncompressed chunks (pack_fopen_chunk with
// packing off), without the temporary file per object that the library's chunk
// mechanism needs.  So a save cannot fail half-way for want of such a file, and
// the writer works on any packfile, memory streams included.
#include "files/datafile_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/datafile_header.h"
#include "files/safe_write.h"

namespace {

constexpr char PALETTE_NAME[] = "PAL";
constexpr long MAX_V21_OBJECTS = MAX_FORMAT_SIZE;

const char* name_of(const SPRITE_ENTRY* e) { return e->name ? e->name : ""; }

long image_count(const SPRITE_BANK& bank) {
    long n = 0;
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) n += e->bitmap != nullptr;
    return n;
}

// Whether every image fits the format: 8-bit, 16-bit sizes, a chunk size that
// fits its signed word.
bool bank_fits(const SPRITE_BANK& bank, DatafileLayout layout) {
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        const BITMAP* b = e->bitmap;
        if (!b) continue;
        if (bitmap_color_depth(const_cast<BITMAP*>(b)) != BMP_DEPTH) return false;
        if (b->w <= 0 || b->h <= 0 || b->w > MAX_FORMAT_SIZE || b->h > MAX_FORMAT_SIZE) return false;
        if (BMP_HEADER_BYTES + static_cast<long long>(b->w) * b->h > MAX_CHUNK_BYTES) return false;
    }
    return layout != DatafileLayout::v21 || image_count(bank) + 1 <= MAX_V21_OBJECTS;
}

// "prop" "NAME" length text; nothing for an empty text.
void write_name_property(PACKFILE* f, const char* text) {
    const long length = static_cast<long>(std::strlen(text));
    if (length == 0) return;
    pack_mputl(DAT_PROPERTY, f);
    pack_mputl(DAT_NAME, f);
    pack_mputl(length, f);
    pack_fwrite(text, length, f);
}

// The size words of an uncompressed chunk: stored and unpacked size are equal.
void write_chunk_header(PACKFILE* f, long size) {
    pack_mputl(size, f);
    pack_mputl(size, f);
}

// Width, height, then the pixel rows top first.
void write_bitmap_body(PACKFILE* f, const BITMAP* b) {
    pack_mputw(b->w, f);
    pack_mputw(b->h, f);
    for (int y = 0; y < b->h; ++y) pack_fwrite(b->line[y], b->w, f);
}

void write_body_v22(PACKFILE* f, const SPRITE_BANK& bank, const RGB* palette,
                    const SaveProgress& progress) {
    pack_mputl(DAT_MAGIC_V22, f);
    pack_mputl(image_count(bank) + 1, f);

    write_name_property(f, PALETTE_NAME);
    pack_mputl(DAT_PALETTE, f);
    write_chunk_header(f, PAL_OBJECT_BYTES);
    for (int i = 0; i < PAL_SIZE; ++i) {
        const unsigned char entry[4] = {palette[i].r, palette[i].g, palette[i].b, palette[i].filler};
        pack_fwrite(entry, sizeof entry, f);
    }

    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        if (progress) progress(name_of(e));
        const BITMAP* b = e->bitmap;
        if (!b) continue;
        write_name_property(f, name_of(e));
        pack_mputl(DAT_BITMAP, f);
        write_chunk_header(f, BMP_HEADER_BYTES + static_cast<long>(b->w) * b->h);
        pack_mputw(BMP_DEPTH, f);
        write_bitmap_body(f, b);
    }
}

// 6-bit components stored as 8-bit ones.  A component above 63 (a palette
// read raw from another tool's file) is held at 63 rather than wrapping round.
unsigned char v21_component(unsigned char c) { return static_cast<unsigned char>(std::min<int>(c, 63) * 4); }

void write_body_v21(PACKFILE* f, const SPRITE_BANK& bank, const RGB* palette,
                    const SaveProgress& progress) {
    pack_mputl(DAT_MAGIC_V21, f);
    pack_mputw(image_count(bank) + 1, f);

    pack_mputw(V21_TYPE_PALETTE, f);
    unsigned char bytes[V21_PALETTE_BYTES];
    for (int i = 0; i < PAL_SIZE; ++i) {
        bytes[3 * i] = v21_component(palette[i].r);
        bytes[3 * i + 1] = v21_component(palette[i].g);
        bytes[3 * i + 2] = v21_component(palette[i].b);
    }
    pack_fwrite(bytes, sizeof bytes, f);

    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        if (progress) progress(name_of(e));
        if (!e->bitmap) continue;
        pack_mputw(V21_TYPE_BITMAP, f);
        write_bitmap_body(f, e->bitmap);
    }
}

}  // namespace

bool write_datafile_body(PACKFILE* f, const SPRITE_BANK& bank, const RGB* palette,
                         DatafileLayout layout, const SaveProgress& progress) {
    if (layout == DatafileLayout::none || !bank_fits(bank, layout)) return false;
    if (layout == DatafileLayout::v22) {
        write_body_v22(f, bank, palette, progress);
    } else {
        write_body_v21(f, bank, palette, progress);
    }
    return !pack_ferror(f);
}

DatafileWriteResult write_datafile_file(const char* path, const SPRITE_BANK& bank,
                                        const RGB* palette, const DATAFILE_OPTIONS& options,
                                        const SaveProgress& progress) {
    // The numbered layout and its header go to the disk together, so that
    // they always agree: both are replaced, or neither.
    std::vector<PACKFILE_WRITE> files{{path, options.packed ? "wp" : "w!", [&](PACKFILE* f) {
                                           return write_datafile_body(f, bank, palette, options.layout, progress);
                                       }}};
    if (options.layout == DatafileLayout::v21)
        files.push_back({header_file_name(path), "w", [&](PACKFILE* f) { return write_index_header_stream(f, bank); }});
    switch (safe_write_packfiles(files)) {
    case -1: return DatafileWriteResult::ok;
    case 0: return DatafileWriteResult::datafile_failed;
    default: return DatafileWriteResult::header_failed;
    }
}
