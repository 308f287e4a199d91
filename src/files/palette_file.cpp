// The editor's palette file commands: a file loaded into the edited palette
// (the display and the Palette panel follow), the edited palette saved as a
// file.
#include <algorithm>

#include "codec/memory_packfile.h"
#include "codec/palette_codec.h"
#include "core/regular_file.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"

bool load_palette_file(const char* path) {
    const FILE_IDENTITY on_disk = file_identity(path);  // before the read, as a datafile's
    if (file_size_ex(path) != static_cast<uint64_t>(PALETTE_FILE_SIZE)) {
        gui::show_message(gui::MESSAGE_BAD_PALETTE_FILE);
        return false;
    }
    // Read into a copy first: a file that cannot be read to its end leaves
    // the edited palette as it was.
    PALETTE loaded;
    std::copy(edit_palette, edit_palette + PAL_SIZE, loaded);
    PackfilePtr f(pack_fopen_regular(path));
    if (!f || !read_palette(f.get(), loaded)) {
        gui::show_message(gui::MESSAGE_READ_ERROR);
        return false;
    }
    set_edit_palette(loaded);
    note_palette_file(path, on_disk);
    return true;
}

bool save_palette_file(const char* path) {
    if (!report_save_failure(
            safe_write_packfile(path, "w", [](PACKFILE* f) { return write_palette(f, edit_palette); })))
        return false;
    note_palette_file(path, file_identity(path));
    return true;
}
