// The datafile targets' common part: read a body from the fuzzer's bytes, check
// what the reader promises about every entry and kept object, and when the body
// was read whole, write what was read with the editor's own writer and read
// that back: it must give the same sprites, names, palette, kept objects and
// animations and ramps, and written again the same bytes.
#pragma once

#include <allegro.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "codec/datafile_reader.h"
#include "codec/datafile_writer.h"
#include "codec/memory_packfile.h"
#include "fuzz_support.h"

using Bytes = std::vector<unsigned char>;

namespace fuzz {

// A bank that borrows the entries' names and bitmaps (it frees nothing), made
// as the editor's load makes its bank: an entry without an image is empty, and
// the sprites of a named file carry their serials.
class BorrowedBank {
public:
    explicit BorrowedBank(const DatafileContents& contents) {
        entries_.reserve(contents.entries.size());
        int serial = 0;
        for (const DatafileEntry& e : contents.entries) {
            ++serial;
            BITMAP* b = e.bitmap.get();
            entries_.push_back({b ? const_cast<char*>(e.name.c_str()) : nullptr, b, nullptr, nullptr});
            entries_.back().file_serial = contents.layout == DatafileLayout::v22 ? serial : 0;
        }
        for (size_t i = 0; i < entries_.size(); ++i) {
            entries_[i].prev = i ? &entries_[i - 1] : nullptr;
            entries_[i].next = i + 1 < entries_.size() ? &entries_[i + 1] : nullptr;
        }
        bank.first = bank.current_sprite = entries_.empty() ? nullptr : &entries_[0];
        bank.count = static_cast<int>(entries_.size());
    }
    SPRITE_BANK bank{nullptr, nullptr, 0};

private:
    std::vector<SPRITE_ENTRY> entries_;
};

// The kept objects the editor's load makes of the contents, copied.
inline KeptObjectSet kept_of(const DatafileContents& contents) {
    DatafileContents copy;
    copy.layout = contents.layout;
    copy.kept = contents.kept;
    copy.after_objects = contents.after_objects;
    for (const DatafileEntry& e : contents.entries) copy.entries.push_back({e.name, nullptr, e.properties});
    std::memcpy(copy.palette, contents.palette, sizeof(PALETTE));
    return take_kept_objects(copy);
}

inline void check_entries(const DatafileContents& out, DatafileError error) {
    for (const DatafileEntry& e : out.entries) {
        require(e.name.size() <= MAX_READ_NAME_LENGTH, "a name longer than the reader keeps");
        require(std::strlen(e.name.c_str()) == e.name.size(), "a name with a zero byte inside");
        for (char c : e.name) require(!std::islower(static_cast<unsigned char>(c)), "a name not in upper case");
        if (!e.bitmap) {
            require(error == DatafileError::no_memory || out.layout == DatafileLayout::v21,
                    "a named file's entry without an image after a load that had memory");
            continue;
        }
        BITMAP* b = e.bitmap.get();
        require(bitmap_color_depth(b) == 8, "an image that is not 8-bit");
        require(b->w > 0 && b->h > 0 && static_cast<long long>(b->w) * b->h <= MAX_IMAGE_PIXELS,
                "an image of a size the reader refuses");
        touch_pixels(b);
    }
    int palettes = 0, animation_places = 0, ramp_places = 0;
    for (const KeptObject& o : out.kept) {
        require(o.type != static_cast<uint32_t>(DAT_PROPERTY), "a property record kept as an object");
        require(!o.edited_palette || o.data.empty(), "the edited palette's place holds data");
        require(!o.animations || (o.data.empty() && o.type == DAT_ANIMATIONS), "the animations' place holds data");
        palettes += o.edited_palette;
        animation_places += o.animations;
        require(!o.ramps || (o.data.empty() && o.type == DAT_RAMPS), "the ramps' place holds data");
        ramp_places += o.ramps;
        require(o.after >= 0 && static_cast<size_t>(o.after) <= out.entries.size(), "a kept object after no sprite");
    }
    require(palettes <= 1, "more than one edited palette");
    require(animation_places <= 1, "animations read from more than one object");
    require(animation_places == 1 || out.animations.list.empty(), "animations without their object's place");
    require(ramp_places <= 1, "ramps read from more than one object");
    require(ramp_places == 1 || out.ramps.list.empty(), "ramps without their object's place");
}

inline bool same_image(BITMAP* a, BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w) != 0) return false;
    return true;
}

inline bool same_properties(const PropertyList& a, const PropertyList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].text != b[i].text) return false;
    return true;
}

// A palette every reader leaves recognisable where a file does not reach it.
inline void starting_palette(RGB* p) {
    for (int i = 0; i < PAL_SIZE; ++i) p[i] = RGB{static_cast<unsigned char>(i % 64), 7, 63, 1};
}

