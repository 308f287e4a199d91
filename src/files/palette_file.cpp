// The editor's palette file commands: a file loaded into the edited palette
// (the display and the Palette panel follow), the edited palette saved as a
// file.
#include <algorithm>
#include <cstdio>
#include <string>

#include "codec/palette_formats.h"
#include "files/save_report.h"
#include "files/sprite_files.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/file_identity.h"
#include "model/palette.h"
#include "model/palette_steps.h"
#include "model/unsaved_changes.h"
#include "shell/status_line.h"

namespace {

bool refused(int message, const std::string& reason) {
    gui::show_message_with_reason(message, reason.c_str());
    return false;
}

// A file of fewer colours than the palette changes only its first entries:
// the status line says how many, so that nobody takes the rest for the file's.
void show_colors_read(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%d of %d colours read", count, PAL_SIZE);
    gui::PointerHidden hidden;
    status_clear();
    status_show(text);
}

}  // namespace

int read_palette_file_told(const char* path, RGB* colors) {
    std::copy(edit_palette, edit_palette + PAL_SIZE, colors);
    const PaletteReadResult result = read_palette_path(path, colors);
    if (result.status == PaletteReadStatus::ok) return result.count;
    refused(result.status == PaletteReadStatus::bad_file ? gui::MESSAGE_BAD_PALETTE_FILE : gui::MESSAGE_READ_ERROR,
            result.reason);
    return -1;
}

bool load_palette_file(const char* path) {
    const FileIdentity on_disk = file_identity(path);  // before the read, as a datafile's
    PALETTE loaded;
    const int count = read_palette_file_told(path, loaded);
    if (count < 0) return false;
    {
        PaletteChange change;  // a palette loaded can be taken back
        set_edit_palette(loaded);
    }
    note_palette_file(path, on_disk);
    show_colors_read(count);
    return true;
}

bool save_palette_file_as(const PaletteFormatRow& format, const char* path) {
    if (!save_packfile_told(path, "w", [&](PACKFILE* f) { return format.write(f, edit_palette); })) return false;
    note_palette_file(path, file_identity(path));
    return true;
}

bool save_palette_file(const char* path) { return save_palette_file_as(palette_format(PaletteFormat::raw), path); }
