// Datafiles laid out as games made with Allegro's grabber lay them out, built
// by Allegro's own dat tool: many sprites of several sizes, sound samples, a
// font, a palette, level maps and nested FILE objects three deep (levels.dat
// holding a datafile per world, each holding its tiles, sounds, map and a
// boss.dat), every object with the properties dat gives it.  The same objects three ways: plain, packed one
// object at a time (dat -c1) and packed as a whole (dat -c2).
#pragma once

#include <string>

namespace bench {

struct GameFiles {
    std::string plain, per_object, whole;  // dat -c0, -c1, -c2
};

// Builds the three files in `dir` (which must exist); false with a line on
// stderr when dat is missing or fails.
bool make_game_files(const std::string& dir, GameFiles& out);

}  // namespace bench
