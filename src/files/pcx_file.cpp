// PCX import and export: the file read whole and decoded (256-colour images
// by Allegro's own loader, true-colour ones matched to the edited palette),
// then the import every sprite image shares; export of exactly the sprite's
// area through Allegro's writer.
#include <string>

#include "codec/pcx_check.h"
#include "codec/pcx_codec.h"
#include "codec/pcx_decode.h"
#include "codec/refusal_reasons.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"

// A true-colour image has no palette for the four modes to work on: it is
// matched to the edited palette, the whole of it, or from entry 1 on with
// "Remap colors (not 0)" so that only its transparent pixels become 0.
BITMAP* read_pcx(const unsigned char* data, size_t size, RGB* palette) {
    return decode_pcx(data, size, palette, edit_palette, true_colour_first_entry());
}

namespace {

bool refused(const std::string& reason) {
    gui::show_message_with_reason(gui::MESSAGE_BAD_PCX, reason.c_str());
    return false;
}

bool no_memory() {
    gui::show_message(gui::MESSAGE_NO_MEMORY);
    return false;
}

}  // namespace

bool import_pcx(const char* path) {
    const FILE_IDENTITY on_disk = file_identity(path);  // before the read, as a datafile's
    PCX_BYTES file;
    const PcxFileRead read = read_pcx_file(path, file);
    if (read == PcxFileRead::no_memory) return no_memory();
    if (read != PcxFileRead::ok) return refused(pcx_file_refusal(path, read));
    PALETTE image_palette;
    BitmapPtr image(read_pcx(file.data.get(), file.size, image_palette));
    // Refused by the check, or else memory ran out decoding it.
    const PcxCheck check = image ? PcxCheck::ok : check_pcx(file.data.get(), file.size);
    file.data.reset();
    if (check != PcxCheck::ok) return refused(pcx_check_text(check));
    if (!image) return no_memory();
    if (!import_sprite_image(image.get(), image_palette)) return false;
    note_sprite_file(path, on_disk);
    return true;
}

bool export_pcx(const char* path) {
    return export_sprite_area(path, [](PACKFILE* f, BITMAP* area) { return write_pcx(f, area, edit_palette); });
}
