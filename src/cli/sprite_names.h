// The names a datafile's sprites go by outside it: the frames of a sheet's
// description, and the files export writes.  There a name must stand for one
// sprite, while a datafile may hold several sprites of one name, or sprites
// with none.  Every sprite gets a name of its own, chosen over the whole
// datafile: its own name where it is the first of that name, SPRITE_nnn for
// an unnamed one (nnn its place among the sprites), else its name with _2,
// _3, ... that no sprite of the datafile goes by.  So a sprite is called the
// same whichever sprites a command takes, and import and unsheet find it
// again by that name.
//
// Coming back, a name from outside means a sprite of the datafile when it is
// the name that sprite goes by (SpriteTargets): the sprite takes the new
// pixels and keeps its own name, its place and its properties.  Any other
// name is a new sprite's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_bank.h"
#include "cli/safe_names.h"

enum class NameUse {
    sheet,  // the sprite's name as it is (a frame's "filename")
    file,   // the stem of a file named after it (safe_file_stem)
};

class SpriteNames {
public:
    // Over every sprite of the bank, in bank order.
    SpriteNames(const SpriteBank& bank, NameUse use);

    const std::vector<SPRITE_ENTRY*>& sprites() const { return sprites_; }
    // The name of the sprite at place `number` among the datafile's sprites.
    const std::string& name(size_t number) const { return names_[number]; }
    static constexpr size_t NONE = NameRegister::NO_OWNER;
    // The place of the sprite that goes by `name` (letters without regard to
    // case), or NONE.
    size_t find(const std::string& name) const;
    // A name of its own for sprite `number` shown once more (a sheet may lay
    // a sprite out twice): _2, _3, ... that no sprite goes by.
    std::string another_name(size_t number);

private:
    std::vector<SPRITE_ENTRY*> sprites_;
    std::vector<std::string> names_;
    NameRegister taken_;  // every name given, with the place of its sprite
};

// Where an imported picture goes: the sprite it is meant for, or none.
struct SpriteTarget {
    std::string name;              // the name the sprite goes by in sheets; a new sprite's name
    SPRITE_ENTRY* entry = nullptr;  // null: a new sprite
};

// Finds the sprite meant by a name from outside, in constant time: the
// indexes are built once, for every sprite of the bank as it is now.
class SpriteTargets {
public:
    // For import (file names and sheet names) or for unsheet (sheet names).
    enum class From { files, sheets };
    SpriteTargets(const SpriteBank& bank, From from);

    // import: an image file.  Its base name without the extension is the
    // file name export gives a sprite (letters in either case): that sprite
    // ("MY HERO.png", "X.PNG.png", "DUP_3.png", "SPRITE_015.png").  Else the
    // name spelt as the editor spells imports (art/walk-1.png: WALK_1), the
    // sprite that goes by it, or a new sprite of that name.
    SpriteTarget for_file(const std::string& path) const;  // From::files
    // unsheet: a frame of a sheet, or a cell of a grid, named `name` (as
    // sprite names are held, in upper case).  The sprite that goes by it in
    // sheets, or a new sprite of that name.
    SpriteTarget for_sheet_name(const std::string& name) const;

private:
    SpriteTarget found(size_t number) const;

    SpriteNames sheets_;
    std::unique_ptr<SpriteNames> files_;  // From::files alone: a second index costs unsheet's many cells
};
