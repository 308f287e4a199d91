// The editor's PBM commands: a file loaded into the edited sprite, the sprite
// saved as a file in the variant the Prefs panel's "TC pbm" chooses.
#include "codec/file_reasons.h"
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

namespace {

// The message of a refused file, with the reason the command line gives.
bool refused(PbmRead result) {
    const int message = result == PbmRead::too_big ? gui::MESSAGE_SPRITE_TOO_BIG : gui::MESSAGE_READ_ERROR;
    if (result == PbmRead::no_memory) gui::show_message(gui::MESSAGE_NO_MEMORY);
    else gui::show_message_with_reason(message, pbm_read_text(result));
    return false;
}

}  // namespace

bool load_pbm_sprite(const char* path) {
    const FILE_IDENTITY on_disk = file_identity(path);  // before the read, as a datafile's
    const uint64_t size = file_size_ex(path);
    PackfilePtr f(pack_fopen_regular(path));
    if (!f) {
        gui::show_message_with_reason(gui::MESSAGE_READ_ERROR, read_failure_reason(path).c_str());
        return false;
    }
    BitmapPtr image;
    const PbmRead result = read_pbm(f.get(), size, image);
    f.reset();
    if (result != PbmRead::ok) return refused(result);
    set_sprite_picture(image.get(), image->w, image->h);
    note_sprite_file(path, on_disk);
    return true;
}

bool save_pbm_sprite(const char* path) {
    if (!save_packfile_told(path, "w", [](PACKFILE* f) {
            return write_pbm(f, edited_sprite().work_bitmap(), edited_sprite().sprite_w(), edited_sprite().sprite_h(),
                             settings.tc_pbm);
        }))
        return false;
    note_sprite_file(path, file_identity(path));
    return true;
}
