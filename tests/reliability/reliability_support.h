// What the reliability tests share: running a command in a child process that
// may not write (as the unprivileged user "nobody") or whose files may not
// grow (as on a full disk), and telling its message back to the parent.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
};

constexpr int SETUP_FAILED = 255;

// Runs body in a forked child under the limits; its answer (0 to 254) comes
// back as the exit status.  The child ends with _exit, so nothing of the
// parent's shutdown (Allegro's, the test framework's) runs twice.
inline ChildResult run_in_child(const ChildLimits& limits, const std::function<int()>& body) {
    ChildResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        close(out[1]);
        if (limits.file_size_limit >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t n = static_cast<rlim_t>(limits.file_size_limit);
            struct rlimit rl = {n, n};
            if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(SETUP_FAILED);
        }
        if (limits.as_nobody && geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(SETUP_FAILED);
        const int code = body();
        std::fflush(stdout);
        _exit(code);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        return result;
    }
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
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
