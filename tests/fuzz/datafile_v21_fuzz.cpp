// Fuzz target: the numbered (v2.1) datafile body, everything after "all.":
// the 16-bit object count and the numbered images and palettes.
#include "datafile_round_trip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::fuzz_datafile_body(data, size, DatafileLayout::v21);
}
