// Datafile commands of the editor: the format code reads and writes plain
// data; this file moves it into and out of the bank, the palette and the kept
// objects, and tells the user how it went.
//
// A load is all or nothing: the file is read and checked to its end first,
// the new bank entries are made beside the old bank, and only then do bank,
// palette and kept objects change, in steps that cannot fail.  A damaged file,
// or memory running out on the way, shows its message and leaves the bank, the
// palette and the screen as they were.  The colour sliders are reloaded after
// every load, of either layout, so that the Palette panel shows the new
// palette's colours.
#include "files/datafile_load.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "codec/datafile_reader.h"
#include "codec/datafile_writer.h"
#include "core/alloc.h"
#include "edit/bank_list.h"
#include "gui/dialog.h"
#include "gui/display.h"
#include "gui/message_box.h"
#include "model/bank.h"
#include "model/kept_objects.h"
#include "model/palette.h"
#include "model/unsaved_changes.h"
#include "palette/palette.h"
#include "shell/main_screen.h"
#include "shell/resources.h"

namespace {

int message_for(DatafileError e) {
    switch (e) {
        case DatafileError::not_datafile: return gui::MESSAGE_BAD_DATAFILE;
        case DatafileError::no_memory: return gui::MESSAGE_NO_MEMORY;
        default: return gui::MESSAGE_READ_ERROR;
    }
}

// Bank entries made from a file, linked in file order, owned here until the
// bank adopts them.
class NewEntries {
public:
    NewEntries() = default;
    NewEntries(const NewEntries&) = delete;
    NewEntries& operator=(const NewEntries&) = delete;
    ~NewEntries() {
        for (SPRITE_ENTRY* e = first_; e;) {
            SPRITE_ENTRY* next = e->next;
            std::free(e->name);
            if (e->bitmap) destroy_bitmap(e->bitmap);
            std::free(e);
            e = next;
        }
    }

    // Takes the entry's picture; false when memory runs out (nothing of the
    // entry is kept then).  An entry read without a picture stays empty, with
    // no name, as every empty entry of the bank.
    bool add(DatafileEntry& read, int serial) {
        auto* e = static_cast<SPRITE_ENTRY*>(new_memory(sizeof(SPRITE_ENTRY)));
        if (!e) return false;
        *e = SPRITE_ENTRY{nullptr, nullptr, nullptr, last_};
        e->file_serial = serial;
        if (read.bitmap) {
            e->name = new_string(read.name.c_str());
            if (!e->name) {
                std::free(e);
                return false;
            }
            e->bitmap = read.bitmap.release();
        }
        (last_ ? last_->next : first_) = e;
        last_ = e;
        ++count_;
        return true;
    }

    // The bank becomes these entries; current is the first or the last.
    void adopt(bool current_first) {
        sprite_bank = SPRITE_BANK{first_, current_first ? first_ : last_, count_};
        first_ = last_ = nullptr;
        count_ = 0;
    }

private:
    SPRITE_ENTRY* first_ = nullptr;
    SPRITE_ENTRY* last_ = nullptr;
    int count_ = 0;
};

// Everything a load replaces, made ready; false when memory ran out.
bool prepare(DatafileContents& contents, NewEntries& entries, KEPT_OBJECTS& kept) {
    try {
        kept = take_kept_objects(contents);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Serials count the sprites of a named file: they key the sprites' kept
    // properties and the places of the kept objects.
    int serial = 0;
    for (DatafileEntry& read : contents.entries) {
        ++serial;
        if (!entries.add(read, kept.from_file ? serial : 0)) return false;
    }
    return true;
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
    NewEntries entries;
    KEPT_OBJECTS kept;
    if (e == DatafileError::none && !prepare(contents, entries, kept)) e = DatafileError::no_memory;
    if (e != DatafileError::none) {
        gui::show_message(message_for(e));
        return;
    }

    bank_clear();
    // The numbered layout starts on its first sprite, the named one on the
    // last sprite read.
    entries.adopt(contents.layout == DatafileLayout::v21);
    kept_objects = std::move(kept);
    std::memcpy(edit_palette, contents.palette, sizeof(PALETTE));
    load_color_sliders();

    bank_list_update_scroll();
    display::set_palette(edit_palette);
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
    const DatafileWriteResult result =
        write_datafile_file(path, sprite_bank, edit_palette, options, show_saving, &kept_objects);
    clear_status();
    if (result != DatafileWriteResult::ok) gui::show_message(gui::MESSAGE_OPEN_ERROR);
    else note_bank_file(path);
    return result == DatafileWriteResult::ok;
}
