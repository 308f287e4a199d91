// The sprite bank: an ordered, doubly linked list of named sprites.
#pragma once

#include <allegro.h>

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
void bank_store();
void bank_fetch();
void set_sprite_size(int width, int height);
