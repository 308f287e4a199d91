// Readers open nothing but regular files and never wait on opening one: a pipe
// named like a datafile, a palette, a header, the configuration or the
// filter file answers at once as a file that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/regular_file.h"
#include "files/config_file.h"
#include "files/datafile_header.h"
#include "files/datafile_load.h"
#include "files/datafile_reader.h"
#include "files/sprite_files_testing.h"
#include "ops/filter_file.h"
#include "reliability/reliability_support.h"

namespace {

using namespace sprite_files_testing;

// Seconds a reader may take on a pipe before the child counts as frozen.
constexpr unsigned FROZEN_AFTER = 5;
constexpr int FROZEN = 99;

// Runs `read` in a child that an alarm ends should it block; answers what
// `read` returned, or FROZEN.
int without_freezing(const std::function<int()>& read) {
    const reliability::ChildResult child = reliability::run_in_child({}, [&] {
        alarm(FROZEN_AFTER);
        return read();
    });
    return child.code < 0 ? FROZEN : child.code;
}

class RegularFileTest : public SpriteFileTest {
protected:
    void SetUp() override {
        SpriteFileTest::SetUp();
        pipe = dir.file("pipe.dat");
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
        datafile_test::write_file(dir.file("plain.dat"), {1, 2, 3});
        ASSERT_EQ(symlink("pipe.dat", dir.file("to_pipe.pal").c_str()), 0);
        ASSERT_EQ(symlink("plain.dat", dir.file("to_plain.dat").c_str()), 0);
        ASSERT_EQ(mkdir(dir.file("folder.dat").c_str(), 0755), 0);
    }
    std::string pipe;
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

// Each reader given a pipe: it ends at once, as for a file it cannot read,
// and changes nothing.
TEST_F(RegularFileTest, NoReaderWaitsOnAPipe) {
    const std::string pal = dir.file("to_pipe.pal");
    const struct {
        const char* name;
        std::function<int()> read;
    } readers[] = {
        {"datafile", [&] { DatafileContents c; return read_datafile_file(pipe.c_str(), c) == DatafileError::cannot_open; }},
        {"datafile command", [&] { return message_shown([&] { read_datafile(pipe.c_str()); }) == gui::MESSAGE_READ_ERROR; }},
        {"header", [&] {
             std::vector<std::string> names{"A"};
             return mkfifo(dir.file("game.h").c_str(), 0644) == 0 &&
                    !read_index_header(dir.file("game.dat").c_str(), 0, names) && names[0] == "A";
         }},
        {"pbm", [&] { return message_shown([&] { load_pbm_sprite(pipe.c_str()); }) == gui::MESSAGE_READ_ERROR; }},
        {"pcx", [&] { return message_shown([&] { import_pcx(pipe.c_str()); }) == gui::MESSAGE_BAD_PCX; }},
        {"palette", [&] { return message_shown([&] { load_palette_file(pal.c_str()); }) != NO_MESSAGE; }},
        {"configuration", [&] {
             load_config(pipe.c_str());
             return current_config().font_index == default_config().font_index;
         }},
        {"filters", [&] { return !load_filters(pipe.c_str()) && filter_count == 0; }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(without_freezing([&] { return r.read() ? 1 : 0; }), 1);
    }
    struct stat st;
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
