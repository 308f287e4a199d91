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
// NAME_LENGTH characters, in lower case.  True when that changed the name.
bool copy_name_to_field(const char* name) {
    char field[NAME_LENGTH + 1];
    int i = 0;
    for (; i < NAME_LENGTH && name[i]; ++i)
        field[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    field[i] = 0;
    EditedSprite& s = edited_sprite();
    if (std::strcmp(field, s.edit_name()) == 0) return false;
    s.set_name(field);
    return true;
}

// Whether the field still shows the beginning of a name longer than itself,
// as a fetch of that name left it.
bool field_shows_start_of(const char* name) {
    if (std::strlen(name) <= static_cast<size_t>(NAME_LENGTH) ||
        std::strlen(edited_sprite().edit_name()) != NAME_LENGTH)
        return false;
    for (int i = 0; i < NAME_LENGTH; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(edited_sprite().edit_name()[i])))
            return false;
    return true;
}

// The name `e` takes from the field, in upper case.  A name longer than the
// field (from a file) stays whole while the field shows its beginning: a Get
// and a Put of such a sprite must not rename it, or the game that finds it by
// that name would find it no more.
char* stored_name(const SPRITE_ENTRY* e) {
    if (e->name && field_shows_start_of(e->name)) return new_string(e->name);
    char* name = new_string(edited_sprite().edit_name());
    if (name) upper_case(name);
    return name;
}

// The picture and name of the edited sprite into `e`; false when memory runs
// out, and `e` is then empty.
bool fill_entry(SPRITE_ENTRY* e) {
    char* name = stored_name(e);
    empty_entry(e);
    BITMAP* picture = name ? new_bitmap(edited_sprite().sprite_w(), edited_sprite().sprite_h()) : nullptr;
    if (!picture) {
        std::free(name);
        return false;
    }
    blit(edited_sprite().work_bitmap(), picture, 0, 0, 0, 0, edited_sprite().sprite_w(), edited_sprite().sprite_h());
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
    notify(&ModelEvents::entry_removing, e);
    sprite_bank.remove_current();
    note_bank_changed();
    return true;
}

void bank_clear() {
    sprite_bank.clear();
    notify(&ModelEvents::bank_cleared);
    note_bank_changed();
}

void bank_select(SPRITE_ENTRY* entry) { sprite_bank.select(entry); }

namespace {

// Where `e` stands in the bank, 0 the first.
int position_of(const SPRITE_ENTRY* e) {
    int n = 0;
    for (const SPRITE_ENTRY* x = sprite_bank.first; x && x != e; x = x->next) ++n;
    return n;
}

}  // namespace

// A store that ran out of memory for the picture still tells its listeners:
// the entry is empty now, and the list must say so rather than show the name
// it had before.
bool bank_store() {
    if (!sprite_bank.current_sprite && !bank_insert()) return false;
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    const bool stored = fill_entry(e);
    if (stored) note_sprite_stored();
    notify(&ModelEvents::entry_changed, position_of(e));
    notify(&ModelEvents::entry_stored, e);
    return stored;
}

BankFetch bank_fetch() {
    const SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (!e || !e->bitmap) return BankFetch::nothing;
    BITMAP* picture = e->bitmap;
    if (picture->w > MAX_SPRITE_SIZE || picture->h > MAX_SPRITE_SIZE) return BankFetch::too_big;
    EditedSprite& s = edited_sprite();
    bool renamed = false;
    {
        // Pixels, size and name come back together when the fetch is undone.
        EditStep step;
        s.set_size(picture->w, picture->h);
        clear_to_color(s.work_bitmap(), 0);
        blit(picture, s.work_bitmap(), 0, 0, 0, 0, s.sprite_w(), s.sprite_h());
        if (e->name) renamed = copy_name_to_field(e->name);
    }
    note_sprite_fetched();
    // The picture is another one whatever its size: the canvas shows it whole.
    notify(&ModelEvents::sprite_size_changed, s.sprite_w(), s.sprite_h());
    if (renamed) notify(&ModelEvents::name_changed);
    return BankFetch::fetched;
}

void bank_replace(SpriteBank& entries, bool current_first) {
    bank_clear();
    sprite_bank.take(entries, current_first);
}
