// Why a datafile or a PCX was refused, in the words the command line and the
// editor's boxes share: what stands in the way of reading the file first, then
// what its reader found.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "codec/datafile_test_support.h"
#include "codec/pcx_check.h"
#include "codec/refusal_reasons.h"
#include "core/alloc.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;
using datafile_test::write_file;

// Every refusal has its own words.
TEST(DatafileErrorText, EveryRefusalSaysWhy) {
    const DatafileError refusals[] = {DatafileError::cannot_open, DatafileError::not_datafile,
                                      DatafileError::read_error, DatafileError::no_memory,
                                      DatafileError::palette_size};
    std::set<std::string> said;
    for (DatafileError e : refusals) said.insert(datafile_error_text(e));
    EXPECT_EQ(said.size(), 5u);
    EXPECT_EQ(said.count(""), 0u);
}

// The reader's own verdict on real files, then the reason given for it.
TEST(DatafileRefusal, TheObstacleOfAFileNotOpenedElseWhatTheReaderFound) {
    ScratchDir dir;
    const std::string missing = dir.file("missing.dat"), folder = dir.file("folder.dat"),
                      garbage = dir.file("garbage.dat"), cut = dir.file("cut.dat");
    mkdir(folder.c_str(), 0755);
    write_file(garbage, Bytes{'h', 'e', 'l', 'l', 'o'});
    // A plain packfile that announces a datafile of one object and ends.
    write_file(cut, Bytes{'s', 'l', 'h', '.', 'A', 'L', 'L', '.', 0, 0, 0, 1});
    const struct {
        std::string path;
        DatafileError error;
        std::string reason;
    } cases[] = {
        {missing, DatafileError::cannot_open, "no such file"},
        {folder, DatafileError::cannot_open, "is a folder"},
        {garbage, DatafileError::cannot_open, "not a valid datafile: it does not start as a packfile"},
        {cut, DatafileError::read_error, "damaged datafile: it ends before its contents do"},
    };
    for (const auto& c : cases) {
        DatafileContents contents;
        ASSERT_EQ(decode_datafile_file(c.path.c_str(), contents), c.error) << c.path;
        EXPECT_EQ(datafile_refusal(c.path, c.error), c.reason) << c.path;
    }
    // Only a file that could not be opened is looked at again.
    EXPECT_EQ(datafile_refusal(missing, DatafileError::not_datafile), "not a valid datafile");
    EXPECT_EQ(datafile_refusal(missing, DatafileError::no_memory), "not enough memory to read it");
}

TEST(PcxFileRefusal, WhatStandsInTheWayThenMemoryThenTheLength) {
    ScratchDir dir;
    const std::string missing = dir.file("missing.pcx"), folder = dir.file("folder.pcx"),
                      empty = dir.file("empty.pcx"), huge = dir.file("huge.pcx"), small = dir.file("small.pcx");
    mkdir(folder.c_str(), 0755);
    write_file(empty, Bytes{});
    write_file(small, Bytes(200, 10));
    write_file(huge, Bytes{10});
    // Longer than any PCX an import takes, without taking the room on disk.
    ASSERT_EQ(truncate(huge.c_str(), PCX_MAX_FILE_BYTES + 1), 0);
    const struct {
        std::string path;
        int failing_allocation;
        PcxFileRead read;
        std::string reason;
    } cases[] = {
        {missing, 0, PcxFileRead::bad_length, "no such file"},
        {folder, 0, PcxFileRead::cannot_read, "is a folder"},
        {empty, 0, PcxFileRead::bad_length, "the file is empty or longer than any PCX the import takes"},
        {huge, 0, PcxFileRead::bad_length, "the image is larger than an import takes"},
        {small, 1, PcxFileRead::no_memory, "not enough memory to read it"},
    };
    for (const auto& c : cases) {
        PcxBytes bytes;
        fail_allocation(c.failing_allocation);
        const PcxFileRead read = read_pcx_file(c.path.c_str(), bytes);
        fail_allocation(0);
        EXPECT_EQ(read, c.read) << c.path;
        EXPECT_EQ(pcx_file_refusal(c.path, read), c.reason) << c.path;
    }
}

}  // namespace
