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
// - A sprite's name is the text of its last NAME property, up to a zero byte
//   and at most 255 characters; the whole records are kept for saving.
// - Of several "PAL " objects the first is the edited palette; the others are
//   kept as they are.  Every one must hold 1024 bytes, nested ones too: a
//   shorter one would be written back with entries nobody made, a longer one
//   without what it held past them, and Allegro's own loader reads either
//   wrongly.
// - A v2.1 palette has no size word: it is the 768 bytes after its type.  One
//   written in the named layout's form (1024 bytes) shows as an object of no
//   known type after those 768 bytes with a known type 256 bytes later; it is
//   refused as a palette of 1024 bytes (any other unknown type as before).  At
//   the end of the file such bytes are bytes after the last object.
// - Whatever follows the last object the file announces is read as it is and
//   kept for the save (of a packed file, what the rest of its data decodes
//   to: a packed file has no end of its own before the file's).
// - Of several "ANIM" objects the first that reads as animations is the
//   bank's; the others, and one that does not read, are kept as they are, so
//   that nothing another program or a later version wrote is lost.  The
//   same goes for "RAMP" objects and the palette's ramps.
// - A plain chunk's length is its second size word, as Allegro's loader takes it.
// - A "BMP " object is a sprite when it is 8-bit and has pixels: a true-colour
//   one, or one of zero width or height, is kept aside unchanged and the read
//   goes on.  An 8-bit image larger than MAX_IMAGE_PIXELS is refused as too big
//   to hold, like a failed allocation.
// - A v2.1 image of zero width or height becomes an empty entry.
// - An image cut short by the end of the file is dropped; the images before it
//   are kept.
#include "codec/datafile_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>

#include "codec/datafile_chunk.h"
#include "codec/datafile_header.h"
#include "codec/lzss_decoder.h"
#include "codec/memory_packfile.h"

