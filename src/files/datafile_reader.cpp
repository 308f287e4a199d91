// The datafile reader.
//
// Chunks are read through a small packfile of our own instead of the library's
// pack_fopen_chunk: it works on any stream (memory streams too), never reads
// past the chunk's end, and tells a chunk that is shorter than its contents
// claim (a corrupt file) from a file that simply ended (a truncated one).
// Compressed chunks are decoded by LzssDecoder, which reads Allegro's format
// but refuses a damaged stream that Allegro's own decoder would fill with heap
// garbage (a different picture on every load).
//
// Choices where other tools' files go beyond what the editor writes:
// - NAME texts keep their first 255 characters (up to a zero byte, if any).
// - A "PAL " object longer than 1024 bytes gives its first 1024; the rest is
//   skipped.  A shorter one overwrites only the entries it reaches.
// - A plain chunk's length is its second size word, as Allegro's loader takes it.
// - An image of zero width or height is no valid object.  An image larger than
//   MAX_IMAGE_PIXELS is refused as too big to hold, like a failed allocation.
// - An image cut short by the end of the file is dropped; the images before it
//   are kept.
#include "files/datafile_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>

#include "files/datafile_chunk.h"
#include "files/datafile_header.h"
#include "files/lzss_decoder.h"

namespace {

// Images up to this many bytes are read straight into their bitmap; larger ones
// are first read into a buffer that grows only as fast as data really arrives,
// so that a lying size in a short file never costs a large allocation.
constexpr long long TRUSTED_IMAGE_BYTES = 1 << 20;

// Reads the pixels of a large image through a growing buffer, then makes the
// bitmap.  Null bitmap and no error: memory ran out.
DatafileError read_staged_pixels(PACKFILE* f, int w, int h, BitmapPtr& bitmap) {
    const size_t total = static_cast<size_t>(w) * h;
    std::vector<unsigned char> staged;
    try {
        size_t piece = TRUSTED_IMAGE_BYTES;
        while (staged.size() < total) {
            const size_t old = staged.size();
            staged.resize(old + std::min(total - old, piece));
            if (!read_exact(f, staged.data() + old, static_cast<long>(staged.size() - old))) {
                return DatafileError::read_error;
            }
            piece = staged.size();
        }
    } catch (const std::bad_alloc&) {
        return DatafileError::none;
    }
    bitmap.reset(new_bitmap(w, h));
    if (!bitmap) return DatafileError::none;
    for (int y = 0; y < h; ++y) std::memcpy(bitmap->line[y], staged.data() + static_cast<size_t>(y) * w, w);
    return DatafileError::none;
}

// Width, height and pixels of one image, added to out under the name (upper
// case).  limit: the bytes left for width, height and pixels, or -1 when the
// layout gives no bound.
DatafileError read_bitmap_body(PACKFILE* f, const std::string& name, long long limit,
                               DatafileContents& out) {
    int w, h;
    if (!read_u16(f, w) || !read_u16(f, h)) return DatafileError::read_error;
    const long long pixels = static_cast<long long>(w) * h;
    if (pixels == 0) return DatafileError::not_datafile;
    if (limit >= 0 && pixels > limit - 4) return DatafileError::not_datafile;

    BitmapPtr bitmap;
    if (pixels <= TRUSTED_IMAGE_BYTES) {
        bitmap.reset(new_bitmap(w, h));
        for (int y = 0; bitmap && y < h; ++y) {
            if (!read_exact(f, bitmap->line[y], w)) return DatafileError::read_error;
        }
    } else if (pixels <= MAX_IMAGE_PIXELS) {
        const DatafileError e = read_staged_pixels(f, w, h, bitmap);
        if (e != DatafileError::none) return e;
    }
    // Out of memory: the entry keeps its name without an image.
    const bool made = bitmap != nullptr;
    out.entries.push_back({upper_case_name(name), std::move(bitmap)});
    return made ? DatafileError::none : DatafileError::no_memory;
}

// A property record after its "prop" tag; a NAME text becomes the name.
bool read_property(PACKFILE* f, std::string& name) {
    uint32_t type, length;
    if (!read_u32(f, type) || !read_u32(f, length)) return false;
    if (type != static_cast<uint32_t>(DAT_NAME)) return skip_bytes(f, length);
    const size_t kept = std::min<size_t>(length, MAX_READ_NAME_LENGTH);
    std::string text(kept, '\0');
    if (!read_exact(f, &text[0], static_cast<long>(kept)) || !skip_bytes(f, length - kept)) return false;
    text.resize(std::strlen(text.c_str()));
    name = text;
    return true;
}

// A "PAL " object: its bytes go over the palette's entries, four per entry.
DatafileError read_palette_v22(PACKFILE* f, long size, DatafileContents& out) {
    unsigned char bytes[PAL_OBJECT_BYTES];
    const long n = std::min<long>(size, PAL_OBJECT_BYTES);
    if (!read_exact(f, bytes, n)) return DatafileError::read_error;
    for (long i = 0; i < n; ++i) {
        RGB& entry = out.palette[i / 4];
        unsigned char* field[4] = {&entry.r, &entry.g, &entry.b, &entry.filler};
        *field[i % 4] = bytes[i];
    }
    return DatafileError::none;
}

DatafileError read_object_v22(DatafileChunk& chunk, uint32_t tag, const std::string& name,
                              DatafileContents& out) {
    PACKFILE* data = chunk.stream();
    if (tag == static_cast<uint32_t>(DAT_BITMAP)) {
        int depth;  // always taken as one byte per pixel
        if (chunk.left() < BMP_HEADER_BYTES) return DatafileError::not_datafile;
        if (!read_u16(data, depth)) return DatafileError::read_error;
        return read_bitmap_body(data, name, chunk.left(), out);
    }
    if (tag == static_cast<uint32_t>(DAT_PALETTE)) return read_palette_v22(data, chunk.left(), out);
    return DatafileError::none;  // any other object is skipped whole
}

DatafileError read_body_v22(PACKFILE* f, DatafileContents& out) {
    uint32_t count;
    if (!read_u32(f, count)) return DatafileError::read_error;
    std::string name;
    for (uint32_t objects = 0; objects < count;) {
        uint32_t tag;
        if (!read_u32(f, tag)) return DatafileError::read_error;
        if (tag == static_cast<uint32_t>(DAT_PROPERTY)) {
            if (!read_property(f, name)) return DatafileError::read_error;
            continue;
        }
        DatafileChunk chunk(f);
        DatafileError e = chunk.open();
        if (e == DatafileError::none) e = read_object_v22(chunk, tag, name, out);
        // A read that failed inside the chunk because the chunk itself was
        // shorter than its contents is a corrupt file, not a truncated one.
        if (e == DatafileError::read_error && !chunk.file_ended()) e = DatafileError::not_datafile;
        if (!chunk.close() && e == DatafileError::none) e = DatafileError::read_error;
        if (e != DatafileError::none) return e;
        name.clear();
        ++objects;
    }
    return DatafileError::none;
}

DatafileError read_palette_v21(PACKFILE* f, DatafileContents& out) {
    unsigned char bytes[V21_PALETTE_BYTES];
    if (!read_exact(f, bytes, sizeof bytes)) return DatafileError::read_error;
    for (int i = 0; i < PAL_SIZE; ++i) {
        out.palette[i].r = bytes[3 * i] >> 2;
        out.palette[i].g = bytes[3 * i + 1] >> 2;
        out.palette[i].b = bytes[3 * i + 2] >> 2;
    }
    return DatafileError::none;
}

DatafileError read_body_v21(PACKFILE* f, DatafileContents& out) {
    int count;
    if (!read_u16(f, count)) return DatafileError::read_error;
    int images = 0;
    for (int object = 0; object < count; ++object) {
        int type;
        if (!read_u16(f, type)) return DatafileError::read_error;
        DatafileError e;
        if (type == V21_TYPE_BITMAP) {
            e = read_bitmap_body(f, default_sprite_name(images++), -1, out);
        } else if (type == V21_TYPE_PALETTE) {
            out.palette_index = object;
            e = read_palette_v21(f, out);
        } else {
            e = DatafileError::not_datafile;
        }
        if (e != DatafileError::none) return e;
    }
    return DatafileError::none;
}

}  // namespace

