// The sprite bank: an ordered, doubly linked list of named sprites, and the
// two moves between it and the editor (store and fetch).
#include "model/bank.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/alloc.h"
#include "model/history.h"
#include "model/model_events.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"

SPRITE_BANK sprite_bank = {nullptr, nullptr, 0};

namespace {

// An entry owns its name and its picture.
void free_entry(SPRITE_ENTRY* e) {
    std::free(e->name);
    if (e->bitmap) destroy_bitmap(e->bitmap);
    std::free(e);
}

void free_list(SPRITE_ENTRY* e) {
    while (e) {
        SPRITE_ENTRY* next = e->next;
        free_entry(e);
        e = next;
    }
}

// A new entry without a name, a picture or links; null when memory runs out.
SPRITE_ENTRY* new_entry() {
    auto* e = static_cast<SPRITE_ENTRY*>(new_memory(sizeof(SPRITE_ENTRY)));
    if (e) *e = SPRITE_ENTRY{nullptr, nullptr, nullptr, nullptr};
    return e;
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
    SPRITE_ENTRY* e = new_entry();
    if (!e) return 1;
    forget_cursor();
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
    // Whatever points at the entry moves off it while its links still tell
    // where its neighbours are.
    notify(&MODEL_EVENTS::entry_removing, e);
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
    free_list(sprite_bank.first);
    sprite_bank = SPRITE_BANK{nullptr, nullptr, 0};
    notify(&MODEL_EVENTS::bank_cleared);
    note_bank_changed();
}

void bank_select(SPRITE_ENTRY* entry) { sprite_bank.current_sprite = entry; }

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
    if (!sprite_bank.current_sprite && bank_insert() != 0) return false;
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    const bool stored = fill_entry(e);
    if (stored) note_sprite_stored();
    notify(&MODEL_EVENTS::entry_changed, position_of(e));
    notify(&MODEL_EVENTS::entry_stored, e);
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
    notify(&MODEL_EVENTS::sprite_size_changed, s.sprite_w(), s.sprite_h());
    if (renamed) notify(&MODEL_EVENTS::name_changed);
    return BankFetch::fetched;
}

BankEntries::~BankEntries() { free_list(first_); }

bool BankEntries::add(const char* name, BitmapPtr& picture, int file_serial) {
    SPRITE_ENTRY* e = new_entry();
    if (!e) return false;
    e->prev = last_;
    e->file_serial = file_serial;
    if (picture) {
        e->name = new_string(name);
        if (!e->name) {
            std::free(e);
            return false;
        }
        e->bitmap = picture.release();
    }
    (last_ ? last_->next : first_) = e;
    last_ = e;
    ++count_;
    return true;
}

void bank_replace(BankEntries& entries, bool current_first) {
    bank_clear();
    sprite_bank = SPRITE_BANK{entries.first_, current_first ? entries.first_ : entries.last_, entries.count_};
    entries.first_ = entries.last_ = nullptr;
    entries.count_ = 0;
}
