// The notes are a list that the handler only walks: it touches no allocator
// and no lock, and calls nothing but unlink(2), sigaction(2) and raise(3),
// which a signal handler may.  A signal interrupts the one thread that changes the list, so
// the handler finds it as it is between two of that thread's steps; each step
// that links or unlinks an entry is a single store, and an entry is freed only
// once no link leads to it.
#include "codec/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

struct TemporaryFileNoteEntry {
    std::atomic<TemporaryFileNoteEntry*> next{nullptr};
    TemporaryFileNoteEntry* prev = nullptr;
    char* path = nullptr;
};

namespace {

std::atomic<TemporaryFileNoteEntry*> first_note{nullptr};

constexpr int REMOVING_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};

volatile std::sig_atomic_t handlers_installed = 0;

sigset_t removing_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : REMOVING_SIGNALS) sigaddset(&set, s);
    return set;
}

// The handler stays installed while it runs (no SA_RESETHAND): the kernel
// resets a one-shot handler before it blocks the signal for the handler, and
// a second signal in that moment (timeout sends SIGINT to the command and
// to its process group) would end the program with the default action
// before this handler ran.  Here the signals are blocked; the default action
// goes back and the signal, raised again, ends the program as soon as the
// handler returns.
extern "C" void remove_then_end(int signal_number) {
    const int saved_errno = errno;
    for (TemporaryFileNoteEntry* e = first_note.load(); e; e = e->next.load()) unlink(e->path);
    struct sigaction default_action;
    std::memset(&default_action, 0, sizeof default_action);
    default_action.sa_handler = SIG_DFL;
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
    errno = saved_errno;
}

}  // namespace

void TemporaryFileNote::take(const char* path) {
    drop();
    auto* e = new (std::nothrow) TemporaryFileNoteEntry;
    char* copy = e ? new (std::nothrow) char[std::strlen(path) + 1] : nullptr;
    if (!copy) {
        delete e;
        return;
    }
    e->path = std::strcpy(copy, path);
    // Whole before the handler can reach it.
    TemporaryFileNoteEntry* const first = first_note.load();
    e->next.store(first);
    if (first) first->prev = e;
    first_note.store(e);
    entry_ = e;
}

void TemporaryFileNote::drop() {
    TemporaryFileNoteEntry* const e = entry_;
    if (!e) return;
    entry_ = nullptr;
    TemporaryFileNoteEntry* const next = e->next.load();
    if (e->prev) e->prev->next.store(next);
    else first_note.store(next);
    if (next) next->prev = e->prev;
    delete[] e->path;
    delete e;
}

void remove_temporary_files_on_signals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = remove_then_end;
    action.sa_mask = removing_signals();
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
