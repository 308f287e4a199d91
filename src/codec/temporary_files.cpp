// The notes are a fixed array, so that the handler touches no allocator and
// no lock: for each note in use, unlink(2), then the signal again with its
// default action, all of which a signal handler may do.
#include "codec/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace {

// A save has at most a few files open at once (a datafile, its header and a
// second name for each old one); this leaves room for more.
constexpr int NOTE_COUNT = 32;

struct Note {
    volatile std::sig_atomic_t in_use;
    char path[PATH_MAX];
};
Note notes[NOTE_COUNT];

constexpr int REMOVING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};

volatile std::sig_atomic_t handlers_installed = 0;

sigset_t removing_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : REMOVING_SIGNALS) sigaddset(&set, s);
    return set;
}

extern "C" void remove_then_end(int signal_number) {
    const int saved_errno = errno;
    for (Note& n : notes)
        if (n.in_use) unlink(n.path);
    // SA_RESETHAND has put the default action back: raised again, the
    // signal ends the program (at once, or as soon as this handler returns).
    raise(signal_number);
    errno = saved_errno;
}

}  // namespace

int note_temporary_file(const char* path) {
    if (!path || std::strlen(path) >= sizeof notes[0].path) return -1;
    for (int i = 0; i < NOTE_COUNT; ++i) {
        if (notes[i].in_use) continue;
        std::strcpy(notes[i].path, path);
        // The path is whole before the handler may read it.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        notes[i].in_use = 1;
        return i;
    }
    return -1;
}

void drop_temporary_file_note(int note) {
    if (note < 0 || note >= NOTE_COUNT) return;
    notes[note].in_use = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void remove_temporary_files_on_signals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = remove_then_end;
    action.sa_mask = removing_signals();
    action.sa_flags = SA_RESETHAND;
    for (int s : REMOVING_SIGNALS) {
        struct sigaction before;
        if (sigaction(s, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
    handlers_installed = 1;
}

TemporaryFileSignalsHeld::TemporaryFileSignalsHeld() : held_(handlers_installed != 0) {
    if (!held_) return;
    const sigset_t set = removing_signals();
    held_ = pthread_sigmask(SIG_BLOCK, &set, &before_) == 0;
}

TemporaryFileSignalsHeld::~TemporaryFileSignalsHeld() {
    if (held_) pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}
