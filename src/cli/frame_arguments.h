// The frames of `pelkin anim FILE.dat NAME SPRITE[:MS] ...`: a sprite's name
// with its time on screen after the last ":".  Sprite names may hold ":"
// themselves ("HERO:WALK"), so a ":" counts as the separator only when digits
// alone follow it; "A:B" and "A:" are sprites of those names.
#pragma once

#include <string>

#include "model/animations.h"

// The time a frame given without one is held: a tenth of a second, the
// Anim panel's starting speed of 10 frames a second.
constexpr int DEFAULT_FRAME_DURATION = 100;

// Splits `argument` into out.sprite and out.duration (DEFAULT_FRAME_DURATION
// when no time is given).  False with `error` set to the usage error's line
// for a time out of MIN_FRAME_DURATION to MAX_FRAME_DURATION ms ("frame A:0:
// a frame lasts 1 to 65535 ms, not 0"), an empty sprite name, or one too long
// for an animation to hold.
bool frame_value(const std::string& argument, AnimationFrame& out, std::string& error);