// The body a bank and its kept objects are written as; empty when the writer
// refused them (which only a v2.1 bank of more than 65534 images may be).
inline Bytes written_body(const DatafileContents& contents, DatafileLayout layout) {
    BorrowedBank borrowed(contents);
    const KeptObjectSet kept = kept_of(contents);
    // Room for the palette and, per sprite and kept object, its records, tags,
    // sizes and data.
    size_t room = 2 * PAL_OBJECT_BYTES + 64 + contents.after_objects.size();
    for (const DatafileEntry& e : contents.entries) {
        room += 64 + e.name.size() + (e.bitmap ? size_t(e.bitmap->w) * e.bitmap->h : 0);
        for (const PropertyRecord& p : e.properties) room += 12 + p.text.size();
    }
    for (const KeptObject& o : contents.kept) {
        room += 64 + o.data.size() + PAL_OBJECT_BYTES;
        for (const PropertyRecord& p : o.properties) room += 12 + p.text.size();
    }
    room += 64 + encode_animations(contents.animations).size();
    room += 64 + encode_ramps(contents.ramps).size();
    MemorySink sink(room);
    require(sink.get() != nullptr, "no memory for the rewritten datafile");
    if (!encode_datafile_body(sink.get(), borrowed.bank, contents.palette, layout, nullptr, &kept,
                              &contents.animations, &contents.ramps)) {
        size_t images = 0;
        for (const DatafileEntry& e : contents.entries) images += e.bitmap != nullptr;
        require(layout == DatafileLayout::v21 && images + 1 > MAX_FORMAT_SIZE, "the writer refused what the reader read");
        return {};
    }
    return Bytes(sink.data(), sink.data() + sink.size());
}

// The contents written in `layout` and read again: the same sprites (names
// too, but the v2.1 body has none), the same palette, and in v2.2 the same
// kept objects with their properties and places.  Written again, what was
// read back gives the same bytes.
inline void read_back(const DatafileContents& first, DatafileLayout layout) {
    const Bytes body = written_body(first, layout);
    if (body.empty()) return;
    MemoryPackfile again(body.data(), body.size());
    DatafileContents second;
    starting_palette(second.palette);
    require(decode_datafile_stream(again.get(), second) == DatafileError::none, "a rewritten datafile fails to read");
    require(second.layout == layout, "a rewritten datafile changed layout");
    require(second.after_objects == first.after_objects, "the bytes after the objects changed on the way round");
    // Empty entries are not written.
    std::vector<const DatafileEntry*> sprites;
    for (const DatafileEntry& e : first.entries)
        if (e.bitmap) sprites.push_back(&e);
    require(second.entries.size() == sprites.size(), "a rewritten datafile has another number of sprites");
    const bool kept_too = layout == DatafileLayout::v22 && first.layout == DatafileLayout::v22;
    for (size_t i = 0; i < sprites.size(); ++i) {
        require(same_image(second.entries[i].bitmap.get(), sprites[i]->bitmap.get()),
                "a sprite's pixels changed on the way round");
        if (layout == DatafileLayout::v22)
            require(second.entries[i].name == sprites[i]->name, "a sprite name changed on the way round");
        if (kept_too)
            require(same_properties(second.entries[i].properties, sprites[i]->properties),
                    "a sprite's properties changed on the way round");
    }
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB &a = first.palette[i], &b = second.palette[i];
        require(a.r == b.r && a.g == b.g && a.b == b.b, "a palette colour changed on the way round");
        if (layout == DatafileLayout::v22) require(a.filler == b.filler, "a palette filler changed on the way round");
    }
    if (!kept_too) return;
    size_t k = 0;
    for (const KeptObject& o : first.kept) {
        require(k < second.kept.size(), "a kept object was lost on the way round");
        const KeptObject& p = second.kept[k++];
        require(o.type == p.type && o.edited_palette == p.edited_palette && o.animations == p.animations &&
                    o.ramps == p.ramps && o.data == p.data && same_properties(o.properties, p.properties),
                "a kept object changed on the way round");
        require(o.after == p.after, "a kept object moved on the way round");
    }
    require(k == second.kept.size(), "a kept object appeared on the way round");
    require(encode_animations(second.animations) == encode_animations(first.animations),
            "the animations changed on the way round");
    require(second.ramps.list == first.ramps.list, "the ramps changed on the way round");
    require(written_body(second, layout) == body, "a rewritten datafile written again gives other bytes");
}

struct ReadOutcome {
    DatafileError error;
    int allocations;  // made by the reading
};

inline ReadOutcome read_and_check(const uint8_t* data, size_t size, DatafileLayout layout, bool short_of_memory) {
    MemoryPackfile stream(data, size);
    if (!stream.get()) return {DatafileError::none, 0};
    DatafileContents out;
    starting_palette(out.palette);
    const int before = allocations_made();
    const DatafileError error = decode_datafile_body(stream.get(), layout, out);
    const int made = allocations_made() - before;
    require(out.layout == layout, "the reader forgot the layout it was given");
    check_entries(out, error);
    // A v2.1 palette is read as 8-bit components made 6-bit.
    if (layout == DatafileLayout::v21) {
        for (int i = 0; i < PAL_SIZE; ++i)
            require(out.palette[i].r < 64 && out.palette[i].g < 64 && out.palette[i].b < 64,
                    "a v2.1 palette component above 63");
    }
    if (error == DatafileError::none && !short_of_memory) read_back(out, layout);
    return {error, made};
}

// Reads the body once as it is, and once more with one of the allocations the
// first reading made failing (which one follows from the input), so that
// every way of running out of memory half-way meets hostile files too.
inline int fuzz_datafile_body(const uint8_t* data, size_t size, DatafileLayout layout) {
    const ReadOutcome first = read_and_check(data, size, layout, false);
    if (first.allocations > 0) {
        fail_allocation(1 + static_cast<int>(size % static_cast<size_t>(first.allocations)));
        const ReadOutcome second = read_and_check(data, size, layout, true);
        fail_allocation(0);
        if (first.error == DatafileError::none)
            require(second.error == DatafileError::no_memory, "a read that ran out of memory did not say so");
    }
    return 0;
}

}  // namespace fuzz
