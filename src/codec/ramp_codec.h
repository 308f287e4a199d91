// The datafile object that holds the palette's ramps (model/ramps.h): a
// "RAMP" object whose body is text, one line per ramp, every line ended by
// "\n":
//
//   pelkin ramps 1
//   ramp 16 17 18 19 20
//   ramp 40 38 36
//
// The first line names the layout and its version; each "ramp" line lists
// the ramp's palette indices (0 to 255, in decimal, no sign, no leading
// zeros, one space between them) from its first entry to its last.  Text, as
// the animations' object is (codec/animation_codec.h), so that `dat -x`
// gives a file anyone can read and mend and a game reads it with sscanf.
// docs/ramps.md describes it for the programs that read it.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/ramps.h"

constexpr uint32_t DAT_RAMPS = DAT_ID('R', 'A', 'M', 'P');
// The NAME of the object the editor adds to a file that had none.
constexpr char RAMPS_OBJECT_NAME[] = "PELKIN_RAMPS";
// The version this program writes and reads; a body of a later one is kept as
// it is, for the program that wrote it.
constexpr int RAMPS_LAYOUT_VERSION = 1;

// Why a RAMP object was not read as the ramps.
enum class RampFault {
    none,
    bad_syntax,       // a line that is no "ramp" line, an index badly written, a line cut short
    bad_entry,        // an index above 255
    too_short,        // a ramp of fewer than two entries
    entry_twice,      // one entry twice in a ramp
    ramp_twice,       // two ramps of the same entries
    too_many,         // more than MAX_RAMPS ramps
    later_version,    // written by a later version of the layout
    second_object,    // the file's ramps were already read from an earlier RAMP object
};

struct RampDecoding {
    RampFault fault = RampFault::none;
    int line = 0;  // where the fault is, from 1
};

// The body of the object.  Throws std::bad_alloc.
std::string encode_ramps(const RampSet& set);

// Reads a body into `out` (replaced only when the whole body is good).
// Throws std::bad_alloc.
RampDecoding decode_ramps(const std::vector<unsigned char>& body, RampSet& out);

// A RAMP object of a datafile that was kept as it is, and why.
struct RampObjectFault {
    uint32_t object = 0;  // its index among the file's top-level objects, from 0
    RampDecoding why;
};

// "entry above 255 on line 2", "a second RAMP object".
std::string ramp_fault_reason(const RampDecoding& why);

// The command line's line on standard error, after "pelkin: FILE: ":
// "object 7 (RAMP) kept as it is, not read as ramps: entry above 255 on line 2".
std::string ramp_fault_text(const RampObjectFault& fault);

// The status line's account of the RAMP objects a load kept unread, as long
// as `fits` allows: "RAMP unread: entry above 255 on line 2", then "RAMP
// unread: entry", at last "RAMP unread"; "2 RAMP unread: ..." when two were.
// Empty when there were none.
std::string ramp_faults_summary(const std::vector<RampObjectFault>& faults,
                                const std::function<bool(const std::string&)>& fits);
