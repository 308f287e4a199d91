// The datafile writer.
//
// Chunks of the named layout are written with their two size words directly:
// the size of every object is known before it is written, and the bytes are
// exactly those of Allegro's own uncompressed chunks (pack_fopen_chunk with
// packing off), without the temporary file per object that the library's chunk
// mechanism needs.  So a save cannot fail half-way for want of such a file, and
// the writer works on any packfile, memory streams included.
#include "codec/datafile_writer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "codec/animation_codec.h"
#include "codec/ramp_codec.h"
#include "codec/datafile_header.h"
#include "codec/safe_write.h"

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

// Whether the kept objects fit the format: chunk sizes and property lengths
// in their signed words, and an object count in its 32 bits (with a palette
// and the animations added).
bool kept_fit(const SPRITE_BANK& bank, const KeptObjectSet& kept) {
    auto fits = [](size_t n) { return n <= static_cast<size_t>(MAX_CHUNK_BYTES); };
    for (const KeptObject& o : kept.objects) {
        if (!fits(o.data.size())) return false;
        for (const PropertyRecord& p : o.properties)
            if (!fits(p.text.size())) return false;
    }
    for (const PropertyList& list : kept.sprite_properties)
        for (const PropertyRecord& p : list)
            if (!fits(p.text.size())) return false;
    return static_cast<unsigned long long>(image_count(bank)) + kept.objects.size() + 2 <= 0xffffffffULL;
}

void write_property(PACKFILE* f, uint32_t type, const char* text, long length) {
    pack_mputl(DAT_PROPERTY, f);
    pack_mputl(static_cast<long>(type), f);
    pack_mputl(length, f);
    pack_fwrite(text, length, f);
}

// "prop" "NAME" length text; nothing for an empty text.
void write_name_property(PACKFILE* f, const char* text) {
    const long length = static_cast<long>(std::strlen(text));
    if (length > 0) write_property(f, DAT_NAME, text, length);
}

