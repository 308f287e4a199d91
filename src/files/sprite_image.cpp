// What every import of a sprite image shares, whatever its format: the size
// question with the offer to stretch, the four ways of reconciling the
// image's palette with the edited one, and the placing into work_bitmap as
// one step of the history; and the export of exactly the sprite's area
// through a temporary file.
#include <cstdio>

#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/palette_steps.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "shell/status_line.h"

int pcx_palette_mode = PCX_LOAD_ONLY;

namespace {

constexpr unsigned char TRANSPARENT = 0;

bool user_wants_stretch() { return gui::show_box("Problem", "Sprite too big", " Stretch ", " Cancel ") == 1; }

// The image's colours, the fillers of the edited palette kept.
void replace_palette(const RGB* image_palette) {
    PALETTE replaced;
    for (int i = 0; i < PAL_SIZE; ++i)
        replaced[i] = RGB{image_palette[i].r, image_palette[i].g, image_palette[i].b, edit_palette[i].filler};
    PaletteChange change;  // one step of the history, apart from the sprite's
    set_edit_palette(replaced);
    note_palette_changed();
}

// One search per image colour, then one pass over the pixels through the
// table, with the progress on the status line.  A colour the image marks
// fully transparent is the sprite's transparent 0, whatever its red, green
// and blue: matched by them, it would show where the image shows nothing.
void remap_image(BITMAP* image, const RGB* image_palette, const unsigned char* alpha, int first) {
    gui::PointerHidden hidden;
    unsigned char table[PAL_SIZE];
    build_remap_table(image_palette, edit_palette, first, table, [](int c) {
        char text[40];
        std::snprintf(text, sizeof text, "Remapping color : %3d/256", c);
        status_show(text);
    });
    if (alpha)
        for (int c = 0; c < PAL_SIZE; ++c)
            if (alpha[c] == TRANSPARENT) table[c] = 0;
    status_show("Updating sprite          ");
    apply_remap_table(image, table);
    status_clear();
}

void apply_palette_mode(BITMAP* image, const RGB* image_palette, const unsigned char* alpha) {
    switch (pcx_palette_mode) {
    case PCX_REPLACE_PALETTE: replace_palette(image_palette); break;
    case PCX_REMAP_ALL: remap_image(image, image_palette, alpha, 0); break;
    case PCX_REMAP_NOT_ZERO: remap_image(image, image_palette, alpha, 1); break;
    default: break;  // load only the pixels
    }
}

}  // namespace

int true_color_first_entry() { return pcx_palette_mode == PCX_REMAP_NOT_ZERO ? 1 : 0; }

bool choose_import_size(int w, int h, SpriteSize& target) {
    target = SpriteSize{w, h};
    if (w <= MAX_SPRITE_SIZE && h <= MAX_SPRITE_SIZE) return true;
    if (!user_wants_stretch()) return false;
    target = pcx_stretch_size(w, h);
    return true;
}

void place_imported_image(BITMAP* image, const RGB* image_palette, const unsigned char* alpha, SpriteSize target) {
    apply_palette_mode(image, image_palette, alpha);
    set_sprite_picture(image, target.w, target.h);
}

bool import_sprite_image(BITMAP* image, const RGB* image_palette) {
    SpriteSize target;
    if (!choose_import_size(image->w, image->h, target)) return false;
    place_imported_image(image, image_palette, nullptr, target);
    return true;
}

bool export_sprite_area(const char* path, const std::function<bool(PACKFILE* f, BITMAP* area)>& write) {
    BitmapPtr area(
        new_sub_bitmap(edited_sprite().work_bitmap(), 0, 0, edited_sprite().sprite_w(), edited_sprite().sprite_h()));
    if (!area) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    if (!save_packfile_told(path, "w", [&](PACKFILE* f) { return write(f, area.get()); })) return false;
    note_sprite_file(path, file_identity(path));
    return true;
}