DatafileLayout read_datafile_magic(PACKFILE* f) {
    uint32_t magic;
    if (!read_u32(f, magic)) return DatafileLayout::none;
    if (magic == DAT_MAGIC_V22) return DatafileLayout::v22;
    if (magic == DAT_MAGIC_V21) return DatafileLayout::v21;
    return DatafileLayout::none;
}

DatafileError read_datafile_body(PACKFILE* f, DatafileLayout layout, DatafileContents& out) {
    out.layout = layout;
    if (layout == DatafileLayout::v22) return read_body_v22(f, out);
    if (layout == DatafileLayout::v21) return read_body_v21(f, out);
    return DatafileError::not_datafile;
}

DatafileError read_datafile_stream(PACKFILE* f, DatafileContents& out) {
    return read_datafile_body(f, read_datafile_magic(f), out);
}

DatafileError read_datafile_file(const char* path, DatafileContents& out) {
    DatafileError e;
    {
        // Opened as pack_fopen "rp" would, but a packed file is decoded by
        // LzssDecoder, so that a damaged one is refused the same way on
        // every load instead of reading heap garbage.
        SignedFileReader file;
        if (!file.open(path)) return DatafileError::cannot_open;
        e = read_datafile_stream(file.stream(), out);
        if (e == DatafileError::read_error && file.corrupt()) e = DatafileError::not_datafile;
    }
    // Header lines name the sprites in order, so they are only trusted for a
    // body that was read whole (the palette's place is known then).
    if (out.layout == DatafileLayout::v21 && e == DatafileError::none) {
        std::vector<std::string> names;
        for (const DatafileEntry& entry : out.entries) names.push_back(entry.name);
        if (read_index_header(path, out.palette_index, names)) {
            for (size_t i = 0; i < names.size(); ++i) out.entries[i].name = names[i];
        }
    }
    return e;
}
