// The editor's palette file commands: a file loaded into the edited palette
// (the display and the Palette panel follow), the edited palette saved as a
// file.
#include <algorithm>
#include <string>

#include "codec/file_reasons.h"
#include "codec/memory_packfile.h"
#include "codec/palette_codec.h"
#include "core/regular_file.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"

namespace {

bool refused(int message, const std::string& reason) {
    gui::show_message_with_reason(message, reason.c_str());
    return false;
}

}  // namespace

bool load_palette_file(const char* path) {
    const FILE_IDENTITY on_disk = file_identity(path);  // before the read, as a datafile's
    const std::string obstacle = read_obstacle(path);
    if (!obstacle.empty()) return refused(gui::MESSAGE_BAD_PALETTE_FILE, obstacle);
    const uint64_t size = file_size_ex(path);
    if (size != static_cast<uint64_t>(PALETTE_FILE_SIZE))
        return refused(gui::MESSAGE_BAD_PALETTE_FILE,
                       std::string(palette_read_text(PaletteRead::wrong_size)) + ", not " + std::to_string(size));
    // Read into a copy first: a file that cannot be read to its end leaves
    // the edited palette as it was.
    PALETTE loaded;
    std::copy(edit_palette, edit_palette + PAL_SIZE, loaded);
    PackfilePtr f(pack_fopen_regular(path));
    if (!f) return refused(gui::MESSAGE_READ_ERROR, read_failure_reason(path));
    if (!read_palette(f.get(), loaded))
        return refused(gui::MESSAGE_READ_ERROR, palette_read_text(PaletteRead::cut_short));
    set_edit_palette(loaded);
    note_palette_file(path, on_disk);
    return true;
}

bool save_palette_file(const char* path) {
    if (!save_packfile_told(path, "w", [](PACKFILE* f) { return write_palette(f, edit_palette); })) return false;
    note_palette_file(path, file_identity(path));
    return true;
}
