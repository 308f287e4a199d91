// A scratch folder with a pipe named like a datafile, a link to it named like
// a palette, a plain file, a link to that and a folder named like a datafile,
// for the tests that no reader opens anything but a regular file or waits on
// opening one.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "reliability/reliability_support.h"

namespace pipe_testing {

// Seconds a reader may take on a pipe before the child counts as frozen.
constexpr unsigned FROZEN_AFTER = 5;
constexpr int FROZEN = 99;

// Runs `read` in a child that an alarm ends should it block; answers what
// `read` returned, or FROZEN.
inline int without_freezing(const std::function<int()>& read) {
    const reliability::ChildResult child = reliability::run_in_child({}, [&] {
        alarm(FROZEN_AFTER);
        return read();
    });
    return child.code < 0 ? FROZEN : child.code;
}

// A reader and what it answers: true when it ended as for a file it cannot
// read and changed nothing.
struct PipeReader {
    const char* name;
    std::function<int()> read;
};

// Each reader given the pipe ends at once answering true, and the pipe is
// still a pipe afterwards.
inline void expect_no_reader_waits(const std::vector<PipeReader>& readers, const std::string& pipe) {
    for (const PipeReader& r : readers) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(without_freezing([&] { return r.read() ? 1 : 0; }), 1);
    }
    struct stat st;
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The places, made in `dir`.
struct PipePlaces {
    datafile_test::ScratchDir& dir;
    std::string pipe;

    explicit PipePlaces(datafile_test::ScratchDir& scratch) : dir(scratch) {}
    void make() {
        pipe = dir.file("pipe.dat");
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
        datafile_test::write_file(dir.file("plain.dat"), {1, 2, 3});
        ASSERT_EQ(symlink("pipe.dat", dir.file("to_pipe.pal").c_str()), 0);
        ASSERT_EQ(symlink("plain.dat", dir.file("to_plain.dat").c_str()), 0);
        ASSERT_EQ(mkdir(dir.file("folder.dat").c_str(), 0755), 0);
    }
};

}  // namespace pipe_testing
