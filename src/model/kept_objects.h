// What a named (v2.2) datafile holds besides the editor's own sprites and
// palette, kept in memory as it was read so that saving the file gives it back
// unchanged: samples, fonts, text, nested datafiles, true-colour bitmaps, other
// palettes, and every property record (ORIG, DATE, XPOS, ...) of the sprites.
//
// This is plain model state beside the sprite bank: the reader fills it, the
// loader hands it over whole, the writer writes it.  Nothing here knows of the
// screen.
//
// Where kept objects go in a saved file: each keeps its place in the file's
// order.  A game made with Allegro's grabber often finds objects by the numbers
// of a header, so an unchanged order keeps those numbers valid.  Each kept
// object follows the sprite it followed when the file was read; if the user
// deleted that sprite, it follows the nearest earlier sprite still in the bank,
// or comes before all sprites.  Sprites the user added go where the bank puts
// them.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/bank.h"

// One property record: "prop", its four-letter type, its text (any bytes).
struct PropertyRecord {
    uint32_t type;
    std::string text;
};
using PropertyList = std::vector<PropertyRecord>;

// An object of a datafile as it was read, or the place of the edited palette.
struct KeptObject {
    uint32_t type = 0;         // DAT_SAMPLE, DAT_FONT, DAT_BITMAP, ...
    PropertyList properties;  // every record in file order, NAME included
    std::vector<unsigned char> data;  // unpacked
    // The file_serial of the sprite that came last before this object in the
    // file; 0 when no sprite came before it.
    int after = 0;
    // The palette the editor shows and edits: its place and properties are
    // kept here, its colours are edit_palette's (data stays empty).
    bool edited_palette = false;
    // The object the bank's animations were read from (model/animations.h):
    // its place and properties are kept here, its body is made anew from the
    // animations at every save (data stays empty).
    bool animations = false;
    // The object the palette's ramps were read from (model/ramps.h), kept
    // the same way as the animations' object.
    bool ramps = false;

    // Read as something the editor edits, not kept as it came.
    bool edited() const { return edited_palette || animations || ramps; }
};

struct KeptObjectSet {
    // False: the bank did not come from a named datafile (or came from a
    // numbered one).  A save then writes the palette "PAL" first and the
    // sprites after it, as the editor always has.
    bool from_file = false;
    std::vector<KeptObject> objects;  // in file order, the edited palette's place included
    // The property records of the sprite whose file_serial is n, at n - 1.
    std::vector<PropertyList> sprite_properties;
    // The palette as the load left it.  A file that held no palette is saved
    // without one, unless the user changed the palette since (then "PAL" is
    // added after the last object, where it moves no other object's number).
    PALETTE palette_at_load;
    // What the file held after its last object (another tool's padding or
    // data), written back unchanged after the objects by every save, of
    // either layout: the numbered layout holds it as well as the named one,
    // so a change of layout loses nothing here.
    std::vector<unsigned char> after_objects;
};

// Kept objects of the bank that sprite_bank holds.
extern KeptObjectSet kept_objects;

// Objects that the editor does not edit (the places of the edited palette and
// of the animations not counted).
int kept_object_count(const KeptObjectSet& kept);

// The kinds of kept objects with their counts, most numerous first (ties in
// the order they first come in the file).  A kind is the object type as
// Allegro's dat tool lists it ("SAMP", "FONT", "BMP", "FILE", "DATA", ...).
// Every bitmap kept aside is a true-colour or an empty one: the 8-bit ones are
// in the bank.
std::vector<std::pair<std::string, int>> kept_object_kinds(const KeptObjectSet& kept);

// What the records of the bank's sprites and of the edited palette hold
// besides a name, which a layout that keeps names alone (v2.1) cannot hold:
// the sprites of the bank (entries with an image) that have such records,
// whether the palette has any (a NAME other than "PAL" counts: the v2.1
// layout has no name for the palette), and the record types with the number
// of sprites and palettes carrying each, most first.
struct PropertiesBeyondNames {
    int sprites = 0;
    bool palette = false;
    std::vector<std::pair<std::string, int>> kinds;
};
PropertiesBeyondNames properties_beyond_names(const SPRITE_BANK& bank, const KeptObjectSet& kept);

// The status line's account of what a load kept aside, e.g.
// "Kept 12: 9 SAMP 2 BMP 1 FONT", as long as `fits` allows: the rarest kinds
// are folded into "+n" (n more) until the text fits, and at last only the
// total is given ("Kept 12 objects").  Bytes after the last object are told
// after it, "Kept 12: 9 SAMP 2 BMP 1 FONT, 3072 trailing bytes", and are the
// last to go: the objects' account folds to "Kept 12 objects, ...", "Kept 12 +
// 3072 trailing bytes", and at last leaves "Kept 3072 trailing bytes" alone
// (a count of more than four digits then shortened, "Kept 97K trailing
// bytes").  Empty when nothing was kept.
std::string kept_summary(const KeptObjectSet& kept, const std::function<bool(const std::string&)>& fits);

// The four letters of a type, trailing spaces dropped ("BMP " gives "BMP").
std::string type_name(uint32_t type);
