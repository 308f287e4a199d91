// Saving through a temporary file: the old file survives every failure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "datafile_test_support.h"
#include "files/safe_write.h"

namespace {

using namespace datafile_test;

// The constant true lets a callback end with this call as its success answer; it says nothing
// about whether the bytes arrived, which the tests check by reading the target back.
bool write_bytes(const char* path, const Bytes& bytes) {
    write_file(path, bytes);
    return true;
}

// Names in the directory, sorted, hidden ones included.
std::string listing(const ScratchDir& dir) {
    std::string out;
    // Into a pipe ls prints one name per line, so a directory holding only a.pal gives "a.pal\n".
    // The single quotes keep a path with spaces whole.
    FILE* p = popen(("ls -A '" + dir.path() + "'").c_str(), "r");
    // The int keeps EOF apart from a 0xff byte. If popen fails the result is empty, which matches
    // no listing expected here.
    for (int c; p && (c = std::fgetc(p)) != EOF;) out += static_cast<char>(c);
    if (p) pclose(p);
    return out;
}

mode_t mode_of(const std::string& path) {
    struct stat st;
    // The mask drops the file type and keeps the permission, set-id and sticky bits. A path that
    // cannot be examined gives 0.
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SafeWrite, ReplacesTheTargetOnlyAfterACompleteWrite) {
    ScratchDir dir;
    const std::string target = dir.file("a.pal");
    write_file(target, {1, 2, 3});
    std::string temp;
    EXPECT_TRUE(safe_write(target.c_str(), [&](const char* path) {
        temp = path;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(temp.rfind(dir.path() + "/", 0), 0u) << "the temporary file is beside the target";
        EXPECT_EQ(read_file(target), (Bytes{1, 2, 3})) << "the old file is still whole while writing";
        return write_bytes(path, {9, 8});
    }));
    EXPECT_EQ(read_file(target), (Bytes{9, 8}));
    EXPECT_FALSE(file_exists(temp));
    EXPECT_EQ(listing(dir), "a.pal\n");
}

TEST(SafeWrite, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    const std::string target = dir.file("a.pal");
    write_file(target, {1, 2, 3});
    EXPECT_FALSE(safe_write(target.c_str(), [&](const char* path) {
        // Bytes go out before the refusal, so there is a partly written temporary file to clean
        // up.
        write_bytes(path, {7});
        return false;
    }));
    EXPECT_EQ(read_file(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(listing(dir), "a.pal\n");

    // The same for a packfile whose body fails half-way, and for a new file.
    EXPECT_FALSE(safe_write_packfile(target.c_str(), "wp", [](PACKFILE* f) {
        pack_fputs("partial", f);
        return false;
    }));
    EXPECT_FALSE(safe_write_packfile(dir.file("new.dat").c_str(), "w", [](PACKFILE*) { return false; }));
    EXPECT_EQ(read_file(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(listing(dir), "a.pal\n");
}

TEST(SafeWrite, PlacesThatCannotBeWritten) {
    ScratchDir dir;
    bool called = false;
    auto write = [&](const char* path) { called = true; return write_bytes(path, {1}); };
    EXPECT_FALSE(safe_write(dir.file("no/such/dir/x").c_str(), write));
    // Checked right after the first call, because the flag is shared by all three and never reset.
    EXPECT_FALSE(called);
    EXPECT_FALSE(safe_write("", write));
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    EXPECT_FALSE(safe_write(dir.file("sub").c_str(), write)) << "a directory is not replaced";
    EXPECT_EQ(listing(dir), "sub\n");
}

TEST(SafeWrite, KeepsPermissionsAndWritesThroughLinks) {
    ScratchDir dir;
    const std::string target = dir.file("kept.cfg");
    write_file(target, {1});
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(safe_write(target.c_str(), [](const char* p) { return write_bytes(p, {2}); }));
    EXPECT_EQ(mode_of(target), 0640u);

    // The umask belongs to the whole process and varies between users; fixing it makes the
    // expected mode certain: 0666 & ~022 = 0644.
    const mode_t mask = umask(022);
    ASSERT_TRUE(safe_write(dir.file("fresh").c_str(), [](const char* p) { return write_bytes(p, {3}); }));
    umask(mask);
    EXPECT_EQ(mode_of(dir.file("fresh")), 0644u) << "not the 0600 of a temporary file";

    ASSERT_EQ(symlink("kept.cfg", dir.file("link.cfg").c_str()), 0);
    ASSERT_TRUE(safe_write(dir.file("link.cfg").c_str(), [](const char* p) { return write_bytes(p, {4}); }));
    struct stat st;
    // lstat describes the link itself; stat would follow it and never report a link.
    ASSERT_EQ(lstat(dir.file("link.cfg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(read_file(target), (Bytes{4}));
}

TEST(SafeWrite, PackfileModesReachTheFile) {
    ScratchDir dir;
    const std::string target = dir.file("p.dat");
    ASSERT_TRUE(safe_write_packfile(target.c_str(), "wp", [](PACKFILE* f) {
        for (int i = 0; i < 1000; ++i) pack_putc('x', f);
        return true;
    }));
    const Bytes packed = read_file(target);
    ASSERT_GE(packed.size(), 4u);
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "slh!");
    EXPECT_LT(packed.size(), 500u) << "compressed";
    ASSERT_TRUE(safe_write_packfile(target.c_str(), "w", [](PACKFILE* f) { return pack_fputs("ab\n", f) == 0; }));
    EXPECT_EQ(read_file(target), memory_stream::bytes_of("ab\n"));
}

}  // namespace

namespace {

// Runs a packfile save in a child process whose files may not grow past
// `limit` bytes, as on a nearly full disk.  Answers 1 saved, 0 refused.
int save_on_a_full_disk(const std::string& target, const char* mode, rlim_t limit) {
    // The size limit and the ignored signal stay in the child, so the test process can go on
    // writing files. The child leaves through _exit, which skips exit handlers and inherited stdio
    // buffers.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
        struct rlimit rl = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(2);
        const bool saved = safe_write_packfile(target.c_str(), mode, [](PACKFILE* f) {
            // The results of pack_putc are ignored and the callback answers true, so the refusal
            // has to come from safe_write_packfile noticing the failed writes itself. The largest
            // product, 199999 * 7919, still fits a 32-bit int.
            for (int i = 0; i < 200000; ++i) pack_putc((i * 7919) & 0xff, f);
            return true;
        });
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    // A failed fork or wait, or a child killed by a signal, gives -1, so it cannot pass for the 0
    // of a refused save.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(SafeWrite, AWriteCutShortByAFullDiskIsNoSave) {
    // Buffered output may meet the limit at different moments in each mode: unpacked with a
    // signature, plain, and compressed.
    for (const char* mode : {"w!", "w", "wp"}) {
        ScratchDir dir;
        const std::string target = dir.file("game.dat");
        const Bytes old = {1, 2, 3, 4, 5};
        write_file(target, old);
        EXPECT_EQ(save_on_a_full_disk(target, mode, 4096), 0) << mode << ": reported as saved";
        EXPECT_EQ(read_file(target), old) << mode << ": the old file was damaged";
        EXPECT_EQ(listing(dir), "game.dat\n") << mode << ": a temporary file was left behind";
    }
}

}  // namespace
