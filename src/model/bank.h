// The editor's sprite bank (a SpriteBank, model/sprite_bank.h), the
// operations of the bank buttons on it, and the two moves between it and the
// edited sprite (store and fetch).
//
// Plain model: it draws nothing and shows no message.  What changed reaches the
// screen through model/model_events.h; what went wrong is in the results, and
// the bank buttons show the message for it.
#pragma once

#include "model/sprite_bank.h"

// The editor's bank.  It is never destroyed: a destructor run at exit would
// free its pictures after allegro_exit; the shutdown empties it (bank_clear)
// while Allegro still runs.
extern SpriteBank& sprite_bank;

// The operations of the bank buttons and of the bank list on sprite_bank;
// each one that changes the bank is one step of the bank and palette history
// (model/document_history.h), tells its listeners and marks the work
// unsaved.  Emptying the bank forgets the bank and palette history.
SPRITE_ENTRY* bank_nth(int position);
// A new empty entry after the current one, which stays current (in an empty
// bank, the first, made current); false when memory runs out, and nothing
// changed.  The next store fills the new entry, unless another bank action
// (a selection, a fetch, an insert, a delete, a load, an undo or redo of the
// bank) comes first.
bool bank_insert();
// False when there is no current entry.  The sprite's frames leave every
// animation (and names the deletion moved are followed); `frames_gone`, when
// given, gets how many frames went.
bool bank_delete(int* frames_gone = nullptr);
void bank_clear();
// `entry`, an entry of the bank, becomes the current one.
void bank_select(SPRITE_ENTRY* entry);
// The entry the last insert made is no longer the one a store fills.
void bank_forget_insert_place();

enum class BankDuplicate {
    nothing,    // an empty bank, or an empty current entry: nothing changed
    no_memory,  // nothing changed
    duplicated, // a copy of the current entry follows it, and is current
};
// A copy of the current entry (picture and name; it is no sprite of the
// loaded file, so it carries none of the properties kept from there) after
// it, made current.
BankDuplicate bank_duplicate();

// Puts the edited sprite, named after its name in upper case, into the entry
// the last insert made when bank_insert says so (which becomes current), else
// into the current entry; an empty bank gets its first entry for it.  A name
// being typed becomes its rename step first.  An entry whose
// name is longer than the field keeps it while the field shows its first
// NAME_LENGTH characters (whatever their case).  False when memory
// ran out: then either no entry could be made (the bank is as it was) or the
// current entry is left empty, without a name.  A store under another name
// renames the sprite in every animation that holds it (a store that empties
// the entry takes its frames out of them), in the same step.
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

// The bank is emptied as bank_clear empties it and takes the entries of
// `entries` (built beside it, as a load does, so that a load that fails on the
// way leaves the bank as it was), the first or the last of them current;
// `entries` is left empty.
void bank_replace(SpriteBank& entries, bool current_first);
