// The editor's sprite bank, its operations, and the two moves between it and
// the editor (store and fetch).
#include "model/bank.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/alloc.h"
#include "model/history.h"
#include "model/model_events.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"

namespace {

// Storage whose destructor does nothing, so that the bank outlives the static
// destructors run after allegro_exit.
union NeverDestroyed {
    SpriteBank bank;
    constexpr NeverDestroyed() : bank() {}
    ~NeverDestroyed() {}
};
NeverDestroyed editor_bank;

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

// Whether the field still shows the beginning of a name longer than itself,
// as a fetch of that name left it.
bool field_shows_start_of(const char* name) {
    if (std::strlen(name) <= static_cast<size_t>(NAME_LENGTH) || std::strlen(edit_name) != NAME_LENGTH) return false;
    for (int i = 0; i < NAME_LENGTH; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(edit_name[i])))
            return false;
    return true;
}

// The name `e` takes from the field, in upper case.  A name longer than the
// field (from a file) stays whole while the field shows its beginning: a Get
// and a Put of such a sprite must not rename it, or the game that finds it by
// that name would find it no more.
char* stored_name(const SPRITE_ENTRY* e) {
    if (e->name && field_shows_start_of(e->name)) return new_string(e->name);
    char* name = new_string(edit_name);
    if (name) upper_case(name);
    return name;
}

// The picture and name of the edited sprite into `e`; false when memory runs
// out, and `e` is then empty.
bool fill_entry(SPRITE_ENTRY* e) {
    char* name = stored_name(e);
    empty_entry(e);
    BITMAP* picture = name ? new_bitmap(sprite_w, sprite_h) : nullptr;
    if (!picture) {
        std::free(name);
        return false;
    }
    blit(work_bitmap, picture, 0, 0, 0, 0, sprite_w, sprite_h);
    e->name = name;
    e->bitmap = picture;
    return true;
}

}  // namespace

SpriteBank& sprite_bank = editor_bank.bank;

SPRITE_ENTRY* bank_nth(int position) { return sprite_bank.nth(position); }

bool bank_insert() {
    if (!sprite_bank.insert()) return false;
    note_bank_changed();
    return true;
}

bool bank_delete() {
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (!e) return false;
    // Whatever points at the entry moves off it while its links still tell
    // where its neighbours are.
    notify(&MODEL_EVENTS::entry_removing, e);
    sprite_bank.remove_current();
    note_bank_changed();
    return true;
}

void bank_clear() {
    sprite_bank.clear();
    notify(&MODEL_EVENTS::bank_cleared);
    note_bank_changed();
}

void bank_select(SPRITE_ENTRY* entry) { sprite_bank.select(entry); }

// A store that ran out of memory for the picture still tells its listeners:
// the entry is empty now, and the list must say so rather than show the name
// it had before.
bool bank_store() {
    if (!sprite_bank.current_sprite && !bank_insert()) return false;
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    const bool stored = fill_entry(e);
    if (stored) note_sprite_stored();
    notify(&MODEL_EVENTS::entry_stored, e);
    return stored;
}

BankFetch bank_fetch() {
    const SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (!e || !e->bitmap) return BankFetch::nothing;
    BITMAP* picture = e->bitmap;
    if (picture->w > MAX_SPRITE_SIZE || picture->h > MAX_SPRITE_SIZE) return BankFetch::too_big;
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
    return BankFetch::fetched;
}

void bank_replace(SpriteBank& entries, bool current_first) {
    bank_clear();
    sprite_bank.take(entries, current_first);
}