void write_properties(PACKFILE* f, const PropertyList& properties) {
    for (const PropertyRecord& p : properties)
        write_property(f, p.type, p.text.data(), static_cast<long>(p.text.size()));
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

// A sprite's property records: those it was read with, in their order, the
// NAME that named it carrying its name now (as the file spelt it, while that
// still reads back as the same name).  A sprite without one gets its NAME
// first, as the editor has always written it.
void write_sprite_properties(PACKFILE* f, const char* name, const PropertyList* properties) {
    const PropertyRecord* naming = nullptr;
    if (properties) {
        for (const PropertyRecord& p : *properties)
            if (p.type == static_cast<uint32_t>(DAT_NAME)) naming = &p;
    }
    if (!naming) write_name_property(f, name);
    if (!properties) return;
    for (const PropertyRecord& p : *properties) {
        if (&p != naming) write_property(f, p.type, p.text.data(), static_cast<long>(p.text.size()));
        else if (sprite_name_from_text(p.text) == name) write_property(f, DAT_NAME, p.text.data(), static_cast<long>(p.text.size()));
        else write_name_property(f, name);
    }
}

void write_sprite(PACKFILE* f, const SPRITE_ENTRY* e, const PropertyList* properties) {
    const BITMAP* b = e->bitmap;
    write_sprite_properties(f, name_of(e), properties);
    pack_mputl(DAT_BITMAP, f);
    write_chunk_header(f, BMP_HEADER_BYTES + static_cast<long>(b->w) * b->h);
    pack_mputw(BMP_DEPTH, f);
    write_bitmap_body(f, b);
}

void write_palette_object(PACKFILE* f, const PropertyList& properties, const RGB* palette) {
    write_properties(f, properties);
    pack_mputl(DAT_PALETTE, f);
    write_chunk_header(f, PAL_OBJECT_BYTES);
    for (int i = 0; i < PAL_SIZE; ++i) {
        const unsigned char entry[4] = {palette[i].r, palette[i].g, palette[i].b, palette[i].filler};
        pack_fwrite(entry, sizeof entry, f);
    }
}

void write_object(PACKFILE* f, const PropertyList& properties, uint32_t type, const void* data, size_t size) {
    write_properties(f, properties);
    pack_mputl(static_cast<long>(type), f);
    write_chunk_header(f, static_cast<long>(size));
    pack_fwrite(data, static_cast<long>(size), f);
}

// An object this save makes anew from what the editor edits (the
// animations, the ramps): its body, null when none is written (never while
// the kept objects hold its place), its type, which kept object holds its
// place, and its properties when the file had no such object.
struct EditedObject {
    uint32_t type;
    bool KeptObject::*place;
    PropertyList properties;
    const std::string* body = nullptr;
};

EditedObject animations_object() {
    return {DAT_ANIMATIONS, &KeptObject::animations, {{static_cast<uint32_t>(DAT_NAME), ANIMATIONS_OBJECT_NAME}}};
}
EditedObject ramps_object() {
    return {DAT_RAMPS, &KeptObject::ramps, {{static_cast<uint32_t>(DAT_NAME), RAMPS_OBJECT_NAME}}};
}

void write_edited(PACKFILE* f, const PropertyList& properties, const EditedObject& o) {
    write_object(f, properties, o.type, o.body->data(), o.body->size());
}

void write_kept_object(PACKFILE* f, const KeptObject& o, const RGB* palette, const EditedObject* const* edited) {
    if (o.edited_palette) {
        write_palette_object(f, o.properties, palette);
        return;
    }
    for (const EditedObject* const* e = edited; *e; ++e) {
        if (!(o.*(*e)->place)) continue;
        write_edited(f, o.properties, **e);
        return;
    }
    write_object(f, o.properties, o.type, o.data.data(), o.data.size());
}

// What a bank made in the editor is saved as: the palette "PAL" first.
const KeptObjectSet& editor_layout() {
    static const KeptObjectSet layout = [] {
        KeptObjectSet k;
        KeptObject palette;
        palette.type = DAT_PALETTE;
        palette.properties.push_back({static_cast<uint32_t>(DAT_NAME), PALETTE_NAME});
        palette.edited_palette = true;
        k.objects.push_back(palette);
        return k;
    }();
    return layout;
}

const PropertyList* properties_of(const SPRITE_ENTRY* e, const KeptObjectSet& kept) {
    const int serial = e->file_serial;
    if (serial <= 0 || static_cast<size_t>(serial) > kept.sprite_properties.size()) return nullptr;
    return &kept.sprite_properties[serial - 1];
}

// Where each kept object goes: after the sprite of the file_serial it
// followed, or the nearest earlier one still in the bank (with an image);
// [0] holds those that go before every sprite.
std::vector<std::vector<const KeptObject*>> places(const SPRITE_BANK& bank, const KeptObjectSet& kept) {
    int last = static_cast<int>(kept.sprite_properties.size());
    for (const KeptObject& o : kept.objects) last = std::max(last, o.after);
    std::vector<char> in_bank(last + 1, 0);
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next)
        if (e->bitmap && e->file_serial > 0 && e->file_serial <= last) in_bank[e->file_serial] = 1;
    std::vector<std::vector<const KeptObject*>> following(last + 1);
    for (const KeptObject& o : kept.objects) {
        int place = std::max(o.after, 0);
        while (place > 0 && !in_bank[place]) --place;
        following[place].push_back(&o);
    }
    return following;
}

// A file that held no palette gets one only when the user changed the palette.
bool palette_to_add(const KeptObjectSet& kept, const RGB* palette) {
    if (!kept.from_file) return false;
    for (const KeptObject& o : kept.objects)
        if (o.edited_palette) return false;
    return std::memcmp(palette, kept.palette_at_load, sizeof(PALETTE)) != 0;
}

bool placed(const KeptObjectSet& kept, bool KeptObject::*place) {
    return std::any_of(kept.objects.begin(), kept.objects.end(), [place](const KeptObject& o) { return o.*place; });
}

// The edited objects a save adds after every other object, where they move
// no other object's number: those the file had no place for.
bool to_add(const KeptObjectSet& kept, const EditedObject& o) { return o.body && !placed(kept, o.place); }

void write_body_v22(PACKFILE* f, const SPRITE_BANK& bank, const RGB* palette,
                    const SaveProgress& progress, const KeptObjectSet& kept, const EditedObject* const* edited) {
    auto following = places(bank, kept);
    const bool add_palette = palette_to_add(kept, palette);
    long added = 0;
    for (const EditedObject* const* e = edited; *e; ++e) added += to_add(kept, **e);
    pack_mputl(DAT_MAGIC_V22, f);
    pack_mputl(image_count(bank) + static_cast<long>(kept.objects.size()) + add_palette + added, f);

    auto write_following = [&](int place) {
        for (const KeptObject* o : following[place]) write_kept_object(f, *o, palette, edited);
        following[place].clear();  // an entry copied in the bank does not write them twice
    };
    write_following(0);
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        if (progress) progress(name_of(e));
        if (!e->bitmap) continue;
        write_sprite(f, e, properties_of(e, kept));
        if (e->file_serial > 0 && static_cast<size_t>(e->file_serial) < following.size()) write_following(e->file_serial);
    }
    if (add_palette) write_palette_object(f, editor_layout().objects[0].properties, palette);
    for (const EditedObject* const* e = edited; *e; ++e)
        if (to_add(kept, **e)) write_edited(f, (*e)->properties, **e);
}

