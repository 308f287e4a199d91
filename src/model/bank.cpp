// The editor's sprite bank, its operations, and the two moves between it and
// the editor (store and fetch).
#include "model/bank.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/alloc.h"
#include "model/animation_names.h"
#include "model/bank_steps.h"
#include "model/document_history.h"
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

// The entry the last insert made, while no other bank action came since: a
// store fills it (while it is still empty) instead of the current entry.
SPRITE_ENTRY* insert_place = nullptr;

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

// A copy of the edited sprite's picture, exactly its size; null when memory
// runs out.
BITMAP* copy_of_sprite() {
    const EditedSprite& s = edited_sprite();
    BITMAP* picture = new_bitmap(s.sprite_w(), s.sprite_h());
    if (picture) blit(s.work_bitmap(), picture, 0, 0, 0, 0, s.sprite_w(), s.sprite_h());
    return picture;
}

// The entry a store fills.
SPRITE_ENTRY* store_target() {
    SPRITE_ENTRY* place = insert_place;
    insert_place = nullptr;
    if (place && !place->bitmap) sprite_bank.select(place);
    return sprite_bank.current_sprite;
}

}  // namespace

SpriteBank& sprite_bank = editor_bank.bank;

namespace {

// A change of the bank that may move sprites' names: taken before it, the
// animations follow the names after it, and `before` is the set as it was,
// for the step to bring back, when they changed.
struct AnimationWatch {
    SpriteNamesBefore names{sprite_bank};
    AnimationSet before = animations;
    SpriteNamesBefore::Followed followed;

    void follow() {
        followed = names.follow(animations, sprite_bank);
        if (followed.changed()) notify(&ModelEvents::animations_changed);
    }
    AnimationSet* kept() { return followed.changed() ? &before : nullptr; }
};

}  // namespace

SPRITE_ENTRY* bank_nth(int position) { return sprite_bank.nth(position); }

bool bank_insert() {
    begin_document_step();
    SPRITE_ENTRY* current = sprite_bank.current_sprite;
    if (!sprite_bank.insert()) return false;
    SPRITE_ENTRY* made = current ? current->next : sprite_bank.first;
    record_insert_step(made, current, current);
    insert_place = made;
    note_bank_changed();
    return true;
}

bool bank_delete(int* frames_gone) {
    if (frames_gone) *frames_gone = 0;
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (!e) return false;
    begin_document_step();
    insert_place = nullptr;
    SPRITE_ENTRY* before = e->prev;
    AnimationWatch watch;
    // Whatever points at the entry moves off it while its links still tell
    // where its neighbours are.
    notify(&ModelEvents::entry_removing, e);
    sprite_bank.unlink(e);
    watch.follow();
    if (frames_gone) *frames_gone = watch.followed.removed;
    if (!record_delete_step(e, before, watch.kept())) free_sprite_entry(e);
    note_bank_changed();
    return true;
}

BankDuplicate bank_duplicate() {
    SPRITE_ENTRY* current = sprite_bank.current_sprite;
    if (!current || !current->bitmap) return BankDuplicate::nothing;
    begin_document_step();
    insert_place = nullptr;
    BitmapPtr picture(new_bitmap(current->bitmap->w, current->bitmap->h));
    if (!picture) return BankDuplicate::no_memory;
    blit(current->bitmap, picture.get(), 0, 0, 0, 0, picture->w, picture->h);
    SpriteBank copy;
    if (!copy.add(current->name, picture)) return BankDuplicate::no_memory;
    SPRITE_ENTRY* made = copy.first;
    copy.unlink(made);
    AnimationWatch watch;
    sprite_bank.link_after(made, current);
    sprite_bank.select(made);
    watch.follow();
    record_insert_step(made, current, current, watch.kept());
    note_bank_changed();
    return BankDuplicate::duplicated;
}

void bank_clear() {
    document_history_clear();
    insert_place = nullptr;
    sprite_bank.clear();
    notify(&ModelEvents::bank_cleared);
    note_bank_changed();
}

void bank_select(SPRITE_ENTRY* entry) {
    insert_place = nullptr;
    sprite_bank.select(entry);
}

void bank_forget_insert_place() { insert_place = nullptr; }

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
// it had before.  Such a store is no step (there was no memory for one), and
// the bank and palette history before it is forgotten.
bool bank_store() {
    begin_document_step();
    SPRITE_ENTRY* current_before = sprite_bank.current_sprite;
    const bool made = !current_before;
    if (made && !sprite_bank.insert()) return false;
    SPRITE_ENTRY* e = store_target();
    AnimationWatch watch;
    char* name = stored_name(e);
    BITMAP* picture = name ? copy_of_sprite() : nullptr;
    if (!picture) {
        std::free(name);
        name = nullptr;
    }
    std::swap(e->name, name);
    std::swap(e->bitmap, picture);
    const bool stored = e->bitmap != nullptr;
    watch.follow();
    if (!stored) document_history_clear();
    if (!stored || !record_store_step(e, picture, name, e->file_serial, current_before, made, watch.kept())) {
        std::free(name);
        if (picture) destroy_bitmap(picture);
    }
    if (stored) {
        note_sprite_stored();
        edited_sprite().set_new_frame(false);
    }
    notify(&ModelEvents::entry_changed, position_of(e));
    notify(&ModelEvents::entry_stored, e);
    return stored;
}

BankFetch bank_fetch() {
    insert_place = nullptr;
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
    s.set_new_frame(false);
    // The picture is another one whatever its size: the canvas shows it whole.
    notify(&ModelEvents::sprite_size_changed, s.sprite_w(), s.sprite_h());
    if (renamed) notify(&ModelEvents::name_changed);
    return BankFetch::fetched;
}

void bank_replace(SpriteBank& entries, bool current_first) {
    bank_clear();
    sprite_bank.take(entries, current_first);
}
