// Animations leaving the editor as animated GIFs, from the Disk Op panel:
// a stored animation of the bank, or the pictures of a run the caller
// gathered.  Written through the safe writer, so a failure leaves any
// earlier file as it was; every failure is told in a box with its reason.
#pragma once

#include <string>
#include <vector>

#include "model/animations.h"

struct BITMAP;

// The stored animation a GIF named `base` (the file name without ".gif") is
// of (animation_for_file: the one of that name, else the only one there is)
// written to `path`, its frames found by their sprites' names.  Nothing is
// written, and the box tells why, when no animation is chosen, when it has no
// frames or when a frame's sprite is not in the bank.
bool export_stored_animation_gif(const char* path, const std::string& base);

// `pictures` (8-bit, any sizes) played as `shape` says, each for its frame's
// duration, written to `path`.
bool export_pictures_gif(const char* path, const Animation& shape, const std::vector<BITMAP*>& pictures);

// The GIF's colour 0 is transparent, as in the PNGs the panel writes: it is
// the colour a game's masked drawing leaves out.
constexpr bool DISKOP_GIF_TRANSPARENT = true;
