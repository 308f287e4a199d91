// The identity of a file: unchanged only while nothing was put in its place,
// whichever of device, inode, size and modification time another program's
// change touched, and a file that went away counts as changed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "codec/datafile_test_support.h"
#include "model/file_identity.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;
using datafile_test::write_file;

// The modification time `path` had before `change`, put back after it: a
// change must show even when it happened within one tick of the clock.
void keeping_time(const std::string& path, const std::function<void()>& change) {
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    change();
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void set_nanoseconds(const std::string& path, long nanoseconds) {
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_nsec = nanoseconds;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileIdentity, AnyChangeOfWhatTheNameStandsForShows) {
    ScratchDir dir;
    const std::string file = dir.file("game.dat"), other = dir.file("other.dat");
    const struct {
        const char* what;
        std::function<void()> change;
        bool same;
    } cases[] = {
        {"nothing", [] {}, true},
        {"read", [&] { datafile_test::read_file(file); }, true},
        {"a link made to it", [&] { ASSERT_EQ(link(file.c_str(), other.c_str()), 0); }, true},
        {"written again, the same size and time",
         [&] { keeping_time(file, [&] { write_file(file, {9, 9, 9, 9}); }); }, true},
        {"written again, the same size", [&] { set_nanoseconds(file, 123456789); }, false},
        {"one more byte, the same time", [&] { keeping_time(file, [&] { write_file(file, {1, 2, 3, 4, 5}); }); },
         false},
        {"another file renamed over it, the same size and time",
         [&] {
             write_file(other, {1, 2, 3, 4});
             keeping_time(file, [] {});
             struct stat st;
             ASSERT_EQ(stat(file.c_str(), &st), 0);
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
             ASSERT_EQ(rename(other.c_str(), file.c_str()), 0);
         },
         false},
        {"removed", [&] { ASSERT_EQ(unlink(file.c_str()), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(other.c_str());
        write_file(file, {1, 2, 3, 4});
        set_nanoseconds(file, 500000000);
        const FileIdentity before = file_identity(file.c_str());
        ASSERT_TRUE(before.exists);
        c.change();
        const FileIdentity after = file_identity(file.c_str());
        EXPECT_EQ(same_identity(before, after), c.same);
        EXPECT_EQ(same_identity(after, before), c.same) << "either way round";
    }
}

// No file, then no file again, is no change; a file where there was none is.
// A link stands for the file it names.
TEST(FileIdentity, MissingFilesAndLinks) {
    ScratchDir dir;
    const std::string file = dir.file("game.h"), link_name = dir.file("link.h");
    const FileIdentity none = file_identity(file.c_str());
    EXPECT_FALSE(none.exists);
    EXPECT_TRUE(same_identity(none, file_identity(file.c_str())));
    EXPECT_TRUE(same_identity(none, file_identity(nullptr)));
    write_file(file, {1});
    const FileIdentity made = file_identity(file.c_str());
    EXPECT_FALSE(same_identity(none, made));
    ASSERT_EQ(symlink("game.h", link_name.c_str()), 0);
    EXPECT_TRUE(same_identity(made, file_identity(link_name.c_str())));
}

}  // namespace
