// The sprite bank: an ordered, doubly linked list of named sprites, and the
// two moves between it and the editor (store and fetch).
#include "edit/bank.h"

#include <cctype>
#include <cstdlib>

#include "anim/anim.h"
#include "app/main_screen.h"
#include "core/alloc.h"
#include "edit/bank_list.h"
#include "edit/canvas.h"
#include "edit/history.h"
#include "edit/sprite.h"
#include "edit/unsaved_changes.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/message_box.h"
#include "ops/misc_panel.h"

SPRITE_BANK sprite_bank = {nullptr, nullptr, 0};

namespace {

// An entry owns its name and its picture.
void free_entry(SPRITE_ENTRY* e) {
    std::free(e->name);
    if (e->bitmap) destroy_bitmap(e->bitmap);
    std::free(e);
}

// The entry is empty from here on: no name, no picture.
void empty_entry(SPRITE_ENTRY* e) {
    std::free(e->name);
    e->name = nullptr;
    if (e->bitmap) destroy_bitmap(e->bitmap);
    e->bitmap = nullptr;
}

void upper_case(char* s) {
    for (; *s; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

// A name from a file may be of any length: the field takes its first
// NAME_LENGTH characters, in lower case.
void copy_name_to_field(const char* name) {
    int i = 0;
    for (; i < NAME_LENGTH && name[i]; ++i)
        edit_name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    edit_name[i] = 0;
}

// After a store, whether it worked or not: the list shows the entry as it
// now is, and the Anim panel's boxes follow.
void show_stored(SPRITE_ENTRY* e) {
    bank_list_redraw();
    gui::PointerHidden hidden;
    anim_entry_stored(e);
}

int clamp_size(int v) { return v < 1 ? 1 : (v > MAX_SPRITE_SIZE ? MAX_SPRITE_SIZE : v); }

// The entry bank_nth found last, so that the next call walks from there when
// that is nearer than the first entry: the bank list asks for the page it
// shows at every drawing and every turn the pointer rests on it, and the walk
// from the first entry to the end of a bank of 50,000 sprites takes a
// millisecond or more.  Insert, delete and clear forget it; a bank put in
// place whole (a load) has another first entry or count.
struct BankCursor {
    const SPRITE_ENTRY* first = nullptr;
    int count = 0;
    int position = 0;
    SPRITE_ENTRY* entry = nullptr;
};
BankCursor cursor;

void forget_cursor() { cursor = BankCursor(); }

}  // namespace

SPRITE_ENTRY* bank_nth(int position) {
    SPRITE_ENTRY* e = sprite_bank.first;
    if (position <= 0 || !e) return e;
    int at = 0;
    const bool known = cursor.entry && cursor.first == sprite_bank.first && cursor.count == sprite_bank.count;
    if (known && std::abs(position - cursor.position) < position) {
        e = cursor.entry;
        at = cursor.position;
    }
    for (; at < position && e; ++at) e = e->next;
    for (; at > position && e; --at) e = e->prev;
    if (e) cursor = BankCursor{sprite_bank.first, sprite_bank.count, position, e};
    return e;
}

int bank_insert() {
    auto* e = static_cast<SPRITE_ENTRY*>(new_memory(sizeof(SPRITE_ENTRY)));
    if (!e) return 1;
    forget_cursor();
    *e = SPRITE_ENTRY{nullptr, nullptr, nullptr, nullptr};
    SPRITE_ENTRY* cur = sprite_bank.current_sprite;
    if (!cur) {
        // Only an empty bank has no current entry.
        e->next = sprite_bank.first;
        if (e->next) e->next->prev = e;
        sprite_bank.first = e;
        sprite_bank.current_sprite = e;
    } else {
        // The new entry shows after the selected one; the selection stays.
        e->prev = cur;
        e->next = cur->next;
        if (cur->next) cur->next->prev = e;
        cur->next = e;
    }
    ++sprite_bank.count;
    note_bank_changed();
    return 0;
}

int bank_delete() {
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (!e) return 1;
    forget_cursor();
    // START, END and the shown frame move off the entry while its links still
    // tell where its neighbours are.
    anim_entry_removed(e);
    if (e->prev) e->prev->next = e->next;
    else sprite_bank.first = e->next;
    if (e->next) e->next->prev = e->prev;
    sprite_bank.current_sprite = e->next ? e->next : e->prev;
    free_entry(e);
    --sprite_bank.count;
    note_bank_changed();
    return 0;
}

void bank_clear() {
    forget_cursor();
    SPRITE_ENTRY* e = sprite_bank.first;
    while (e) {
        SPRITE_ENTRY* next = e->next;
        free_entry(e);
        e = next;
    }
    sprite_bank = SPRITE_BANK{nullptr, nullptr, 0};
    anim_bank_cleared();
    note_bank_changed();
}

void bank_store() {
    if (!sprite_bank.current_sprite) {
        if (bank_insert() != 0) {
            gui::show_message(gui::MESSAGE_NO_MEMORY);
            return;
        }
        bank_list_update_scroll();
    }
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    empty_entry(e);

    char* name = new_string(edit_name);
    BITMAP* picture = name ? new_bitmap(sprite_w, sprite_h) : nullptr;
    if (!picture) {
        // The entry stays empty; the list must say so rather than show the
        // name it had before.
        std::free(name);
        gui::show_message(gui::MESSAGE_NO_MEMORY);
        show_stored(e);
        return;
    }
    upper_case(name);
    blit(work_bitmap, picture, 0, 0, 0, 0, sprite_w, sprite_h);
    e->name = name;
    e->bitmap = picture;
    note_sprite_stored();
    show_stored(e);
}

// An entry larger than the editing bitmaps (only files written by other tools
// hold one) is not fetched: editing its top-left part and storing it back
// would silently cut the picture.  It stays whole in the bank and is saved
// whole; the user is told why nothing happened.
void bank_fetch() {
    const SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (!e || !e->bitmap) return;
    BITMAP* picture = e->bitmap;
    if (picture->w > MAX_SPRITE_SIZE || picture->h > MAX_SPRITE_SIZE) {
        gui::show_message(gui::MESSAGE_SPRITE_TOO_BIG);
        return;
    }
    {
        // Pixels, size and name come back together when the fetch is undone.
        EditStep step;
        sprite_w = picture->w;
        sprite_h = picture->h;
        selection = whole_sprite();
        set_clip_rect(work_bitmap, 0, 0, sprite_w - 1, sprite_h - 1);
        clear_to_color(work_bitmap, 0);
        blit(picture, work_bitmap, 0, 0, 0, 0, sprite_w, sprite_h);
        if (e->name) copy_name_to_field(e->name);
    }
    note_sprite_fetched();
    set_sprite_size(sprite_w, sprite_h);
    gui::PointerHidden hidden;
    status_clear();
}

void set_sprite_size(int width, int height) {
    // Callers pass sizes of pictures the editing bitmaps hold; the clamp keeps
    // the clipping rectangles valid should one ever pass more.
    sprite_w = clamp_size(width);
    sprite_h = clamp_size(height);
    selection = whole_sprite();
    clip_to_sprite();

    input::wait_retrace();
    gui::PointerHidden hidden;
    redraw_whole_canvas();
    // Square bitmap, the size sliders and the size display follow.
    misc_size_changed(sprite_w, sprite_h);
}
