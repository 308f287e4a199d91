// Reading PCX files whole, writing them through Allegro's own writer, and the
// size and colour arithmetic of an import.
#include "codec/pcx_codec.h"

#include <algorithm>
#include <utility>

#include "codec/memory_packfile.h"
#include "codec/pcx_check.h"
#include "core/regular_file.h"
#include "model/nearest_color.h"
#include "model/sprite.h"

namespace {

constexpr int MAX_COMPONENT = 63;  // 6-bit palette components

}  // namespace

const char* pcx_file_read_text(PcxFileRead result) {
    switch (result) {
    case PcxFileRead::ok: return "read";
    case PcxFileRead::cannot_read: return "the file cannot be read";
    case PcxFileRead::bad_length: return "the file is empty or longer than any PCX the import takes";
    case PcxFileRead::no_memory: return "not enough memory";
    }
    return "";
}

PcxFileRead read_pcx_file(const char* path, PcxBytes& out) {
    const uint64_t length = file_size_ex(path);
    if (length == 0 || length > static_cast<uint64_t>(PCX_MAX_FILE_BYTES)) return PcxFileRead::bad_length;
    MemoryPtr<> buffer(static_cast<unsigned char*>(new_memory(static_cast<size_t>(length))));
    if (!buffer) return PcxFileRead::no_memory;
    PackfilePtr f(pack_fopen_regular(path));
    if (!f) return PcxFileRead::cannot_read;
    const long got = pack_fread(buffer.get(), static_cast<long>(length), f.get());
    if (got != static_cast<long>(length) || pack_ferror(f.get())) return PcxFileRead::cannot_read;
    out.data = std::move(buffer);
    out.size = static_cast<size_t>(length);
    return PcxFileRead::ok;
}

SpriteSize pcx_stretch_size(int w, int h) {
    SpriteSize s{MAX_SPRITE_SIZE, MAX_SPRITE_SIZE};
    if (w > h) {
        s.h = static_cast<int>(static_cast<long>(h) * MAX_SPRITE_SIZE / w);
    } else {
        s.w = static_cast<int>(static_cast<long>(w) * MAX_SPRITE_SIZE / h);
    }
    // A strip more than 128 times longer than wide would shrink to nothing;
    // it keeps one pixel across instead, so the sprite still shows.
    s.w = std::max(s.w, 1);
    s.h = std::max(s.h, 1);
    return s;
}

void build_remap_table(const RGB* image_palette, const RGB* target, int first, unsigned char table[PAL_SIZE],
                       const std::function<void(int color)>& progress) {
    first = std::clamp(first, 0, PAL_SIZE - 1);
    for (int c = 0; c < first; ++c) table[c] = static_cast<unsigned char>(c);
    for (int c = first; c < PAL_SIZE; ++c) {
        if (progress) progress(c);
        const RGB& color = image_palette[c];
        table[c] = static_cast<unsigned char>(
            first + nearest_color(target + first, PAL_SIZE - first, color.r, color.g, color.b));
    }
}

void apply_remap_table(BITMAP* image, const unsigned char table[PAL_SIZE]) {
    for (int y = 0; y < image->h; ++y) {
        unsigned char* row = image->line[y];
        for (int x = 0; x < image->w; ++x) row[x] = table[row[x]];
    }
}

bool write_pcx(PACKFILE* f, BITMAP* image, const RGB* palette) {
    // Allegro scales components through a 64-entry table: nothing above 63
    // may reach it.
    PALETTE safe;
    for (int i = 0; i < PAL_SIZE; ++i) {
        safe[i].r = static_cast<unsigned char>(std::min<int>(palette[i].r, MAX_COMPONENT));
        safe[i].g = static_cast<unsigned char>(std::min<int>(palette[i].g, MAX_COMPONENT));
        safe[i].b = static_cast<unsigned char>(std::min<int>(palette[i].b, MAX_COMPONENT));
        safe[i].filler = 0;
    }
    return save_pcx_pf(f, image, safe) == 0 && !pack_ferror(f);
}
