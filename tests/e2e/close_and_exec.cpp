// close_and_exec PROGRAM [ARGS...]: connects to the X display, leaves it, and
// in the same moment becomes PROGRAM.  When it was the server's only client,
// a server that resets once its last client leaves is resetting just as
// PROGRAM connects.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: close_and_exec PROGRAM [ARGS...]\n");
        return 2;
    }
    if (Display* d = XOpenDisplay(nullptr)) XCloseDisplay(d);
    execv(argv[1], argv + 1);
    return 127;
}
