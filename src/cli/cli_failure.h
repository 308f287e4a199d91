// A command that cannot go on.  The user sees exactly one line on standard
// error, "pelkin: FILE: REASON", and the command ends with exit status 1
// before anything was written.
#pragma once

#include <stdexcept>
#include <string>

class CliFailure : public std::runtime_error {
public:
    CliFailure(std::string file, std::string reason)
        : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, reason_;
};

[[noreturn]] inline void fail(const std::string& file, const std::string& reason) { throw CliFailure(file, reason); }
