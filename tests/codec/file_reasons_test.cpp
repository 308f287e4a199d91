// Why a file cannot be read or written, as the file system shows it: missing
// files and folders, folders and other things that are no regular file, and
// what the user may not read or write (checked as an unprivileged user, whom
// permissions stop where they do not stop root).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "codec/datafile_test_support.h"
#include "codec/file_reasons.h"
#include "reliability/reliability_support.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;
using datafile_test::write_file;

// What `reason` answers for a user who is not root: in a child process that
// dropped to "nobody" when the tests run as root.  "(no answer)" when the
// child could not drop.
std::string as_ordinary_user(const std::function<std::string()>& reason) {
    reliability::ChildLimits limits;
    limits.as_nobody = true;
    const reliability::ChildResult child = reliability::run_in_child(limits, [&] {
        std::fputs(reason().c_str(), stdout);
        return 0;
    });
    return child.set_up && child.code == 0 ? child.output : "(no answer)";
}

// A scratch folder with one of everything in it, all of it the ordinary
// user's.
class FileReasons : public ::testing::Test {
protected:
    void SetUp() override {
        chmod(dir.path().c_str(), 0755);
        write_file(file, Bytes{1, 2, 3});
        chmod(file.c_str(), 0644);
        write_file(secret, Bytes{1});
        chmod(secret.c_str(), 0200);  // not even its owner may read it
        write_file(read_only, Bytes{1});
        chmod(read_only.c_str(), 0444);
        mkdir(folder.c_str(), 0755);
        mkdir(closed_folder.c_str(), 0755);
        write_file(closed_file, Bytes{1});
        chmod(closed_folder.c_str(), 0555);
        mkfifo(pipe.c_str(), 0666);
        symlink((dir.path() + "/nowhere").c_str(), dangling.c_str());
        symlink(closed_folder.c_str(), link_to_closed.c_str());
        if (geteuid() != 0) return;
        for (const std::string& p : {dir.path(), file, secret, read_only, folder, closed_folder, closed_file, pipe})
            ASSERT_EQ(chown(p.c_str(), reliability::NOBODY, reliability::NOBODY), 0) << p;
    }
    void TearDown() override { chmod(closed_folder.c_str(), 0755); }

    ScratchDir dir;
    const std::string file = dir.file("ball.pcx"), secret = dir.file("secret.dat"),
                      read_only = dir.file("kept.dat"), folder = dir.file("sprites"),
                      closed_folder = dir.file("ro"), pipe = dir.file("pipe.dat"), dangling = dir.file("dangling.dat"),
                      link_to_closed = dir.file("ro_link"), closed_file = closed_folder + "/old.pcx";
};

TEST_F(FileReasons, ReadObstacles) {
    const struct {
        std::string path, reason;
    } cases[] = {
        {file, ""},
        {dir.file("missing.dat"), "no such file"},
        {dir.file("gone/missing.dat"), "no such file"},
        {dangling, "is a link to a missing file (" + dir.path() + "/nowhere)"},
        {folder, "is a folder"},
        {pipe, "is not a regular file"},
        {file + "/x.dat", "a part of its path is not a folder"},
        {secret, "cannot be read (permission denied)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(as_ordinary_user([&] { return read_obstacle(c.path); }), c.reason) << c.path;
}

TEST_F(FileReasons, ReadFailureReasons) {
    EXPECT_EQ(read_failure_reason(dir.file("missing.pbm")), "no such file");
    EXPECT_EQ(read_failure_reason(folder), "is a folder");
    EXPECT_EQ(read_failure_reason(file), "could not be read") << "nothing seen in the way";
}

TEST_F(FileReasons, WriteObstacles) {
    const std::string gone = dir.file("gone");
    const struct {
        std::string path, reason;
    } cases[] = {
        {file, ""},
        {dir.file("new.pcx"), ""},
        // Refused: the save would make a file wherever the link points.
        {dangling, "is a link to a missing file (" + dir.path() + "/nowhere)"},
        {read_only, "is read-only"},
        {folder, "is a folder"},
        {pipe, "is not a regular file"},
        {gone + "/new.pcx", "its folder " + gone + " does not exist"},
        {closed_file, "its folder " + closed_folder + " is not writable"},
        {closed_folder + "/new.pcx", "its folder " + closed_folder + " is not writable"},
        {link_to_closed + "/old.pcx", "its folder " + link_to_closed + " is not writable"},
        {file + "/new.pcx", file + " is not a folder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(as_ordinary_user([&] { return write_obstacle(c.path); }), c.reason) << c.path;
}

// A link to a file in a folder the user may not write: the temporary file
// would go beside the file the link leads to, so that folder is named.
TEST_F(FileReasons, AWriteThroughALinkNamesTheFolderOfTheFileItLeadsTo) {
    const std::string link = dir.file("ball_link.pcx");
    ASSERT_EQ(symlink(closed_file.c_str(), link.c_str()), 0);
    EXPECT_EQ(as_ordinary_user([&] { return write_obstacle(link); }),
              "its folder " + closed_folder + " is not writable");
}

TEST_F(FileReasons, ABareNameIsInTheCurrentFolder) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(closed_folder.c_str()), 0);
    const std::string reason = as_ordinary_user([] { return write_obstacle("new.pcx"); });
    ASSERT_EQ(chdir(before), 0);
    EXPECT_EQ(reason, "the current folder is not writable");
}

// What stands in the way comes first; else what the system said; else no
// more than that the write failed.
TEST_F(FileReasons, WriteFailureReasons) {
    const struct {
        std::string path;
        int error;
        std::string reason;
    } cases[] = {
        {file, ENOSPC, "could not be written (No space left on device)"},
        {file, EFBIG, "could not be written (File too large)"},
        {file, EACCES, "could not be written (permission denied)"},
        {dir.file("new.pcx"), EIO, "could not be written (Input/output error)"},
        {file, 0, "could not be written"},
        {closed_file, ENOSPC, "its folder " + closed_folder + " is not writable"},
        {dir.file("gone/new.pcx"), ENOENT, "its folder " + dir.file("gone") + " does not exist"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(as_ordinary_user([&] { return write_failure_reason(c.path, c.error); }), c.reason) << c.path;
}

TEST(FolderOf, TheFolderANameIsIn) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {{"ball.pcx", "."}, {"/ball.pcx", "/"}, {"a/b/ball.pcx", "a/b"}, {"/a/ball.pcx", "/a"}};
    for (const auto& c : cases) EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
}

TEST_F(FileReasons, SameFileThroughLinksAndSpellings) {
    const std::string hard = dir.file("hard.pcx"), soft = dir.file("soft.pcx");
    ASSERT_EQ(link(file.c_str(), hard.c_str()), 0);
    ASSERT_EQ(symlink(file.c_str(), soft.c_str()), 0);
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {file, hard, true},
        {file, soft, true},
        {file, dir.path() + "/./ball.pcx", true},
        {dir.file("new.pcx"), dir.path() + "/sprites/../new.pcx", true},  // neither there yet
        {dangling, dir.file("nowhere"), true},                             // the file the link would make
        {file, read_only, false},
        {file, dir.file("new.pcx"), false},
        {dir.file("a.pcx"), dir.file("b.pcx"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " and " << c.b;
}

}  // namespace
