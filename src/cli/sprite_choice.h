// The sprites a command works on: those the NAME arguments name, or all.
#pragma once

#include <string>
#include <vector>

#include "cli/datafile_io.h"

struct ChosenSprite {
    SPRITE_ENTRY* entry;
    int number;  // its place among the datafile's sprites, from 0 (unnamed ones are SPRITE_nnn by it)
};

// Every sprite of each name, in the order of the names (a name is matched
// without regard to case: names are held in upper case); every sprite in bank
// order when no name is given.  Throws CliFailure naming `file` when a name
// matches no sprite ("no sprite named FOO") or there is none at all.
std::vector<ChosenSprite> choose_sprites(const CliDatafile& data, const std::vector<std::string>& names,
                                         const std::string& file);
