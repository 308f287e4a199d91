#include "cli/datafile_listing.h"

#include <cstring>
#include <new>

#include "codec/animation_codec.h"
#include "codec/ramp_codec.h"
#include "codec/datafile_reader.h"
#include "codec/memory_packfile.h"

namespace {

struct SpriteItem {
    std::string name;
    int w = 0, h = 0;
};

std::string name_property(const PropertyList& properties) {
    for (auto p = properties.rbegin(); p != properties.rend(); ++p)
        if (p->type == static_cast<uint32_t>(DAT_NAME)) return sprite_name_from_text(p->text);
    return "";
}

ListedObject listed_sprite(const SpriteItem& s) {
    ListedObject o;
    o.kind = type_name(DAT_BITMAP);
    o.name = s.name;
    o.sprite = true;
    o.width = s.w;
    o.height = s.h;
    return o;
}

// The sizes of the objects the editor reads into its own sets: each holds
// what its set is written as.
struct EditedBytes {
    size_t animations = 0;
    size_t ramps = 0;
};
EditedBytes edited_bytes(const AnimationSet& animations, const RampSet& ramps) {
    return {encode_animations(animations).size(), encode_ramps(ramps).size()};
}

std::vector<ListedObject> merge(const std::vector<SpriteItem>& sprites, const std::vector<KeptObject>& kept,
                                const EditedBytes& edited);

// A nested datafile holds what a top-level one holds after its magic.
std::vector<ListedObject> nested_objects(const std::vector<unsigned char>& data) {
    DatafileContents contents;
    std::memcpy(contents.palette, default_palette, sizeof(PALETTE));
    MemoryPackfile f(data.data(), data.size());
    if (!f.get()) throw std::bad_alloc();
    // The load checked every nested object already; a read that stops early
    // lists what it read.
    decode_datafile_body(f.get(), DatafileLayout::v22, contents);
    std::vector<SpriteItem> sprites;
    for (const DatafileEntry& e : contents.entries)
        if (e.bitmap) sprites.push_back({e.name, e.bitmap->w, e.bitmap->h});
    return merge(sprites, contents.kept, edited_bytes(contents.animations, contents.ramps));
}

ListedObject listed_kept(const KeptObject& k, const EditedBytes& edited) {
    ListedObject o;
    o.kind = type_name(k.type);
    o.name = name_property(k.properties);
    // The edited palette's colours were read into the palette, from an
    // object of its one size; the animations and the ramps into their sets.
    o.bytes = k.edited_palette ? PAL_OBJECT_BYTES
              : k.animations   ? edited.animations
              : k.ramps        ? edited.ramps
                               : k.data.size();
    if (k.type == static_cast<uint32_t>(DAT_FILE)) o.objects = nested_objects(k.data);
    return o;
}

// File order: each kept object comes after the number of sprites it
// followed in the file.
std::vector<ListedObject> merge(const std::vector<SpriteItem>& sprites, const std::vector<KeptObject>& kept,
                                const EditedBytes& edited) {
    std::vector<ListedObject> out;
    size_t next_sprite = 0;
    for (const KeptObject& k : kept) {
        while (next_sprite < sprites.size() && static_cast<int>(next_sprite) < k.after)
            out.push_back(listed_sprite(sprites[next_sprite++]));
        out.push_back(listed_kept(k, edited));
    }
    while (next_sprite < sprites.size()) out.push_back(listed_sprite(sprites[next_sprite++]));
    return out;
}

// A numbered datafile: its images in order, the palette at its index.
std::vector<ListedObject> numbered_objects(const CliDatafile& data) {
    std::vector<ListedObject> out;
    auto palette_if_due = [&] {
        if (static_cast<int>(out.size()) != data.palette_index) return;
        ListedObject palette;
        palette.kind = type_name(DAT_PALETTE);
        palette.bytes = V21_PALETTE_BYTES;
        out.push_back(palette);
    };
    for (const SPRITE_ENTRY* e = data.bank.first; e; e = e->next) {
        palette_if_due();
        out.push_back(listed_sprite({entry_name(e), e->bitmap ? e->bitmap->w : 0, e->bitmap ? e->bitmap->h : 0}));
    }
    palette_if_due();
    return out;
}

}  // namespace

std::vector<ListedObject> list_objects(const CliDatafile& data) {
    if (data.layout == DatafileLayout::v21) return numbered_objects(data);
    std::vector<SpriteItem> sprites;
    for (const SPRITE_ENTRY* e : data.bank.sprites()) sprites.push_back({entry_name(e), e->bitmap->w, e->bitmap->h});
    return merge(sprites, data.kept.objects, edited_bytes(data.animations, data.ramps));
}
