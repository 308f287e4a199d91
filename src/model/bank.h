// The sprite bank: an ordered, doubly linked list of named sprites, and the two
// moves between it and the edited sprite (store and fetch).
//
// Plain model: it draws nothing and shows no message.  What changed reaches the
// screen through model/model_events.h; what went wrong is in the results, and
// the bank buttons show the message for it.
#pragma once

#include <allegro.h>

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

extern SPRITE_BANK sprite_bank;

SPRITE_ENTRY* bank_nth(int position);
int bank_insert();  // 0, or 1 when memory runs out
int bank_delete();  // 1 when there is no current entry, else 0
void bank_clear();
// `entry`, an entry of the bank, becomes the current one.
void bank_select(SPRITE_ENTRY* entry);

// Puts the edited sprite, named after edit_name in upper case, into the
// current entry; an empty bank gets its first entry for it.  An entry whose
// name is longer than the field keeps it while the field shows its first
// NAME_LENGTH characters (whatever their case).  False when memory
// ran out: then either no entry could be made (the bank is as it was) or the
// current entry is left empty, without a name.
bool bank_store();

enum class BankFetch {
    nothing,   // no current entry, or an empty one: nothing changed
    too_big,   // wider or taller than the editing bitmaps: nothing changed
    fetched,   // the entry is the edited sprite, as one step of the history
};
// Makes the current entry the edited sprite: its picture, size and name (at
// most NAME_LENGTH characters, in lower case).  An entry larger than the
// editing bitmaps is not fetched: editing its top-left part and storing it
// back would silently cut the picture.
BankFetch bank_fetch();

// Entries made beside the bank (a datafile being loaded), linked in order and
// owned here until the bank takes them, so that a load that fails on the way
// leaves the bank as it was.
class BankEntries {
public:
    BankEntries() = default;
    BankEntries(const BankEntries&) = delete;
    BankEntries& operator=(const BankEntries&) = delete;
    ~BankEntries();

    // Adds an entry with `name` taking `picture` (released from it only when
    // the entry is made); no picture makes an empty entry, which has no name.
    // False when memory runs out.
    bool add(const char* name, BitmapPtr& picture, int file_serial);

private:
    friend void bank_replace(BankEntries& entries, bool current_first);
    SPRITE_ENTRY* first_ = nullptr;
    SPRITE_ENTRY* last_ = nullptr;
    int count_ = 0;
};

// The bank is emptied as bank_clear empties it and becomes `entries`, the
// first or the last of them current; `entries` is left empty.
void bank_replace(BankEntries& entries, bool current_first);
