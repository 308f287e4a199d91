// What the user would lose at quit, and which file each piece of the work
// belongs to.  A plain record of the model: it knows nothing of the screen,
// and the places that change the bank or the edited sprite each tell it so.
//
// The bank has unsaved changes after a store, an insert, a delete or a
// clear, until a datafile is fully loaded into it or it is saved.  The edited
// sprite has them after anything changed its picture or its size (a stroke,
// an operation, undo, cut, paste, a filter, a resize), until its picture is
// what a bank entry or a file holds: stored into the bank (the bank's changes
// then carry it), fetched from it, imported from a file or saved to one.  A
// datafile save or load leaves the sprite's changes alone: the sprite is no
// part of the bank until it is stored.  The spare sprite counts with the
// edited one (the two are exchanged, not copied).
//
// The palette has them after a slider moved a colour, Copy, Swap or Spread,
// or an image import that replaced it, until it is what a file holds: a
// datafile loaded or saved (the palette goes with the bank), or a palette
// file loaded or saved.  The undo or redo of a step of the bank or the
// palette counts as a change of it.
#pragma once

#include <string>

#include "model/file_identity.h"

struct UnsavedChanges {
    bool bank = false;
    bool sprite = false;
    bool palette = false;
    // The bank's unsaved changes are all to its animations (made, renamed,
    // deleted, edited, or an undo of one): the quit question then names them.
    bool only_animations = false;
    // The file each piece was last loaded from or saved to ("" for none),
    // as the real path (links and "." followed), so that two names of one
    // file compare equal.
    std::string bank_file, sprite_file, palette_file;
    // Each of those files as it was when the editor read or wrote it: a save
    // over one first checks that no other program has changed it since.
    FileIdentity bank_on_disk, sprite_on_disk, palette_on_disk;
    // The v2.1 header beside bank_file is the bank's own when the bank was
    // read with it or a save wrote it; header_on_disk is it as it was then.
    bool bank_has_header = false;
    FileIdentity header_on_disk;
};
extern UnsavedChanges unsaved_changes;

// ---- what happened ---------------------------------------------------------
void note_bank_changed();    // insert, delete, clear
void note_animations_changed();  // an animation made, renamed, deleted or edited
void note_sprite_stored();   // the sprite went into the bank
void note_sprite_fetched();  // a bank entry became the sprite
void note_sprite_changed();  // the picture or the size changed
void note_palette_changed(); // a colour of the edited palette changed
// A datafile was fully loaded into the bank, or the bank saved to one;
// `on_disk` is the file as it was read (taken before the read) or as the
// save left it.  The bank keeps its header only when this is its file still.
void note_bank_file(const char* path, const FileIdentity& on_disk);
// The bank was read with the v2.1 header beside its file, or a save wrote it.
void note_bank_header(const FileIdentity& on_disk);
// The sprite was imported from a file or saved to one.
void note_sprite_file(const char* path, const FileIdentity& on_disk);
// The palette was loaded from a palette file or saved to one.
void note_palette_file(const char* path, const FileIdentity& on_disk);

// The words for the pieces given that have unsaved changes: "the bank",
// "the palette and sprite", "the bank, palette and sprite", ... ("the edited
// sprite" alone); "" when none has.  With `only_animations` the bank is
// named "animations": "the animations and palette".
std::string unsaved_work_words(bool bank, bool palette, bool sprite, bool only_animations = false);

// Whether `path` names the same file as `recorded` (one of the paths above).
bool same_file(const std::string& recorded, const char* path);

// A fresh start: nothing unsaved, no file.
void reset_unsaved_changes();
