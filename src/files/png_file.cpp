// PNG import and export.  An import reads the header first and asks the size
// question before a pixel is decoded; the rows then go one at a time straight
// into the size the answer chose (read_png_stretched), so that a huge picture
// in a small file needs no more memory than a row of it beside the sprite.
// From there on it is the import every sprite image shares.  Export writes
// exactly the sprite's area as an 8-bit indexed PNG with the whole palette,
// index 0 transparent.
#include <string>

#include "codec/file_reasons.h"
#include "codec/memory_packfile.h"
#include "codec/png_codec.h"
#include "core/regular_file.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"

namespace {

void tell_refused(const char* reason) {
    gui::show_box("Error", (std::string("Unable to load this png: ") + reason).c_str(), " Ok ", nullptr);
}

// The size question, asked once the header is known.
bool ask_size(int w, int h, int& target_w, int& target_h) {
    SpriteSize target;
    if (!choose_import_size(w, h, target)) return false;
    target_w = target.w;
    target_h = target.h;
    return true;
}

// Read, or refused with the reason told; false either way but ok.
bool read_for_import(const char* path, PngImage& image) {
    PackfilePtr f(pack_fopen_regular(path));
    if (!f) {
        tell_refused(read_failure_reason(path).c_str());
        return false;
    }
    const PngRead result = read_png_stretched(f.get(), ask_size, image);
    switch (result) {
    case PngRead::ok: return true;
    case PngRead::cancelled: return false;
    case PngRead::no_memory: gui::show_message(gui::MESSAGE_NO_MEMORY); return false;
    default: tell_refused(png_read_text(result)); return false;
    }
}

}  // namespace

bool import_png(const char* path) {
    const FILE_IDENTITY on_disk = file_identity(path);  // before the read, as a datafile's
    PngImage image;
    if (!read_for_import(path, image)) return false;
    // A palette image's own transparency, for the remapping modes: its
    // fully transparent colours become 0, as transparent true-colour pixels do.
    const bool indexed = image.indexed != nullptr;
    PALETTE image_palette;
    BitmapPtr picture(png_import_image(image, image_palette, edit_palette, true_colour_first_entry()));
    if (!picture) {
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        return false;
    }
    place_imported_image(picture.get(), image_palette, indexed ? image.alpha : nullptr,
                         SpriteSize{picture->w, picture->h});
    note_sprite_file(path, on_disk);
    return true;
}

bool export_png(const char* path) {
    return export_sprite_area(path,
                              [](PACKFILE* f, BITMAP* area) { return write_png(f, area, area->w, area->h, edit_palette); });
}
