// Named animations of the bank: runs of sprites, each frame held for a time
// of its own, played forward, in reverse or back and forth, once or over and
// over.  Plain model state beside the sprite bank, as the kept objects are
// (model/kept_objects.h): a datafile load fills it, a save writes it
// (codec/animation_codec.h lays it out), and nothing here knows of the screen.
//
// A frame names its sprite by the name the sprite goes by outside the
// datafile (its own name, or DUP_2 for a second DUP, SPRITE_nnn for an
// unnamed one), never by its place, so that a reordering of the bank leaves
// every animation as it was.  Those names are compared without regard to the
// case of letters, as the command line finds sprites by them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class AnimationDirection { forward, reverse, ping_pong };

// A frame's time on screen.  A frame of no time never shows; 65535 ms, over a
// minute, is more than any game holds one frame, and fits the 16 bits that
// engines' and GIF's frame times have room for.
constexpr int MIN_FRAME_DURATION = 1;
constexpr int MAX_FRAME_DURATION = 65535;

// An animation's name is as long as the longest sprite name a datafile may
// give (codec/datafile_format.h); a frame's sprite name may be that name with
// "_" and a number of up to ten digits after it.
constexpr size_t MAX_ANIMATION_NAME_LENGTH = 255;
constexpr size_t MAX_FRAME_NAME_LENGTH = MAX_ANIMATION_NAME_LENGTH + 11;

struct AnimationFrame {
    std::string sprite;  // the name the sprite goes by outside the datafile
    int duration = 0;    // milliseconds, MIN_FRAME_DURATION to MAX_FRAME_DURATION
};

struct Animation {
    std::string name;  // not empty, any bytes but 0, letters in the case they were given
    std::vector<AnimationFrame> frames;
    AnimationDirection direction = AnimationDirection::forward;
    bool loop = true;
};

// The animations in the order they were made; no two share a name (names
// are told apart byte for byte, so "walk" and "WALK" are two).
struct AnimationSet {
    std::vector<Animation> list;
};

// The animations of the bank that sprite_bank holds.
extern AnimationSet animations;

// The word for a direction in the datafile's ANIM object, the command line
// and sheet descriptions, as Aseprite and the engines spell it: "forward",
// "reverse", "pingpong".
const char* animation_direction_word(AnimationDirection direction);
// The direction `word` names; false for any other word.
bool animation_direction_of(const std::string& word, AnimationDirection& direction);

// The animation of that name, or null.
Animation* find_animation(AnimationSet& set, const std::string& name);
const Animation* find_animation(const AnimationSet& set, const std::string& name);

// Whether two names a sprite goes by outside the datafile are one sprite's:
// the same letters in either case.
bool same_sprite_name(const std::string& a, const std::string& b);

// A sprite renamed: every frame of every animation that shows `from` shows
// `to` instead.  Answers how many frames changed.
int rename_sprite_in_animations(AnimationSet& set, const std::string& from, const std::string& to);

// A sprite gone from the bank: its frames leave every animation (an
// animation left with no frames stays, to be filled again).  Answers how many
// frames went.
int remove_sprite_from_animations(AnimationSet& set, const std::string& sprite);
