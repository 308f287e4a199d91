#include "codec/datafile_bank.h"

#include <new>

bool take_datafile_bank(DatafileContents& contents, BankEntries& entries, KEPT_OBJECTS& kept) {
    try {
        kept = take_kept_objects(contents);
    } catch (const std::bad_alloc&) {
        return false;
    }
    int serial = 0;
    for (DatafileEntry& read : contents.entries) {
        ++serial;
        if (!entries.add(read.name.c_str(), read.bitmap, kept.from_file ? serial : 0)) return false;
    }
    return true;
}

const char* datafile_error_text(DatafileError error) {
    switch (error) {
    case DatafileError::none: return "read";
    case DatafileError::cannot_open: return "the file cannot be read as a packfile";
    case DatafileError::not_datafile: return "the file is no Allegro datafile, or a damaged one";
    case DatafileError::read_error: return "the file ends before its contents do";
    case DatafileError::no_memory: return "not enough memory";
    case DatafileError::palette_size: return "the file's palette object is of the wrong size";
    }
    return "";
}
