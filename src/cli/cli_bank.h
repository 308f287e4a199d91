// A sprite bank that belongs to one command of the command line: entries of
// the editor's SPRITE_ENTRY shape, linked as the datafile writer takes them,
// owned and freed here.  The editor's own bank (sprite_bank) is never used.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "core/alloc.h"
#include "model/bank.h"

class CliBank {
public:
    CliBank() = default;
    CliBank(const CliBank&) = delete;
    CliBank& operator=(const CliBank&) = delete;
    ~CliBank();

    const SPRITE_BANK& bank() const { return bank_; }

    // A new last entry: a sprite (an empty name for an unnamed one), or an
    // empty entry when bitmap is null.  file_serial: which sprite of the file
    // it was read as (0 for a new one).  Throws std::bad_alloc.
    SPRITE_ENTRY* append(const std::string& name, BitmapPtr bitmap, int file_serial = 0);
    // The entry's picture becomes `bitmap`; its name, place and serial stay.
    void replace_bitmap(SPRITE_ENTRY* entry, BitmapPtr bitmap);

    // The entries that have a picture, in bank order.  Sprites are found
    // by name through the indexes of sprite_names.h, built once.
    std::vector<SPRITE_ENTRY*> sprites() const;

private:
    SPRITE_BANK bank_{nullptr, nullptr, 0};
    SPRITE_ENTRY* last_ = nullptr;
};

// An entry's name, "" for an unnamed one.
inline std::string entry_name(const SPRITE_ENTRY* e) { return e->name ? e->name : ""; }
