// Names given out all different, as the sprites of a datafile go by them
// outside it (DUP_2 for a second DUP, SPRITE_nnn for an unnamed one): the
// command line's files and sheets, and the editor's animations, which name
// their frames' sprites so.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/sprite_bank.h"

// Letters in lower case: two names that differ only so are one name as
// files on some file systems.
std::string folded_name(const std::string& name);

// Names given out all different, letters compared without regard to case
// (so that they stay different as files on any file system), each with the
// place of the sprite it was given to.
class NameRegister {
public:
    static constexpr size_t NO_OWNER = static_cast<size_t>(-1);

    void reserve(size_t names) { taken_.reserve(names); }
    // Takes the name for `owner`; false when it was taken already.
    bool take(const std::string& name, size_t owner = NO_OWNER);
    // The first of base_2, base_3, ... not taken yet, which it takes.  The
    // search for a base goes on where the last one stopped, so that many
    // sprites of one name cost no more each than a few.
    std::string take_suffixed(const std::string& base, size_t owner = NO_OWNER);
    // Whom the name was given to: NO_OWNER when to none, or not taken.
    size_t owner(const std::string& name) const;

private:
    std::unordered_map<std::string, size_t> taken_;  // folded name: owner
    std::unordered_map<std::string, int> next_;      // folded base: the next suffix to try
};

// Names that are all different: names[i] where it is the first of that name;
// for an empty one unnamed(i), when no name of the list is that; every other
// gets _2, _3, ... chosen so as to meet no name of the list nor any taken in
// `taken` before (which takes them all, the i-th for owner i).  A name a sprite really has thus
// keeps it, and the names made up never stand for another sprite's.  Where
// altered(i) tells that names[i] was made from a sprite's name (a file's safe
// stem, "A_B" for "A/B"), it gives way to a sprite whose own name that is.
std::vector<std::string> unique_names(const std::vector<std::string>& names,
                                      const std::function<std::string(size_t)>& unnamed, NameRegister& taken,
                                      const std::function<bool(size_t)>& altered = nullptr);

// The names the sprites of `sprites` (in bank order) go by outside the
// datafile: each its own where it is the first of that name, SPRITE_nnn for
// an unnamed one (nnn its place among them), else its name with _2, _3, ...
// that no sprite goes by; `taken` takes each for its place.
std::vector<std::string> outside_sprite_names(const std::vector<SPRITE_ENTRY*>& sprites, NameRegister& taken);
