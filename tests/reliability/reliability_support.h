// What the reliability tests share: running a command in a child process that
// may not write (as the unprivileged user "nobody") or whose files may not
// grow (as on a full disk), and telling its message and what it printed back
// to the parent.
#pragma once

#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

namespace reliability {

// The user tests drop to when they run as root, whom no permission stops.
constexpr uid_t NOBODY = 65534;

struct ChildLimits {
    bool as_nobody = false;
    // RLIMIT_FSIZE in bytes (a write past it fails, SIGXFSZ being ignored);
    // negative for none.
    long file_size_limit = -1;
};

struct ChildResult {
    int code = -1;       // what the body returned; -1 when the child did not end normally
    bool set_up = true;  // false when the child could not take on the limits
    std::string output;  // what it wrote on standard output
    std::string errors;  // what it wrote on standard error
};

constexpr int SETUP_FAILED = 255;

// Everything two pipes bring until both are closed, read as it comes, so
// that neither fills up while the other is waited on.
inline void read_both(int a, std::string& into_a, int b, std::string& into_b) {
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    std::string* into[2] = {&into_a, &into_b};
    char buffer[512];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) into[i]->append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR) fds[i].fd = -1;  // poll passes over a negative one
        }
    }
}

// Runs body in a forked child under the limits; its answer (0 to 254) comes
// back as the exit status.  The child ends with _exit, so nothing of the
// parent's shutdown (Allegro's, the test framework's) runs twice.
inline ChildResult run_in_child(const ChildLimits& limits, const std::function<int()>& body) {
    ChildResult result;
    int out[2], err[2];
    if (pipe(out) != 0) return result;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        close(err[0]);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[1]);
        close(err[1]);
        if (limits.file_size_limit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t n = static_cast<rlim_t>(limits.file_size_limit);
            struct rlimit rl = {n, n};
            if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(SETUP_FAILED);
        }
        // Root's supplementary groups (group 0 among them, when sudo started
        // the tests) would stay with the child and let it give a file to
        // root's group: nobody belongs to no group.
        if (limits.as_nobody && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(SETUP_FAILED);
        const int code = body();
        std::fflush(stdout);
        _exit(code);
    }
    close(out[1]);
    close(err[1]);
    if (child >= 0) read_both(out[0], result.output, err[0], result.errors);
    close(out[0]);
    close(err[0]);
    if (child < 0) return result;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return result;
    result.code = WEXITSTATUS(status);
    if (result.code == SETUP_FAILED) {
        result.set_up = false;
        result.code = -1;
    }
    return result;
}

}  // namespace reliability
