// Fuzz target: a whole datafile after its packfile signature ("ALL." or
// "all." first), read as the editor reads a file.  What is read whole is
// written in both layouts and read back: the named layout must give back every
// sprite, property, kept object and palette entry, the numbered one the sprites
// and colours; a second writing must give the same bytes as the first.
#include "datafile_round_trip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryPackfile stream(data, size);
    if (!stream.get()) return 0;
    DatafileContents first;
    fuzz::starting_palette(first.palette);
    if (decode_datafile_stream(stream.get(), first) != DatafileError::none) return 0;
    fuzz::check_entries(first, DatafileError::none);
    fuzz::read_back(first, DatafileLayout::v22);
    fuzz::read_back(first, DatafileLayout::v21);
    return 0;
}
