// PCX import and export around Allegro's own PCX code: the canvas size limit
// with the offer to stretch, the four ways of reconciling the image's palette
// with the edited one, and export of exactly the sprite's area.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "codec/memory_packfile.h"
#include "codec/pcx_check.h"
#include "codec/pcx_decode.h"
#include "core/regular_file.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/message_box.h"
#include "model/bank.h"
#include "model/history.h"
#include "model/nearest_color.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "palette/palette.h"
#include "shell/main_screen.h"

int pcx_palette_mode = PCX_LOAD_ONLY;

namespace {

constexpr int MAX_COMPONENT = 63;  // 6-bit palette components

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

enum class FileRead { ok, failed, no_memory };

// The whole file in memory, so that the bytes Allegro decodes are the ones the
// check accepted.  A file longer than any PCX the import takes is refused
// before anything is allocated.
FileRead read_whole_file(const char* path, Buffer& out, size_t& size) {
    const uint64_t length = file_size_ex(path);
    if (length == 0 || length > static_cast<uint64_t>(PCX_MAX_FILE_BYTES)) return FileRead::failed;
    Buffer buffer(static_cast<unsigned char*>(new_memory(static_cast<size_t>(length))));
    if (!buffer) return FileRead::no_memory;
    PackfilePtr f(pack_fopen_regular(path));
    if (!f) return FileRead::failed;
    const long got = pack_fread(buffer.get(), static_cast<long>(length), f.get());
    if (got != static_cast<long>(length) || pack_ferror(f.get())) return FileRead::failed;
    out = std::move(buffer);
    size = static_cast<size_t>(length);
    return FileRead::ok;
}

// The size question.
bool user_wants_stretch() { return gui::show_box("Problem", "Sprite too big", " Stretch ", " Cancel ") == 1; }

void replace_palette(const RGB* image_palette) {
    for (int i = 0; i < PAL_SIZE; ++i) {
        edit_palette[i].r = image_palette[i].r;
        edit_palette[i].g = image_palette[i].g;
        edit_palette[i].b = image_palette[i].b;
    }
    display::set_palette(edit_palette);
    // The Palette panel's sliders show the current colour's new components
    // when that panel is next drawn.
    load_color_sliders();
}

// One search per image colour, then one pass over the pixels through the
// table, with the progress on the status line.
void remap_image(BITMAP* image, const RGB* image_palette, int first) {
    gui::PointerHidden hidden;
    unsigned char table[PAL_SIZE];
    build_remap_table(image_palette, edit_palette, first, table, [](int c) {
        char text[40];
        std::snprintf(text, sizeof text, "Remapping color : %3d/256", c);
        status_show(text);
    });
    status_show("Updating sprite          ");
    apply_remap_table(image, table);
    status_clear();
}

void apply_palette_mode(BITMAP* image, const RGB* image_palette) {
    switch (pcx_palette_mode) {
    case PCX_REPLACE_PALETTE: replace_palette(image_palette); break;
    case PCX_REMAP_ALL: remap_image(image, image_palette, 0); break;
    case PCX_REMAP_NOT_ZERO: remap_image(image, image_palette, 1); break;
    default: break;  // load only the pixels
    }
}

}  // namespace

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
        const RGB& colour = image_palette[c];
        table[c] = static_cast<unsigned char>(
            first + nearest_color(target + first, PAL_SIZE - first, colour.r, colour.g, colour.b));
    }
}

void apply_remap_table(BITMAP* image, const unsigned char table[PAL_SIZE]) {
    for (int y = 0; y < image->h; ++y) {
        unsigned char* row = image->line[y];
        for (int x = 0; x < image->w; ++x) row[x] = table[row[x]];
    }
}

// A true-colour image has no palette for the four modes to work on: it is
// matched to the edited palette, the whole of it, or from entry 1 on with
// "Remap colors (not 0)" so that only its transparent pixels become 0.
BITMAP* read_pcx(const unsigned char* data, size_t size, RGB* palette) {
    const int first = pcx_palette_mode == PCX_REMAP_NOT_ZERO ? 1 : 0;
    return decode_pcx(data, size, palette, edit_palette, first);
}

bool import_pcx_image(BITMAP* image, const RGB* image_palette) {
    SpriteSize target{image->w, image->h};
    const bool stretch = image->w > MAX_SPRITE_SIZE || image->h > MAX_SPRITE_SIZE;
    if (stretch) {
        if (!user_wants_stretch()) return false;
        target = pcx_stretch_size(image->w, image->h);
    }
    apply_palette_mode(image, image_palette);

    // One step of the history, the size included.
    EditStep step;
    set_clip_rect(work_bitmap, 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    if (stretch)
        stretch_blit(image, work_bitmap, 0, 0, image->w, image->h, 0, 0, target.w, target.h);
    else
        blit(image, work_bitmap, 0, 0, 0, 0, image->w, image->h);
    set_sprite_size(target.w, target.h);
    return true;
}

bool import_pcx(const char* path) {
    Buffer data;
    size_t size = 0;
    const FileRead read = read_whole_file(path, data, size);
    if (read == FileRead::no_memory) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    PALETTE image_palette;
    BitmapPtr image(read == FileRead::ok ? read_pcx(data.get(), size, image_palette) : nullptr);
    data.reset();
    if (!image) {
        gui::show_message(gui::MESSAGE_BAD_PCX);
        return false;
    }
    if (!import_pcx_image(image.get(), image_palette)) return false;
    note_sprite_file(path);
    return true;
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

bool export_pcx(const char* path) {
    BitmapPtr area(new_sub_bitmap(work_bitmap, 0, 0, sprite_w, sprite_h));
    if (!area) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    if (!report_save_failure(
            safe_write_packfile(path, "w", [&](PACKFILE* f) { return write_pcx(f, area.get(), edit_palette); })))
        return false;
    note_sprite_file(path);
    return true;
}