// The body of the animations' object.  False when it would not read back as
// the same animations (a name or a duration the layout cannot hold), or
// memory ran out.
bool animations_body(const AnimationSet* animations, std::string& body) {
    try {
        body = encode_animations(animations ? *animations : AnimationSet());
        AnimationSet again;
        return body.size() <= static_cast<size_t>(MAX_CHUNK_BYTES) &&
               decode_animations(std::vector<unsigned char>(body.begin(), body.end()), again).fault ==
                   AnimationFault::none;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The body of the ramps' object, checked as the animations' is.
bool ramps_body(const RampSet* ramps, std::string& body) {
    try {
        body = encode_ramps(ramps ? *ramps : RampSet());
        RampSet again;
        return body.size() <= static_cast<size_t>(MAX_CHUNK_BYTES) &&
               decode_ramps(std::vector<unsigned char>(body.begin(), body.end()), again).fault == RampFault::none;
    } catch (const std::bad_alloc&) {
        return false;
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

bool encode_datafile_body(PACKFILE* f, const SPRITE_BANK& bank, const RGB* palette,
                         DatafileLayout layout, const SaveProgress& progress, const KeptObjectSet* kept,
                         const AnimationSet* animations, const RampSet* ramps) {
    const KeptObjectSet& layout_kept = kept && kept->from_file ? *kept : editor_layout();
    if (layout == DatafileLayout::none || !bank_fits(bank, layout) ||
        (layout == DatafileLayout::v22 && !kept_fit(bank, layout_kept)))
        return false;
    if (layout == DatafileLayout::v22) {
        // A file that had an ANIM object keeps it, with no animations left
        // in it too: the objects after it keep their numbers.
        // The ramps' object likewise.
        std::string anim_body, ramp_body;
        EditedObject anim = animations_object(), ramp = ramps_object();
        if (placed(layout_kept, anim.place) || (animations && !animations->list.empty())) {
            if (!animations_body(animations, anim_body)) return false;
            anim.body = &anim_body;
        }
        if (placed(layout_kept, ramp.place) || (ramps && !ramps->list.empty())) {
            if (!ramps_body(ramps, ramp_body)) return false;
            ramp.body = &ramp_body;
        }
        const EditedObject* const edited[] = {&anim, &ramp, nullptr};
        write_body_v22(f, bank, palette, progress, layout_kept, edited);
    } else {
        write_body_v21(f, bank, palette, progress);
    }
    // What the file held after its objects, wherever it came from: either
    // layout ends where its last object does, so the bytes read back as they
    // were.
    if (kept && !kept->after_objects.empty())
        pack_fwrite(kept->after_objects.data(), static_cast<long>(kept->after_objects.size()), f);
    return !pack_ferror(f);
}

DatafileWriteResult encode_datafile_file(const char* path, const SPRITE_BANK& bank,
                                        const RGB* palette, const DatafileOptions& options,
                                        const SaveProgress& progress, const KeptObjectSet* kept,
                                        const AnimationSet* animations, const RampSet* ramps) {
    // The numbered layout and its header go to the disk together, so that
    // they always agree: both are replaced, or neither.
    std::vector<PackfileWrite> files{{path, options.packed ? "wp" : "w!", [&](PACKFILE* f) {
                                           return encode_datafile_body(f, bank, palette, options.layout, progress, kept,
                                                                       animations, ramps);
                                       }}};
    if (options.layout == DatafileLayout::v21)
        files.push_back({header_file_name(path), "w", [&](PACKFILE* f) { return write_index_header_stream(f, bank); }});
    const std::optional<size_t> failed = safe_write_packfiles(files);
    if (!failed) return DatafileWriteResult::ok;
    return *failed == 0 ? DatafileWriteResult::datafile_failed : DatafileWriteResult::header_failed;
}
