// The editor's PBM commands: a file loaded into the edited sprite, the sprite
// saved as a file in the variant the Prefs panel's "TC pbm" chooses.
#include "codec/memory_packfile.h"
#include "codec/pbm_codec.h"
#include "core/regular_file.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"
#include "shell/settings.h"

bool load_pbm_sprite(const char* path) {
    const FILE_IDENTITY on_disk = file_identity(path);  // before the read, as a datafile's
    const uint64_t size = file_size_ex(path);
    PackfilePtr f(pack_fopen_regular(path));
    BitmapPtr image;
    const PbmRead result = f ? read_pbm(f.get(), size, image) : PbmRead::bad_file;
    f.reset();
    switch (result) {
    case PbmRead::bad_file: gui::show_message(gui::MESSAGE_READ_ERROR); return false;
    case PbmRead::too_big: gui::show_message(gui::MESSAGE_SPRITE_TOO_BIG); return false;
    case PbmRead::no_memory: gui::show_message(gui::MESSAGE_NO_MEMORY); return false;
    case PbmRead::ok: break;
    }
    set_sprite_picture(image.get(), image->w, image->h);
    note_sprite_file(path, on_disk);
    return true;
}

bool save_pbm_sprite(const char* path) {
    if (!report_save_failure(safe_write_packfile(path, "w", [](PACKFILE* f) {
            return write_pbm(f, work_bitmap, sprite_w, sprite_h, settings.tc_pbm);
        })))
        return false;
    note_sprite_file(path, file_identity(path));
    return true;
}
