// A bank of sprites that owns its entries: the editor's bank, the entries a
// datafile load builds beside it, and the command line's bank of one command
// are all of this type, so that adding, inserting and freeing an entry are
// written once.
//
// SPRITE_BANK is the bank as its readers walk it (the datafile writer, the
// header and loss checks, the bank list): its links and count only.  Tests
// and benchmarks build one over entries they hold themselves; SpriteBank is
// one that makes and frees them.
//
// Plain list work: it tells no one what changed (model/bank.h does that for
// the editor's bank) and throws nothing; an operation that needs memory says
// in its result whether it had it.
#pragma once

#include <allegro.h>

#include <vector>

#include "core/alloc.h"

struct SPRITE_ENTRY {
    char* name;      // upper case heap string, or null
    BITMAP* bitmap;  // exactly the sprite's size, or null for an empty entry
    SPRITE_ENTRY* next;
    SPRITE_ENTRY* prev;
    // Which sprite of the loaded datafile this entry was read as (1, 2, ...;
    // 0 for an entry made in the editor).  A number, not a pointer, so that a
    // copied or deleted entry leaves nothing dangling: it finds the sprite's
    // other properties and the place of the objects that followed it in the
    // file (model/kept_objects.h).
    int file_serial = 0;
};

struct SPRITE_BANK {
    SPRITE_ENTRY* first;
    SPRITE_ENTRY* current_sprite;  // null only when the bank is empty
    int count;
};

// Frees an entry of no bank, with its name and picture.
void free_sprite_entry(SPRITE_ENTRY* e);

class SpriteBank : public SPRITE_BANK {
public:
    constexpr SpriteBank() : SPRITE_BANK{nullptr, nullptr, 0} {}
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;
    ~SpriteBank();

    // The entry at `position` (0 for the first; a position before it gives
    // the first), or null past the last.
    SPRITE_ENTRY* nth(int position);

    // A new empty entry after the current one, which stays current (in an
    // empty bank, the first, made current).  False when memory runs out; the
    // bank is then as it was.
    bool insert();
    // Unlinks and frees the current entry; the next one becomes current, or
    // the one before it for the last.  False when there is no current entry.
    bool remove_current();
    // Takes `entry`, an entry of this bank, out of the list without freeing
    // it (the caller owns it from then on); when it was current, the next one
    // becomes current, or the one before it for the last.
    void unlink(SPRITE_ENTRY* entry);
    // Puts `entry`, of no bank, back into the list after `before` (an entry of
    // this bank; null: first).  The current entry stays, or in an empty bank
    // is `entry`.
    void link_after(SPRITE_ENTRY* entry, SPRITE_ENTRY* before);
    // Frees every entry.
    void clear();
    // `entry`, an entry of this bank, becomes the current one.
    void select(SPRITE_ENTRY* entry) { current_sprite = entry; }

    // A new last entry named `name` (null for an unnamed one) taking
    // `picture`, which is released from its holder only when the entry is
    // made; no picture makes an empty entry.  file_serial: which sprite of a
    // file it was read as (0 for a new one).  An empty bank makes it current.
    // False when memory runs out; the bank and `picture` are then as they were.
    bool add(const char* name, BitmapPtr& picture, int file_serial = 0);
    // The entry's picture becomes `picture`; its name, place and serial stay.
    void replace_bitmap(SPRITE_ENTRY* entry, BitmapPtr picture);
    // This bank's entries are freed and it takes those of `other`, its first
    // or its last current; `other` is left empty.
    void take(SpriteBank& other, bool current_first);

    // The entries that have a picture, in bank order.
    std::vector<SPRITE_ENTRY*> sprites() const;

private:
    void forget_cursor();

    SPRITE_ENTRY* last_ = nullptr;
    // The entry nth found last, so that the next call walks from there when
    // that is nearer than the first entry: the bank list asks for the page it
    // shows at every drawing and every turn the pointer rests on it, and the
    // walk from the first entry to the end of a bank of 50,000 sprites takes
    // a millisecond or more.  Insert, remove and clear forget it; links put
    // in place another way (a load) leave another first entry or count.
    struct Cursor {
        const SPRITE_ENTRY* first = nullptr;
        int count = 0;
        int position = 0;
        SPRITE_ENTRY* entry = nullptr;
    };
    Cursor cursor_;
};
