// PCX import and export around Allegro's own PCX code: the canvas size limit
// with the offer to stretch, the four ways of reconciling the image's palette
// with the edited one, and export of exactly the sprite's area.
#include <cstdio>

#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "shell/status_line.h"

int pcx_palette_mode = PCX_LOAD_ONLY;

namespace {

// The size question.
bool user_wants_stretch() { return gui::show_box("Problem", "Sprite too big", " Stretch ", " Cancel ") == 1; }

// The image's colours, the fillers of the edited palette kept.
void replace_palette(const RGB* image_palette) {
    PALETTE replaced;
    for (int i = 0; i < PAL_SIZE; ++i)
        replaced[i] = RGB{image_palette[i].r, image_palette[i].g, image_palette[i].b, edit_palette[i].filler};
    set_edit_palette(replaced);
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
    set_sprite_picture(image, target.w, target.h);
    return true;
}

bool import_pcx(const char* path) {
    PCX_BYTES file;
    const PcxFileRead read = read_pcx_file(path, file);
    if (read == PcxFileRead::no_memory) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    PALETTE image_palette;
    BitmapPtr image(read == PcxFileRead::ok ? read_pcx(file.data.get(), file.size, image_palette) : nullptr);
    file.data.reset();
    if (!image) {
        gui::show_message(gui::MESSAGE_BAD_PCX);
        return false;
    }
    if (!import_pcx_image(image.get(), image_palette)) return false;
    note_sprite_file(path);
    return true;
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
