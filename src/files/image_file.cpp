// The editor's image file commands, for every format of the table
// (codec/image_formats.h): a file imported into the edited sprite through the
// size question and the palette handling, the sprite's area exported.  The
// named commands of the shipped formats are these with their row.
#include <string>

#include "codec/image_formats.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "shell/settings.h"

namespace {

// PCX and PNG refusals have always had boxes of their own; any other format
// is told as a file that could not be read.
void tell_refused(const ImageFormatRow& format, const ImageReadResult& result) {
    switch (format.id) {
    case ImageFormat::pcx: gui::show_message_with_reason(gui::MESSAGE_BAD_PCX, result.reason.c_str()); return;
    case ImageFormat::png:
        gui::show_box("Error", ("Unable to load this png: " + result.reason).c_str(), " Ok ", nullptr);
        return;
    default: break;
    }
    const bool too_big = result.status == ImageReadStatus::too_big;
    gui::show_message_with_reason(too_big ? gui::MESSAGE_SPRITE_TOO_BIG : gui::MESSAGE_READ_ERROR,
                                  result.reason.c_str());
}

// False, with the failure told, unless the image was read.
bool read_for_import(const ImageFormatRow& format, const char* path, ImportedImage& image) {
    ImageReadRequest request;
    request.target = edit_palette;
    request.first = true_color_first_entry();
    request.choose_size = [](int w, int h, int& target_w, int& target_h) {
        SpriteSize target;
        if (!choose_import_size(w, h, target)) return false;
        target_w = target.w;
        target_h = target.h;
        return true;
    };
    const ImageReadResult result = read_image_path(format, path, request, image);
    switch (result.status) {
    case ImageReadStatus::ok: return true;
    case ImageReadStatus::cancelled: return false;
    case ImageReadStatus::no_memory: gui::show_message(gui::MESSAGE_NO_MEMORY); return false;
    default: tell_refused(format, result); return false;
    }
}

const ImageFormatRow& shipped(ImageFormat id) { return *find_image_format(id); }

}  // namespace

bool import_image_file(const ImageFormatRow& format, const char* path) {
    const FileIdentity on_disk = file_identity(path);  // before the read, as a datafile's
    ImportedImage image;
    if (!read_for_import(format, path, image)) return false;
    // Pixel values of a format without colours are taken as they are.
    if (image.has_palette)
        place_imported_image(image.bitmap.get(), image.palette, image.has_alpha ? image.alpha : nullptr,
                             SpriteSize{image.place_w, image.place_h});
    else
        set_sprite_picture(image.bitmap.get(), image.place_w, image.place_h);
    note_sprite_file(path, on_disk);
    return true;
}

bool import_sprite_file(const char* path) {
    const ImageFormatRow* format = recognise_image_file(path);
    // A file nothing points to is tried as the format without a signature
    // the editor always fell back on, which says why it is none.
    return import_image_file(format ? *format : shipped(ImageFormat::pbm), path);
}

bool export_image_file(const ImageFormatRow& format, const char* path) {
    ImageWriteOptions options;
    options.pbm_one_byte_header = settings.tc_pbm;
    return export_sprite_area(path,
                              [&](PACKFILE* f, BITMAP* area) { return format.write(f, area, edit_palette, options); });
}

bool import_pcx(const char* path) { return import_image_file(shipped(ImageFormat::pcx), path); }
bool export_pcx(const char* path) { return export_image_file(shipped(ImageFormat::pcx), path); }
bool import_png(const char* path) { return import_image_file(shipped(ImageFormat::png), path); }
bool export_png(const char* path) { return export_image_file(shipped(ImageFormat::png), path); }
bool load_pbm_sprite(const char* path) { return import_image_file(shipped(ImageFormat::pbm), path); }
bool save_pbm_sprite(const char* path) { return export_image_file(shipped(ImageFormat::pbm), path); }
