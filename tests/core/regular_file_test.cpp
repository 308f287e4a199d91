// Readers open nothing but regular files and never wait on opening one: a pipe
// named like a datafile, a header, a PCX or the configuration answers at once
// as a file that cannot be read.  The editor's own commands on a pipe are
// tests/files/pipe_readers_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/config_bytes.h"
#include "codec/datafile_header.h"
#include "codec/datafile_reader.h"
#include "codec/pcx_codec.h"
#include "core/regular_file.h"
#include "reliability/pipe_testing.h"

namespace {

using pipe_testing::expect_no_reader_waits;
using pipe_testing::PipeReader;
using pipe_testing::without_freezing;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(places.make()); }
    datafile_test::ScratchDir dir;
    pipe_testing::PipePlaces places{dir};
    const std::string& pipe = places.pipe;
};

TEST_F(RegularFileTest, OnlyRegularFilesOpen) {
    const struct {
        std::string path;
        bool opens;
    } cases[] = {
        {dir.file("plain.dat"), true}, {dir.file("to_plain.dat"), true}, {pipe, false},
        {dir.file("to_pipe.pal"), false}, {dir.file("folder.dat"), false}, {"/dev/null", false},
        {dir.file("missing.dat"), false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(without_freezing([&] {
                      const int fd = open_regular_file(c.path.c_str());
                      if (fd >= 0) close(fd);
                      return fd >= 0 ? 1 : 0;
                  }),
                  c.opens ? 1 : 0);
    }
    // What opens reads as usual, blocking reads and all.
    PACKFILE* f = pack_fopen_regular(dir.file("to_plain.dat").c_str());
    ASSERT_NE(f, nullptr);
    unsigned char bytes[4] = {};
    EXPECT_EQ(pack_fread(bytes, 4, f), 3);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_TRUE(pack_feof(f));
    pack_fclose(f);
}

// A regular file's packfile tells how many bytes it holds after every kind of
// read, so that the datafile reader can trust a size the file really holds;
// no other packfile claims to know.
TEST_F(RegularFileTest, TheBytesLeftFollowEveryRead) {
    datafile_test::write_file(dir.file("ten.dat"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    PACKFILE* f = pack_fopen_regular(dir.file("ten.dat").c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(regular_file_bytes_left(f), 10);
    unsigned char bytes[16];
    EXPECT_EQ(pack_fread(bytes, 3, f), 3);
    EXPECT_EQ(regular_file_bytes_left(f), 7);
    EXPECT_EQ(pack_getc(f), 3);
    EXPECT_EQ(regular_file_bytes_left(f), 6);
    EXPECT_EQ(pack_ungetc(3, f), 3);
    EXPECT_EQ(regular_file_bytes_left(f), 7);
    EXPECT_EQ(pack_fseek(f, 2), 0);
    EXPECT_EQ(regular_file_bytes_left(f), 5);
    EXPECT_EQ(pack_getc(f), 5);
    EXPECT_EQ(pack_fread(bytes, 16, f), 4);
    EXPECT_EQ(regular_file_bytes_left(f), 0);
    EXPECT_EQ(pack_getc(f), EOF);
    EXPECT_EQ(regular_file_bytes_left(f), 0);
    pack_fclose(f);

    PACKFILE* library = pack_fopen(dir.file("ten.dat").c_str(), "r");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(regular_file_bytes_left(library), -1);
    pack_fclose(library);
}

// Each codec that opens a file itself, given a pipe: it ends at once, as for a
// file it cannot read, and changes nothing.
TEST_F(RegularFileTest, NoCodecWaitsOnAPipe) {
    const std::vector<PipeReader> readers = {
        {"datafile", [&] { DatafileContents c; return decode_datafile_file(pipe.c_str(), c) == DatafileError::cannot_open; }},
        {"header", [&] {
             std::vector<std::string> names{"A"};
             return mkfifo(dir.file("game.h").c_str(), 0644) == 0 &&
                    !read_index_header(dir.file("game.dat").c_str(), 0, names) && names[0] == "A";
         }},
        {"pcx", [&] {
             PcxBytes bytes;
             return read_pcx_file(pipe.c_str(), bytes) != PcxFileRead::ok && !bytes.data;
         }},
        {"configuration", [&] {
             ConfigFields fields = default_config();
             return !read_config_file(pipe.c_str(), fields) && fields.grid_value == default_config().grid_value;
         }},
    };
    expect_no_reader_waits(readers, pipe);
}

}  // namespace
