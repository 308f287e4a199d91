// A bank of sprites that owns its entries: an ordered, doubly linked list.
#include "model/sprite_bank.h"

#include <cstdlib>

namespace {

void free_list(SPRITE_ENTRY* e) {
    while (e) {
        SPRITE_ENTRY* next = e->next;
        free_sprite_entry(e);
        e = next;
    }
}

// A new entry without a name, a picture or links; null when memory runs out.
SPRITE_ENTRY* new_entry() {
    auto* e = static_cast<SPRITE_ENTRY*>(new_memory(sizeof(SPRITE_ENTRY)));
    if (e) *e = SPRITE_ENTRY{nullptr, nullptr, nullptr, nullptr};
    return e;
}

}  // namespace

// An entry owns its name and its picture.
void free_sprite_entry(SPRITE_ENTRY* e) {
    std::free(e->name);
    if (e->bitmap) destroy_bitmap(e->bitmap);
    std::free(e);
}

SpriteBank::~SpriteBank() { free_list(first); }

void SpriteBank::forget_cursor() { cursor_ = Cursor(); }

SPRITE_ENTRY* SpriteBank::nth(int position) {
    SPRITE_ENTRY* e = first;
    if (position <= 0 || !e) return e;
    int at = 0;
    const bool known = cursor_.entry && cursor_.first == first && cursor_.count == count;
    if (known && std::abs(position - cursor_.position) < position) {
        e = cursor_.entry;
        at = cursor_.position;
    }
    for (; at < position && e; ++at) e = e->next;
    for (; at > position && e; --at) e = e->prev;
    if (e) cursor_ = Cursor{first, count, position, e};
    return e;
}

bool SpriteBank::insert() {
    SPRITE_ENTRY* e = new_entry();
    if (!e) return false;
    forget_cursor();
    SPRITE_ENTRY* cur = current_sprite;
    if (!cur) {
        // Only an empty bank has no current entry.
        e->next = first;
        if (e->next) e->next->prev = e;
        first = e;
        current_sprite = e;
    } else {
        // The new entry shows after the selected one; the selection stays.
        e->prev = cur;
        e->next = cur->next;
        if (cur->next) cur->next->prev = e;
        cur->next = e;
    }
    if (!e->next) last_ = e;
    ++count;
    return true;
}

bool SpriteBank::remove_current() {
    SPRITE_ENTRY* e = current_sprite;
    if (!e) return false;
    unlink(e);
    free_sprite_entry(e);
    return true;
}

void SpriteBank::unlink(SPRITE_ENTRY* e) {
    forget_cursor();
    if (e->prev) e->prev->next = e->next;
    else first = e->next;
    if (e->next) e->next->prev = e->prev;
    if (last_ == e) last_ = e->prev;
    if (current_sprite == e) current_sprite = e->next ? e->next : e->prev;
    e->next = e->prev = nullptr;
    --count;
}

void SpriteBank::link_after(SPRITE_ENTRY* e, SPRITE_ENTRY* before) {
    forget_cursor();
    e->prev = before;
    e->next = before ? before->next : first;
    if (e->next) e->next->prev = e;
    else last_ = e;
    (before ? before->next : first) = e;
    if (!current_sprite) current_sprite = e;
    ++count;
}

void SpriteBank::clear() {
    forget_cursor();
    free_list(first);
    first = current_sprite = last_ = nullptr;
    count = 0;
}

bool SpriteBank::add(const char* name, BitmapPtr& picture, int file_serial) {
    SPRITE_ENTRY* e = new_entry();
    if (!e) return false;
    if (name) {
        e->name = new_string(name);
        if (!e->name) {
            std::free(e);
            return false;
        }
    }
    e->file_serial = file_serial;
    e->bitmap = picture.release();
    e->prev = last_;
    (last_ ? last_->next : first) = e;
    last_ = e;
    if (!current_sprite) current_sprite = e;
    ++count;
    return true;
}

void SpriteBank::replace_bitmap(SPRITE_ENTRY* entry, BitmapPtr picture) {
    if (entry->bitmap) destroy_bitmap(entry->bitmap);
    entry->bitmap = picture.release();
}

void SpriteBank::take(SpriteBank& other, bool current_first) {
    clear();
    first = other.first;
    last_ = other.last_;
    current_sprite = current_first ? other.first : other.last_;
    count = other.count;
    other.first = other.current_sprite = other.last_ = nullptr;
    other.count = 0;
    other.forget_cursor();
}

std::vector<SPRITE_ENTRY*> SpriteBank::sprites() const {
    std::vector<SPRITE_ENTRY*> out;
    for (SPRITE_ENTRY* e = first; e; e = e->next)
        if (e->bitmap) out.push_back(e);
    return out;
}
