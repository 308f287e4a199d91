// Reading an Allegro datafile of either layout into a list of named images and
// a palette.  The layout is told by the magic after the packfile signature.
//
// The reader never trusts a size of the file: counts, property lengths and
// chunk sizes only bound how far it reads, and every image's size is checked
// before anything is allocated for it.  A file that ends early or contradicts
// itself ends the load with an error; what was read before that is kept.
#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "core/alloc.h"
#include "files/datafile_format.h"

enum class DatafileError {
    none,
    cannot_open,   // missing, unreadable or no packfile signature: "Error reading file"
    not_datafile,  // wrong magic, unknown v2.1 object, impossible sizes: "Not a valid datafile"
    read_error,    // the file ended before its contents did: "Error reading file"
    no_memory,     // "Not enough memory to complete operation"
};

// Longest NAME property kept; the rest of a longer name is skipped.  Names the
// editor writes have at most 16 characters; other tools' names fit this easily.
constexpr size_t MAX_READ_NAME_LENGTH = 255;
// Images above this many pixels are refused as too big to hold (the editor's
// own sprites have at most 128 x 128).
constexpr long long MAX_IMAGE_PIXELS = 64LL * 1024 * 1024;

struct DatafileEntry {
    std::string name;  // upper case; empty for a v2.2 image without a NAME
    BitmapPtr bitmap;  // null only when memory ran out creating it
};

struct DatafileContents {
    DatafileLayout layout = DatafileLayout::none;  // none: the file was refused outright
    std::vector<DatafileEntry> entries;            // in file order
    // In: the palette before the load.  Out: what the file's palette objects
    // overwrote (a v2.1 palette keeps the filler bytes, a short v2.2 one the
    // entries it does not reach).
    PALETTE palette;
    int palette_index = -1;  // v2.1: object index of the (last) palette, else -1
};

// Reads the 32-bit magic: v21, v22, or none for anything else.
DatafileLayout read_datafile_magic(PACKFILE* f);
// Reads the body after the magic into out (entries are appended).
DatafileError read_datafile_body(PACKFILE* f, DatafileLayout layout, DatafileContents& out);
// Magic and body of an open stream (after the packfile signature).
DatafileError read_datafile_stream(PACKFILE* f, DatafileContents& out);

// The file: opened with pack_fopen "rp", read, and for a v2.1 datafile read to
// its end, the sprites renamed from the header beside it (when there is one).
DatafileError read_datafile_file(const char* path, DatafileContents& out);
