// Writing the sprite bank and the palette as an Allegro datafile, in the named
// (v2.2) or the numbered (v2.1, with its C header) layout, packed or plain.
//
// Object 0 is the palette; objects 1, 2, ... are the bank entries that have an
// image, in bank order.  Empty entries are not written and take no number.
//
// A bank read from a named datafile comes with its kept objects
// (model/kept_objects.h): the v2.2 layout then writes the file's objects
// again in their order, each sprite with all its property records, and the
// palette where the file had it.  The bank's animations (model/animations.h)
// are written as one ANIM object (codec/animation_codec.h) where the file had
// it (even with no animations left in it), or else, when there are
// animations, after every other object, so that no other object's number
// moves; the palette's ramps (model/ramps.h) as one RAMP object
// (codec/ramp_codec.h) the same way, after the animations when both are added.  The v2.1 layout cannot hold kept
// objects or animations and writes the palette and the sprites alone.  The bytes the file held after its last
// object follow the objects in either layout, unchanged.
#pragma once

#include <allegro.h>

#include <functional>

#include "codec/datafile_format.h"
#include "model/animations.h"
#include "model/bank.h"
#include "model/kept_objects.h"
#include "model/ramps.h"

struct DatafileOptions {
    DatafileLayout layout = DatafileLayout::v22;
    bool packed = false;  // "slh!" and LZSS compression, else "slh." and plain bytes
};

// Called before each bank entry is written, empty entries included, with the
// entry's name ("" when it has none), so that the caller can show progress.
using SaveProgress = std::function<void(const char* name)>;

enum class DatafileWriteResult {
    ok,
    datafile_failed,  // nothing written: the old datafile (and header) are untouched
    header_failed,    // the header could not be written: the old datafile and header are untouched
};

// The body after the packfile signature.  Checks every image first and writes
// nothing when one cannot be stored (not 8-bit, wider or taller than 65535, or
// a v2.1 bank of more than 65534 images).  False on that or a write error.
// kept: the objects of the file the bank was read from, or null.
// animations: the bank's animations, or null; a v2.2 body is not written when
// they would not read back the same (a name or a duration out of range).
// ramps: the palette's ramps, or null, checked the same way.
bool encode_datafile_body(PACKFILE* f, const SPRITE_BANK& bank, const RGB* palette,
                         DatafileLayout layout, const SaveProgress& progress,
                         const KeptObjectSet* kept = nullptr, const AnimationSet* animations = nullptr,
                         const RampSet* ramps = nullptr);

// The whole file (and for v2.1 the header beside it), written through
// temporary files so that a failed save never damages what was there; the
// datafile and its header are replaced together or not at all.
DatafileWriteResult encode_datafile_file(const char* path, const SPRITE_BANK& bank,
                                        const RGB* palette, const DatafileOptions& options,
                                        const SaveProgress& progress, const KeptObjectSet* kept = nullptr,
                                        const AnimationSet* animations = nullptr,
                                        const RampSet* ramps = nullptr);
