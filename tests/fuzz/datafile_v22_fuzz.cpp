// Fuzz target: the named (v2.2) datafile body, everything after "ALL.", read
// from memory as the reader reads a file: properties, chunks (plain and
// LZSS-packed), images and palettes.
#include "datafile_round_trip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::fuzz_datafile_body(data, size, DatafileLayout::v22);
}
