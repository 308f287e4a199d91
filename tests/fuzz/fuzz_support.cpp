#include "fuzz_support.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

namespace {

std::string& scratch_path() {
    static std::string path;
    return path;
}

void remove_scratch() {
    if (!scratch_path().empty()) std::remove(scratch_path().c_str());
}

std::string scratch_dir() {
    if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

void start_allegro() {
    static bool started = false;
    if (started) return;
    started = true;
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) fail("Allegro did not start");
    set_color_depth(8);
}

const char* input_file(const uint8_t* data, size_t size, const char* extension) {
    std::string& path = scratch_path();
    if (path.empty() || path.substr(path.rfind('.') + 1) != extension) {
        remove_scratch();
        path = scratch_dir() + "/pelkin_fuzz_" + std::to_string(getpid()) + "." + extension;
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(remove_scratch);
        }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write the scratch file");
    if (size && std::fwrite(data, 1, size, f) != size) fail("cannot write the scratch file");
    if (std::fclose(f) != 0) fail("cannot write the scratch file");
    return path.c_str();
}

void fail(const char* what) {
    std::fprintf(stderr, "\n*** broken promise: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

unsigned touch_pixels(BITMAP* b) {
    unsigned sum = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) sum += b->line[y][x];
    return sum;
}

}  // namespace fuzz
