// The names the bank's sprites go by outside the datafile, as animations'
// frames name them, and the animations kept up to date when those names move.
//
// The rule for those names (DUP_2 for a second DUP) is model/outside_names.h,
// the one the command line's sheets and files follow.
//
// A change of the bank can move names that no one typed: deleting the first
// DUP makes DUP_2 the DUP, a duplicate of it pushes the old DUP_2 to DUP_3.
// So a change takes the names of every sprite before it and follows them all
// after it, rather than only the name of the entry it touched.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/animations.h"

class SpriteBank;
struct SPRITE_ENTRY;

// The name `entry` goes by outside the datafile, "" for an unnamed sprite or
// an empty entry (neither can join an animation).
std::string outside_name(const SpriteBank& bank, const SPRITE_ENTRY* entry);
// The entry of `bank` that goes by `name`, or null.
SPRITE_ENTRY* entry_by_outside_name(const SpriteBank& bank, const std::string& name);

// Every named sprite of the bank with the name it goes by, taken before a change.
class SpriteNamesBefore {
public:
    explicit SpriteNamesBefore(const SpriteBank& bank);

    // After the change: the frames of sprites that left the bank leave the
    // animations, the frames of sprites whose name moved take the new one.
    struct Followed {
        int renamed = 0;
        int removed = 0;
        bool changed() const { return renamed > 0 || removed > 0; }
    };
    Followed follow(AnimationSet& set, const SpriteBank& bank) const;

private:
    std::vector<std::pair<const SPRITE_ENTRY*, std::string>> names_;
};
