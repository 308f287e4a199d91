// Fuzz target: the resource datafile check, and behind it what start-up does
// with a file the check passes: Allegro's load_datafile, the kind check of
// every index, and unloading.  The input is the whole file, packfile signature
// included, as it lies beside the program.
#include "app/resource_check.h"
#include "fuzz_support.h"
#include "shell/resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_allegro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = fuzz::input_file(data, size, "dat");
    if (!resource_file_sound(path)) return 0;
    DATAFILE* loaded = load_datafile(path);
    fuzz::require(loaded != nullptr, "Allegro could not load a resource file the check passed");
    fuzz::require(resources_complete(loaded, nullptr), "a resource file the check passed lacks an object");
    unload_datafile(loaded);
    return 0;
}
