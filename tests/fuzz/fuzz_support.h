// What the fuzz targets share: Allegro started headless once per process, the
// input as a file when a reader only takes a path, and a way to stop on a
// broken promise so that libFuzzer keeps the input that broke it.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// install_allegro(SYSTEM_NONE, ...), 8-bit colour, plain 8-bit strings.
// Called from each target's LLVMFuzzerInitialize.
void start_allegro();

// Rewrites this process's own scratch file with the bytes and returns its path
// (in /dev/shm when there is one, so that nothing touches a disk).  The file is
// removed when the process ends.
const char* input_file(const uint8_t* data, size_t size, const char* extension);

// A reader broke one of its promises: prints what and aborts, which libFuzzer
// reports as a crash and saves the input for.
[[noreturn]] void fail(const char* what);

inline void require(bool condition, const char* what) {
    if (!condition) fail(what);
}

// Reads every pixel, so that a bitmap whose lines point anywhere wrong shows
// under AddressSanitizer.  Returns a sum nobody uses but the optimiser.
unsigned touch_pixels(BITMAP* b);

}  // namespace fuzz
