// Reading an Allegro datafile of either layout into a list of named images and
// a palette.  The layout is told by the magic after the packfile signature.
//
// A named (v2.2) datafile is read whole: 8-bit bitmaps become sprites (with
// all their property records), the first palette becomes the edited palette,
// the first good "ANIM" object becomes the bank's animations
// (codec/animation_codec.h), and every other object is kept as it was read
// (model/kept_objects.h), nested datafiles checked to their last object.  An
// ANIM object that cannot be read as animations is kept too, and why noted.
//
// The reader never trusts a size of the file: counts, property lengths and
// chunk sizes only bound how far it reads, buffers grow only as data arrives,
// and every image's size is checked before anything is allocated for it.  A
// file that ends early or contradicts itself ends the read with an error; what
// was read before that is left in the contents, but the editor only ever takes
// a file read to its end.
//
// Two things other tools' files may hold are never taken as they come, for a
// save would change them: a palette object of another size than its layout's
// (1024 bytes named, 768 numbered) is refused as damaged, and the bytes after
// the last object (padding, another tool's data, behind a count that stops
// short) are read as they are, so that the file is written back with them.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/animation_codec.h"
#include "codec/ramp_codec.h"
#include "codec/datafile_format.h"
#include "core/alloc.h"
#include "model/kept_objects.h"

enum class DatafileError {
    none,
    cannot_open,   // missing, unreadable or no packfile signature: "Error reading file"
    not_datafile,  // wrong magic, unknown v2.1 object, impossible sizes: "Not a valid datafile"
    read_error,    // the file ended before its contents did: "Error reading file"
    no_memory,     // "Not enough memory to complete operation"
    palette_size,  // a palette object of another size than its layout's: "Not a valid datafile"
};

// Nested datafiles deeper than this are refused (no tool makes them; the
// limit keeps the check of a hostile file from running out of stack).
constexpr int MAX_NESTING = 32;
// Images above this many pixels are refused as too big to hold (the editor's
// own sprites have at most 128 x 128).
constexpr long long MAX_IMAGE_PIXELS = 64LL * 1024 * 1024;

struct DatafileEntry {
    std::string name;  // upper case; empty for a v2.2 image without a NAME
    // Null when memory ran out creating it, or for a v2.1 image of no pixels
    // (which becomes an empty entry of the bank).
    BitmapPtr bitmap;
    PropertyList properties;  // v2.2: every record as read, NAME included
};

struct DatafileContents {
    DatafileLayout layout = DatafileLayout::none;  // none: the file was refused outright
    std::vector<DatafileEntry> entries;            // in file order
    // In: the palette before the load.  Out: what the file's palette
    // overwrote (a v2.1 palette keeps the filler bytes, a short v2.2 one the
    // entries it does not reach).  Of several v2.2 palettes the first is the
    // one the editor shows and edits, its components above 63 held at 63;
    // the others are kept objects.
    PALETTE palette;
    int palette_index = -1;  // v2.1: object index of the (last) palette, else -1
    // v2.2: every object that is not a sprite, in file order, with the place
    // of the edited palette among them.  `after` counts the sprites read
    // before the object (the file_serial they get in the bank).
    std::vector<KeptObject> kept;
    // v2.2: the animations of the file's first good ANIM object (its place
    // among `kept`), and every ANIM object kept as it is instead, with why.
    AnimationSet animations;
    std::vector<AnimationObjectFault> animation_faults;
    // v2.2: the ramps of the file's first good RAMP object, and every RAMP
    // object kept as it is instead, with why.
    RampSet ramps;
    std::vector<RampObjectFault> ramp_faults;
    // The bytes after the last object the file announces, as they are (of a
    // packed file, as they decode).
    std::vector<unsigned char> after_objects;
    // palette_size: the size of the palette object that was refused.
    uint64_t refused_palette_bytes = 0;
    // How the file was stored: packed as a whole ("slh!", told by
    // decode_datafile_file), and how many of its objects, nested ones too,
    // were stored LZSS-compressed each in its chunk (as `dat -c1` writes them).
    bool packed_whole = false;
    int packed_objects = 0;
};

// The palette object's size in the layout: 1024 bytes named, 768 numbered.
long palette_object_size(DatafileLayout layout);
// Why a palette_size refusal was made, in the words the command line prints
// after the file's name: "damaged datafile: palette object of 1016 bytes,
// 1024 expected".
std::string palette_size_reason(const DatafileContents& contents);

// Whether a file read whole was stored packed: as a whole, or any of its
// objects.  One object packed is enough: a plain save of such a file would
// come out larger than the file was, where a packed one is about as compact,
// and every reader of datafiles reads either.
bool stored_packed(const DatafileContents& contents);

// The kept objects of a datafile read whole, moved out of `contents`, as the
// bank needs them that takes contents' entries with the file_serial i + 1 for
// entry i (a numbered datafile keeps no objects: from_file stays false,
// serials are 0).  The palette as read is the palette at load; the bytes after
// the last object go along in either layout.  May throw std::bad_alloc.
KeptObjectSet take_kept_objects(DatafileContents& contents);

// Reads the 32-bit magic: v21, v22, or none for anything else.
DatafileLayout decode_datafile_magic(PACKFILE* f);
// Reads the body after the magic into out (entries are appended).
DatafileError decode_datafile_body(PACKFILE* f, DatafileLayout layout, DatafileContents& out);
// Magic and body of an open stream (after the packfile signature).
DatafileError decode_datafile_stream(PACKFILE* f, DatafileContents& out);

// The file: opened with pack_fopen "rp", read, and for a v2.1 datafile read to
// its end, the sprites renamed from the header beside it (when there is one).
DatafileError decode_datafile_file(const char* path, DatafileContents& out);
