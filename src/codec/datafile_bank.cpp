#include "codec/datafile_bank.h"

#include <new>

bool take_datafile_bank(DatafileContents& contents, SpriteBank& entries, KeptObjectSet& kept) {
    try {
        kept = take_kept_objects(contents);
    } catch (const std::bad_alloc&) {
        return false;
    }
    int serial = 0;
    for (DatafileEntry& read : contents.entries) {
        ++serial;
        const char* name = read.bitmap ? read.name.c_str() : nullptr;
        if (!entries.add(name, read.bitmap, kept.from_file ? serial : 0)) return false;
    }
    return true;
}
