// Ramps of the palette: ordered lists of palette entries that a colour is
// shaded along, from the first entry to the last (a dark-to-light run, say).
// Spread makes one of the entries it spreads over; the user makes others.
// Plain model state beside the edited palette, kept with it in the datafile
// (codec/ramp_codec.h); nothing here knows of the screen.
//
// Everything here works by index, never by colour: two entries of the same
// RGB are two places of a ramp (or of none), so duplicate colours never
// confuse a shade.
#pragma once

#include <cstddef>
#include <vector>

// A ramp has at least two entries (one entry shades nowhere), each at most
// once (a pixel's place on the ramp must be one place).
constexpr size_t MIN_RAMP_ENTRIES = 2;
// More ramps than entries could never all be told apart by a shade.
constexpr size_t MAX_RAMPS = 256;

struct Ramp {
    std::vector<unsigned char> entries;  // palette indices, first to last
    bool operator==(const Ramp& other) const { return entries == other.entries; }
};

// In the order they were made: an entry that lies in two ramps follows the
// first.
struct RampSet {
    std::vector<Ramp> list;
};

// The ramps of the edited palette.
extern RampSet ramps;

// The ramp from entry `from` to entry `to`, both ends included, in that
// order (descending when `from` is the higher index).
Ramp ramp_between(int from, int to);

// Whether `ramp` may stand in a set: two to 256 entries, none twice.
bool valid_ramp(const Ramp& ramp);

// A Spread over entries a and b makes the ramp from the lower index to the
// higher.  A Spread over the same range again finds that ramp already there
// and leaves the set as it is (the ramp keeps its place, so which ramp an
// entry follows does not change); a range of one entry makes none, nor
// does a full set.  Answers whether the set changed.
bool add_spread_ramp(RampSet& set, int a, int b);

// Adds `ramp` at the end unless the set holds it already or is full, or it
// is no valid ramp.  Answers whether the set changed.
bool add_ramp(RampSet& set, const Ramp& ramp);

// The entry one place along the first ramp that holds `index`: toward the
// ramp's first entry when `toward_first`, else toward its last.  An entry at
// the end it moves toward, or in no ramp, answers itself.
int shaded_entry(const RampSet& set, int index, bool toward_first);
