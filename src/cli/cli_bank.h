// The command line's use of the sprite bank (model/sprite_bank.h): a bank
// that belongs to one command, whose failures to find memory end the command.
#pragma once

#include <string>

#include "core/alloc.h"
#include "model/outside_names.h"  // entry_name
#include "model/sprite_bank.h"

// A new last entry of `bank`: a sprite (an empty name for an unnamed one), or
// an empty entry when `bitmap` is null.  file_serial: which sprite of the file
// it was read as (0 for a new one).  Throws std::bad_alloc.
void append_sprite(SpriteBank& bank, const std::string& name, BitmapPtr bitmap, int file_serial = 0);
