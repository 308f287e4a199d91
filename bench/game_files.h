// Datafiles laid out as games made with Allegro's grabber lay them out, built
// by Allegro's own dat tool: many sprites of several sizes, sound samples, a
// font, a palette, level maps and nested FILE objects three deep (levels.dat
// holding a datafile per world, each holding its tiles, sounds, map and a
// boss.dat), every object with the properties dat gives it.  The same objects three ways: plain, packed one
// object at a time (dat -c1) and packed as a whole (dat -c2).
#pragma once

#include <allegro.h>

#include <string>

namespace bench {

// The n-th sprite of the game, as drawn by hand: a shaded body on the
// transparent background, an outline, a few details and some dithering, in
// the n-th of the sizes a game's sprites come in (16 x 16 to 128 x 128).
// Null without memory; the caller destroys it.
BITMAP* draw_game_sprite(int n);

struct GameFiles {
    std::string plain, per_object, whole;  // dat -c0, -c1, -c2
};

// Builds the three files in `dir` (which must exist); false with a line on
// stderr when dat is missing or fails.
bool make_game_files(const std::string& dir, GameFiles& out);

}  // namespace bench
