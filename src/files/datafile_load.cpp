// Datafile commands of the editor: the format code reads and writes plain
// data; this file moves it into and out of the bank and the palette, and tells
// the user how it went.
//
// After a load that stopped early (a corrupt or truncated file, or memory
// running out) the bank holds what was read, so the screen is refreshed just as
// after a complete load: the list must not go on showing the old bank, and the
// palette shown is the one the sprites were read with.  The colour sliders are
// reloaded after every load, of either layout, so that the Palette panel shows
// the new palette's colours.
#include "files/datafile_load.h"

#include <cstdio>
#include <cstring>

#include "app/main_screen.h"
#include "core/alloc.h"
#include "edit/bank.h"
#include "edit/bank_list.h"
#include "edit/unsaved_changes.h"
#include "files/datafile_reader.h"
#include "files/datafile_writer.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/message_box.h"
#include "palette/palette.h"

namespace {

int message_for(DatafileError e) {
    switch (e) {
        case DatafileError::not_datafile: return gui::MESSAGE_BAD_DATAFILE;
        case DatafileError::no_memory: return gui::MESSAGE_NO_MEMORY;
        default: return gui::MESSAGE_READ_ERROR;
    }
}

// Appends the entries read to the (emptied) bank in file order, each becoming
// the current entry as it is added.  Stops when memory runs out.
DatafileError fill_bank(DatafileContents& contents) {
    for (DatafileEntry& read : contents.entries) {
        if (bank_insert() != 0) return DatafileError::no_memory;
        SPRITE_ENTRY* e = sprite_bank.current_sprite;
        if (e->next) e = e->next;  // the first insert into an empty bank is current already
        sprite_bank.current_sprite = e;
        e->name = new_string(read.name.c_str());
        if (!e->name) return DatafileError::no_memory;
        e->bitmap = read.bitmap.release();
        if (!e->bitmap) return DatafileError::no_memory;
    }
    return DatafileError::none;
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

}  // namespace

void read_datafile(const char* path) {
    DatafileContents contents;
    std::memcpy(contents.palette, edit_palette, sizeof(PALETTE));
    DatafileError e = read_datafile_file(path, contents);
    if (contents.layout == DatafileLayout::none) {
        gui::show_message(message_for(e));
        return;
    }

    bank_clear();
    const DatafileError filled = fill_bank(contents);
    if (e == DatafileError::none) e = filled;
    // The numbered layout starts on its first sprite, the named one stays on
    // the last sprite read.
    if (contents.layout == DatafileLayout::v21) sprite_bank.current_sprite = sprite_bank.first;
    std::memcpy(edit_palette, contents.palette, sizeof(PALETTE));
    load_color_sliders();

    bank_list_update_scroll();
    display::set_palette(edit_palette);
    bank_list_redraw();
    if (e == DatafileError::none) note_bank_file(path);
    else gui::show_message(message_for(e));
}

bool write_datafile(const char* path, DatafileLayout layout, bool packed) {
    DATAFILE_OPTIONS options;
    options.layout = layout;
    options.packed = packed;
    clear_status();
    const DatafileWriteResult result =
        write_datafile_file(path, sprite_bank, edit_palette, options, show_saving);
    clear_status();
    if (result != DatafileWriteResult::ok) gui::show_message(gui::MESSAGE_OPEN_ERROR);
    else note_bank_file(path);
    return result == DatafileWriteResult::ok;
}
