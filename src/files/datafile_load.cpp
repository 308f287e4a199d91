// Datafile commands of the editor: the format code reads and writes plain
// data; this file moves it into and out of the bank, the palette and the kept
// objects, and tells the user how it went.
//
// A load is all or nothing: the file is read and checked to its end first,
// the new bank entries are made beside the old bank, and only then do bank,
// palette and kept objects change, in steps that cannot fail.  A damaged file,
// or memory running out on the way, shows its message and leaves the bank, the
// palette and the screen as they were.  The colour sliders are reloaded after
// every load, of either layout (set_edit_palette tells them), so that the
// Palette panel shows the new palette's colours.
#include "files/datafile_load.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "codec/datafile_bank.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_writer.h"
#include "core/progress_pacer.h"
#include "edit/bank_list.h"
#include "gui/dialog.h"
#include "gui/message_box.h"
#include "model/bank.h"
#include "model/kept_objects.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"
#include "shell/resources.h"
#include "shell/status_line.h"

namespace {

int message_for(DatafileError e) {
    switch (e) {
        case DatafileError::not_datafile: return gui::MESSAGE_BAD_DATAFILE;
        case DatafileError::no_memory: return gui::MESSAGE_NO_MEMORY;
        default: return gui::MESSAGE_READ_ERROR;
    }
}

// The status line says what the load kept aside, or is cleared.
void show_kept_summary() {
    const std::string text = kept_summary(kept_objects, [](const std::string& t) { return status_fits(t.c_str()); });
    gui::PointerHidden hidden;
    status_clear();
    if (!text.empty()) status_show(text.c_str());
}

void show_saving(const char* name) {
    char text[64];
    std::snprintf(text, sizeof text, "Saving:%s", name);
    gui::PointerHidden hidden;
    status_clear();
    status_show(text);
}

void clear_status() {
    gui::PointerHidden hidden;
    status_clear();
}

// Saving as v2.1 drops the kept objects: the user says whether to go on.
bool v21_loss_accepted() {
    const int lost = kept_object_count(kept_objects);
    if (lost == 0) return true;
    const std::string text = "v2.1 cannot hold " + std::to_string(lost) + (lost == 1 ? " object" : " objects") +
                             " of this file; " + (lost == 1 ? "it" : "they") + " will not be saved";
    // Questions speak in the message font, as the catalogue's messages do.
    FONT* const before = font;
    if (FONT* message_font = res_font(RES_FONT_MESSAGE)) font = message_font;
    const int answer = gui::message_box("System Request", "_", text.c_str(), "  Yes  ", "  No   ", 0, 0);
    font = before;
    return answer == 1;
}

}  // namespace

void read_datafile(const char* path) {
    DatafileContents contents;
    std::memcpy(contents.palette, edit_palette, sizeof(PALETTE));
    DatafileError e = read_datafile_file(path, contents);
    BankEntries entries;
    KEPT_OBJECTS kept;
    if (e == DatafileError::none && !take_datafile_bank(contents, entries, kept)) e = DatafileError::no_memory;
    if (e != DatafileError::none) {
        gui::show_message(message_for(e));
        return;
    }

    // The numbered layout starts on its first sprite, the named one on the
    // last sprite read.
    bank_replace(entries, contents.layout == DatafileLayout::v21);
    kept_objects = std::move(kept);
    // The display and the Palette panel follow.
    set_edit_palette(contents.palette);

    bank_list_update_scroll();
    bank_list_redraw();
    note_bank_file(path);
    show_kept_summary();
}

bool write_datafile(const char* path, DatafileLayout layout, bool packed) {
    if (layout == DatafileLayout::v21 && !v21_loss_accepted()) return false;
    DATAFILE_OPTIONS options;
    options.layout = layout;
    options.packed = packed;
    clear_status();
    ProgressPacer pacer;
    const auto progress = [&pacer](const char* name) {
        if (pacer.due()) show_saving(name);
    };
    const DatafileWriteResult result =
        write_datafile_file(path, sprite_bank, edit_palette, options, progress, &kept_objects);
    clear_status();
    if (result != DatafileWriteResult::ok) gui::show_message(gui::MESSAGE_OPEN_ERROR);
    else note_bank_file(path);
    return result == DatafileWriteResult::ok;
}
