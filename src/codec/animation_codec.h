// The datafile object that holds the bank's animations (model/animations.h):
// an "ANIM" object whose body is text, one line per fact, every line ended
// by "\n":
//
//   pelkin animations 1
//   animation WALK
//   direction pingpong
//   loop yes
//   frame 120 HERO_1
//   frame 240 HERO 2
//   end
//
// The first line names the layout and its version; then each animation is
// an "animation NAME" line, its "direction" (forward, reverse or pingpong),
// "loop" (yes or no), a "frame MS SPRITE" line per frame (MS its duration
// in milliseconds) and "end".  A name is the rest of its line: spaces, ":"
// and letters of either case are written as they are; "\" is written "\\"
// and a control byte (below 32, or 127) "\xHH", so that a line never breaks
// inside a name.  docs/animations.md describes it for the programs that
// read it.
//
// Text rather than numbers because people meet this object outside Pelkin:
// `dat -x` gives it as a file anyone can read and mend with a text editor and
// `dat -a FILE -t ANIM` puts back, and in a hex dump it reads as it is.  A
// game reads it with a few lines of sscanf.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/animations.h"

constexpr uint32_t DAT_ANIMATIONS = DAT_ID('A', 'N', 'I', 'M');
// The NAME of the object the editor adds to a file that had none: the name
// `dat` and the grabber show, and find_datafile_object finds it by.
constexpr char ANIMATIONS_OBJECT_NAME[] = "PELKIN_ANIMATIONS";
// The version this program writes and reads; a body of a later one is kept as
// it is, for the program that wrote it.
constexpr int ANIMATIONS_LAYOUT_VERSION = 1;

// Why an ANIM object was not read as the animations.
enum class AnimationFault {
    none,
    bad_syntax,         // a line that is none of the layout's, or out of order; a bad escape
    unknown_direction,  // a direction other than forward, reverse, pingpong
    bad_duration,       // a duration outside 1 to 65535 ms
    name_too_long,      // above MAX_ANIMATION_NAME_LENGTH, a frame's above MAX_FRAME_NAME_LENGTH
    name_used_twice,    // two animations of one name
    later_version,      // written by a later version of the layout
    second_object,      // the file's animations were already read from an earlier ANIM object
};

struct AnimationDecoding {
    AnimationFault fault = AnimationFault::none;
    int line = 0;  // where the fault is, from 1
};

// The body of the object.  Throws std::bad_alloc.
std::string encode_animations(const AnimationSet& set);

// Reads a body into `out` (replaced only when the whole body is good).
// Throws std::bad_alloc.
AnimationDecoding decode_animations(const std::vector<unsigned char>& body, AnimationSet& out);

// An ANIM object of a datafile that was kept as it is, and why.
struct AnimationObjectFault {
    uint32_t object = 0;  // its index among the file's top-level objects, from 0
    AnimationDecoding why;
};

// "unknown direction on line 3", "a second ANIM object".
std::string animation_fault_reason(const AnimationDecoding& why);

// The command line's line on standard error, after "pelkin: FILE: ":
// "object 7 (ANIM) kept as it is, not read as animations: unknown direction
// on line 3".
std::string animation_fault_text(const AnimationObjectFault& fault);

// The status line's account of the ANIM objects a load kept unread, as long
// as `fits` allows: "ANIM unread: unknown direction on line 3", then "ANIM
// unread: direction", at last "ANIM unread"; "2 ANIM unread: ..." when two
// were, telling the first.  Empty when there were none.
std::string animation_faults_summary(const std::vector<AnimationObjectFault>& faults,
                                     const std::function<bool(const std::string&)>& fits);