namespace {

// Images up to this many bytes are read straight into their bitmap; larger ones
// are first read into a buffer that grows only as fast as data really arrives,
// so that a lying size in a short file never costs a large allocation.
constexpr long long TRUSTED_IMAGE_BYTES = 1 << 20;
constexpr unsigned char MAX_COMPONENT = 63;  // 6-bit palette components
constexpr size_t AFTER_OBJECTS_PIECE = 16 * 1024;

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

// Pixels of one w x h image (w, h > 0), added to out under the name.  limit:
// the bytes left for the pixels, or -1 when the layout gives no bound.
DatafileError read_image_pixels(PACKFILE* f, int w, int h, long long limit, DatafileEntry entry,
                                DatafileContents& out) {
    const long long pixels = static_cast<long long>(w) * h;
    if (limit >= 0 && pixels > limit) return DatafileError::not_datafile;
    BitmapPtr bitmap;
    if (pixels <= TRUSTED_IMAGE_BYTES) {
        bitmap.reset(new_bitmap(w, h));
        // A memory bitmap's rows follow each other: one read takes them all.
        const bool rows_follow = bitmap && bitmap->line[h - 1] == bitmap->line[0] + static_cast<size_t>(h - 1) * w;
        if (rows_follow && !read_exact(f, bitmap->line[0], static_cast<long>(pixels))) return DatafileError::read_error;
        for (int y = 0; bitmap && !rows_follow && y < h; ++y) {
            if (!read_exact(f, bitmap->line[y], w)) return DatafileError::read_error;
        }
    } else if (pixels <= MAX_IMAGE_PIXELS) {
        const DatafileError e = read_staged_pixels(f, w, h, bitmap);
        if (e != DatafileError::none) return e;
    }
    // Out of memory: the entry keeps its name without an image.
    const bool made = bitmap != nullptr;
    entry.bitmap = std::move(bitmap);
    out.entries.push_back(std::move(entry));
    return made ? DatafileError::none : DatafileError::no_memory;
}

// A v2.1 image: width, height and pixels.  One of no pixels is an empty entry.
DatafileError read_bitmap_v21(PACKFILE* f, const std::string& name, DatafileContents& out) {
    int w, h;
    if (!read_u16(f, w) || !read_u16(f, h)) return DatafileError::read_error;
    if (w == 0 || h == 0) {
        out.entries.push_back({name, nullptr, {}});
        return DatafileError::none;
    }
    return read_image_pixels(f, w, h, -1, {name, nullptr, {}}, out);
}

// Property records before an object, then the object's type.
DatafileError read_properties(PACKFILE* f, PropertyList& properties, uint32_t& tag) {
    for (;;) {
        if (!read_u32(f, tag)) return DatafileError::read_error;
        if (tag != static_cast<uint32_t>(DAT_PROPERTY)) return DatafileError::none;
        uint32_t type, length;
        if (!read_u32(f, type) || !read_u32(f, length)) return DatafileError::read_error;
        properties.push_back({type, std::string()});
        if (!read_growing(f, length, properties.back().text)) return DatafileError::read_error;
    }
}

std::string name_of(const PropertyList& properties) {
    for (auto p = properties.rbegin(); p != properties.rend(); ++p) {
        if (p->type == static_cast<uint32_t>(DAT_NAME)) return sprite_name_from_text(p->text);
    }
    return "";
}

// A palette object of the wrong size is refused, and its size noted for the
// message.
DatafileError refuse_palette(long long size, DatafileContents& out) {
    out.refused_palette_bytes = static_cast<uint64_t>(std::max(size, 0LL));
    return DatafileError::palette_size;
}

// A v2.2 "PAL " object that is the edited palette (of the right size): its
// bytes go over the palette's entries, four per entry, colours held to 0..63.
DatafileError read_palette_v22(PACKFILE* f, DatafileContents& out) {
    unsigned char bytes[PAL_OBJECT_BYTES];
    if (!read_exact(f, bytes, PAL_OBJECT_BYTES)) return DatafileError::read_error;
    for (long i = 0; i < PAL_OBJECT_BYTES; ++i) {
        RGB& entry = out.palette[i / 4];
        unsigned char* field[4] = {&entry.r, &entry.g, &entry.b, &entry.filler};
        const bool color = i % 4 != 3;
        *field[i % 4] = color ? std::min<unsigned char>(bytes[i], MAX_COMPONENT) : bytes[i];
    }
    return DatafileError::none;
}

DatafileError check_objects(PACKFILE* f, int depth, DatafileContents& out);

// The rest of a chunk as a kept object's data (after what was read of it).
DatafileError keep_rest(DatafileChunk& chunk, KeptObject& object, DatafileContents& out) {
    if (!read_growing(chunk.stream(), static_cast<uint64_t>(chunk.left()), object.data))
        return DatafileError::read_error;
    if (object.type != static_cast<uint32_t>(DAT_FILE)) return DatafileError::none;
    // A nested datafile must hold every object it announces, whole, as
    // Allegro's loader will look for them.
    MemoryPackfile nested(object.data.data(), object.data.size());
    if (!nested.get()) return DatafileError::no_memory;
    const DatafileError e = check_objects(nested.get(), 1, out);
    return e == DatafileError::read_error ? DatafileError::not_datafile : e;
}

// A "BMP " chunk: a sprite when it is 8-bit and has pixels, else kept.
DatafileError read_bitmap_v22(DatafileChunk& chunk, KeptObject& object, DatafileContents& out) {
    unsigned char head[BMP_HEADER_BYTES];
    if (chunk.left() < BMP_HEADER_BYTES) return DatafileError::not_datafile;
    if (!read_exact(chunk.stream(), head, BMP_HEADER_BYTES)) return DatafileError::read_error;
    const int depth = int16_t((head[0] << 8) | head[1]);
    const int w = (head[2] << 8) | head[3], h = (head[4] << 8) | head[5];
    if (depth == BMP_DEPTH && w > 0 && h > 0) {
        DatafileEntry entry{name_of(object.properties), nullptr, std::move(object.properties)};
        return read_image_pixels(chunk.stream(), w, h, chunk.left(), std::move(entry), out);
    }
    object.data.assign(head, head + BMP_HEADER_BYTES);
    const DatafileError e = keep_rest(chunk, object, out);
    if (e == DatafileError::none) out.kept.push_back(std::move(object));
    return e;
}

// An "ANIM" chunk: the bank's animations when it is the file's first good
// one, its place kept; else kept as it is, with why.
DatafileError read_animations(DatafileChunk& chunk, KeptObject& object, DatafileContents& out) {
    const uint32_t index = static_cast<uint32_t>(out.entries.size() + out.kept.size());
    const DatafileError e = keep_rest(chunk, object, out);
    if (e != DatafileError::none) return e;
    const bool first = std::none_of(out.kept.begin(), out.kept.end(), [](const KeptObject& o) { return o.animations; });
    const AnimationDecoding why = first ? decode_animations(object.data, out.animations)
                                        : AnimationDecoding{AnimationFault::second_object, 0};
    if (why.fault == AnimationFault::none) {
        object.animations = true;
        std::vector<unsigned char>().swap(object.data);
    } else {
        out.animation_faults.push_back({index, why});
    }
    out.kept.push_back(std::move(object));
    return DatafileError::none;
}

// A "RAMP" chunk, as an "ANIM" one: the palette's ramps when it is the
// file's first good one, else kept as it is, with why.
DatafileError read_ramps(DatafileChunk& chunk, KeptObject& object, DatafileContents& out) {
    const uint32_t index = static_cast<uint32_t>(out.entries.size() + out.kept.size());
    const DatafileError e = keep_rest(chunk, object, out);
    if (e != DatafileError::none) return e;
    const bool first = std::none_of(out.kept.begin(), out.kept.end(), [](const KeptObject& o) { return o.ramps; });
    const RampDecoding why = first ? decode_ramps(object.data, out.ramps) : RampDecoding{RampFault::second_object, 0};
    if (why.fault == RampFault::none) {
        object.ramps = true;
        std::vector<unsigned char>().swap(object.data);
    } else {
        out.ramp_faults.push_back({index, why});
    }
    out.kept.push_back(std::move(object));
    return DatafileError::none;
}

DatafileError read_object_v22(DatafileChunk& chunk, KeptObject& object, DatafileContents& out) {
    if (object.type == static_cast<uint32_t>(DAT_BITMAP)) return read_bitmap_v22(chunk, object, out);
    if (object.type == DAT_ANIMATIONS) return read_animations(chunk, object, out);
    if (object.type == DAT_RAMPS) return read_ramps(chunk, object, out);
    const bool palette = object.type == static_cast<uint32_t>(DAT_PALETTE);
    if (palette && chunk.left() != PAL_OBJECT_BYTES) return refuse_palette(chunk.left(), out);
    const bool first_palette = palette && std::none_of(out.kept.begin(), out.kept.end(),
                                                       [](const KeptObject& o) { return o.edited_palette; });
    DatafileError e;
    if (first_palette) {
        object.edited_palette = true;
        e = read_palette_v22(chunk.stream(), out);
    } else {
        e = keep_rest(chunk, object, out);
    }
    if (e == DatafileError::none) out.kept.push_back(std::move(object));
    return e;
}

// Opens the chunk of an object, reads it with `read`, closes it; a packed
// chunk is counted in out.
template <class Read>
DatafileError read_chunk(PACKFILE* f, DatafileContents& out, Read read) {
    DatafileChunk chunk(f);
    DatafileError e = chunk.open();
    if (e == DatafileError::none && chunk.packed()) ++out.packed_objects;
    if (e == DatafileError::none) e = read(chunk);
    // A read that failed inside the chunk because the chunk itself was
    // shorter than its contents is a corrupt file, not a truncated one.
    if (e == DatafileError::read_error && !chunk.file_ended()) e = DatafileError::not_datafile;
    if (!chunk.close() && e == DatafileError::none) e = DatafileError::read_error;
    return e;
}

// A nested datafile's objects, read through and dropped: counts, properties
// and chunks (packed ones decoded) must all hold what they announce, and
// palettes their 1024 bytes.
DatafileError check_objects(PACKFILE* f, int depth, DatafileContents& out) {
    if (depth > MAX_NESTING) return DatafileError::not_datafile;
    uint32_t count;
    if (!read_u32(f, count)) return DatafileError::read_error;
    for (uint32_t n = 0; n < count; ++n) {
        PropertyList properties;
        uint32_t tag;
        DatafileError e = read_properties(f, properties, tag);
        if (e == DatafileError::none) e = read_chunk(f, out, [&](DatafileChunk& chunk) {
            if (tag == static_cast<uint32_t>(DAT_FILE)) return check_objects(chunk.stream(), depth + 1, out);
            if (tag == static_cast<uint32_t>(DAT_PALETTE) && chunk.left() != PAL_OBJECT_BYTES)
                return refuse_palette(chunk.left(), out);
            return skip_bytes(chunk.stream(), static_cast<uint64_t>(chunk.left())) ? DatafileError::none
                                                                                    : DatafileError::read_error;
        });
        if (e != DatafileError::none) return e;
    }
    return DatafileError::none;
}

DatafileError read_body_v22(PACKFILE* f, DatafileContents& out) {
    uint32_t count;
    if (!read_u32(f, count)) return DatafileError::read_error;
    for (uint32_t objects = 0; objects < count; ++objects) {
        KeptObject object;
        object.after = static_cast<int>(out.entries.size());
        DatafileError e = read_properties(f, object.properties, object.type);
        if (e == DatafileError::none)
            e = read_chunk(f, out, [&](DatafileChunk& chunk) { return read_object_v22(chunk, object, out); });
        if (e != DatafileError::none) return e;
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

bool known_v21_type(int type) { return type == V21_TYPE_BITMAP || type == V21_TYPE_PALETTE; }

// An object of no known type right after a palette: that palette was written
// in the named layout's form, 1024 bytes, when a known type follows where it
// would end.  The file is refused either way; this only finds out why.
DatafileError unknown_after_palette(PACKFILE* f, DatafileContents& out) {
    constexpr int TYPE_BYTES = 2;  // the word already read
    int type;
    if (!skip_bytes(f, PAL_OBJECT_BYTES - V21_PALETTE_BYTES - TYPE_BYTES) || !read_u16(f, type) ||
        !known_v21_type(type))
        return DatafileError::not_datafile;
    return refuse_palette(PAL_OBJECT_BYTES, out);
}

DatafileError read_body_v21(PACKFILE* f, DatafileContents& out) {
    int count;
    if (!read_u16(f, count)) return DatafileError::read_error;
    int images = 0;
    bool after_palette = false;
    for (int object = 0; object < count; ++object) {
        int type;
        if (!read_u16(f, type)) return DatafileError::read_error;
        DatafileError e;
        if (type == V21_TYPE_BITMAP) {
            e = read_bitmap_v21(f, default_sprite_name(images++), out);
        } else if (type == V21_TYPE_PALETTE) {
            out.palette_index = object;
            e = read_palette_v21(f, out);
        } else {
            e = after_palette ? unknown_after_palette(f, out) : DatafileError::not_datafile;
        }
        if (e != DatafileError::none) return e;
        after_palette = type == V21_TYPE_PALETTE;
    }
    return DatafileError::none;
}

// Everything the stream holds from here on, as it is.
void read_after_objects(PACKFILE* f, std::vector<unsigned char>& out) {
    unsigned char piece[AFTER_OBJECTS_PIECE];
    for (;;) {
        const long got = pack_fread(piece, sizeof piece, f);
        if (got > 0) out.insert(out.end(), piece, piece + got);
        if (got < static_cast<long>(sizeof piece)) return;
    }
}

}  // namespace

long palette_object_size(DatafileLayout layout) {
    return layout == DatafileLayout::v21 ? V21_PALETTE_BYTES : PAL_OBJECT_BYTES;
}

std::string palette_size_reason(const DatafileContents& contents) {
    return "damaged datafile: palette object of " + std::to_string(contents.refused_palette_bytes) + " bytes, " +
           std::to_string(palette_object_size(contents.layout)) + " expected";
}

bool stored_packed(const DatafileContents& contents) {
    return contents.packed_whole || contents.packed_objects > 0;
}

KeptObjectSet take_kept_objects(DatafileContents& contents) {
    KeptObjectSet kept;
    kept.from_file = contents.layout == DatafileLayout::v22;
    kept.after_objects = std::move(contents.after_objects);
    if (kept.from_file) {
        kept.objects = std::move(contents.kept);
        kept.sprite_properties.reserve(contents.entries.size());
        for (DatafileEntry& read : contents.entries) kept.sprite_properties.push_back(std::move(read.properties));
    }
    std::memcpy(kept.palette_at_load, contents.palette, sizeof(PALETTE));
    return kept;
}

DatafileLayout decode_datafile_magic(PACKFILE* f) {
    uint32_t magic;
    if (!read_u32(f, magic)) return DatafileLayout::none;
    if (magic == DAT_MAGIC_V22) return DatafileLayout::v22;
    if (magic == DAT_MAGIC_V21) return DatafileLayout::v21;
    return DatafileLayout::none;
}

DatafileError decode_datafile_body(PACKFILE* f, DatafileLayout layout, DatafileContents& out) {
    out.layout = layout;
    if (layout != DatafileLayout::v22 && layout != DatafileLayout::v21) return DatafileError::not_datafile;
    try {
        const DatafileError e = layout == DatafileLayout::v22 ? read_body_v22(f, out) : read_body_v21(f, out);
        if (e == DatafileError::none) read_after_objects(f, out.after_objects);
        return e;
    } catch (const std::bad_alloc&) {
        // Kept objects, properties, staged images and the bytes after the
        // objects live in standard containers, whose growth follows the data
        // the file really holds.
        return DatafileError::no_memory;
    }
}

DatafileError decode_datafile_stream(PACKFILE* f, DatafileContents& out) {
    return decode_datafile_body(f, decode_datafile_magic(f), out);
}

DatafileError decode_datafile_file(const char* path, DatafileContents& out) {
    DatafileError e;
    {
        // Opened as pack_fopen "rp" would, but a packed file is decoded by
        // LzssDecoder, so that a damaged one is refused the same way on
        // every load instead of reading heap garbage.
        SignedFileReader file;
        if (!file.open(path)) return DatafileError::cannot_open;
        out.packed_whole = file.packed();
        e = decode_datafile_stream(file.stream(), out);
        // Packed data that turns out corrupt ends the read where it does,
        // even after the last object (the bytes after it would be cut short).
        if ((e == DatafileError::read_error || e == DatafileError::none) && file.corrupt())
            e = DatafileError::not_datafile;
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
