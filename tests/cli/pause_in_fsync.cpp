// A test shim, loaded with LD_PRELOAD into the real pelkin so that a save can
// be interrupted at a known point: the Nth fsync(2) (PELKIN_TEST_PAUSE_AT_FSYNC,
// 1 by default), which a save calls once its temporary file is written whole
// and before it renames it, makes the file named by PELKIN_TEST_PAUSED and
// then waits for a signal for ever.  Every other fsync is the C library's.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

extern "C" int fsync(int fd) {
    static int calls = 0;
    const char* at = std::getenv("PELKIN_TEST_PAUSE_AT_FSYNC");
    if (++calls == (at ? std::atoi(at) : 1)) {
        if (const char* paused = std::getenv("PELKIN_TEST_PAUSED")) {
            const int f = open(paused, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (f >= 0) close(f);
        }
        for (;;) pause();
    }
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return real ? real(fd) : -1;
}
