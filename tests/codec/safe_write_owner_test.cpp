// A save keeps what the user had: the file's owner and group, and its mode,
// whichever writer replaced it.  These run as root, who alone may give a
// file to another user; as anyone else they are skipped.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "codec/safe_write.h"
#include "reliability/reliability_support.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;
using datafile_test::read_file;
using datafile_test::write_file;

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
};

Owner owner_of(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return {static_cast<uid_t>(-1), static_cast<gid_t>(-1), 0};
    return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

void give(const std::string& path, const Owner& o) {
    ASSERT_EQ(chown(path.c_str(), o.uid, o.gid), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), o.mode), 0) << path;
}

void expect_owner(const std::string& path, const Owner& o) {
    const Owner now = owner_of(path);
    EXPECT_EQ(now.uid, o.uid) << path;
    EXPECT_EQ(now.gid, o.gid) << path;
    EXPECT_EQ(now.mode, o.mode) << path;
}

auto text(const char* t) {
    return [t](PACKFILE* f) { return pack_fputs(t, f) == 0; };
}

// Drops the right to give files away (CAP_CHOWN) while staying root: what
// root is on a file system that keeps no owners or maps root to another user.
bool drop_chown_capability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    data[0].effective &= ~(1u << CAP_CHOWN);
    return syscall(SYS_capset, &header, data) == 0;
}

class SafeWriteOwner : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user: run the tests as root";
    }
    ScratchDir dir;
};

// Every way a save reaches the disk: one file in its bytes, a packfile, and
// a datafile with its header, the two of other owners.
TEST_F(SafeWriteOwner, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
    const Owner user{reliability::NOBODY, reliability::NOBODY, 0640};
    const Owner other{1234, 4321, 0604};
    const Owner setgid{1234, 100, 02750};
    const std::string a = dir.file("a.pcx"), b = dir.file("b.pal"), dat = dir.file("game.dat"), h = dir.file("game.h");
    const struct {
        const char* writer;
        std::function<bool()> save;
        std::vector<std::pair<std::string, Owner>> files;
    } cases[] = {
        {"bytes",
         [&] {
             const unsigned char bytes[] = {9};
             return safe_write_bytes(a.c_str(), bytes, 1);
         },
         {{a, user}}},
        {"set-group-id",
         [&] {
             const unsigned char bytes[] = {8};
             return safe_write_bytes(a.c_str(), bytes, 1);
         },
         {{a, setgid}}},
        {"packfile", [&] { return safe_write_packfile(b.c_str(), "wp", text("pal")) == SaveResult::ok; }, {{b, other}}},
        {"pair", [&] { return safe_write_packfiles({{dat, "w", text("D")}, {h, "w", text("H")}}) == std::nullopt; },
         {{dat, user}, {h, other}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        for (const auto& [path, owner] : c.files) {
            write_file(path, {1});
            give(path, owner);
        }
        ASSERT_TRUE(c.save());
        for (const auto& [path, owner] : c.files) {
            EXPECT_NE(read_file(path), (Bytes{1})) << "the new contents";
            expect_owner(path, owner);
        }
    }
    // A new file is root's, as any new file is its maker's.
    const unsigned char bytes[] = {7};
    ASSERT_TRUE(safe_write_bytes(dir.file("new.pcx").c_str(), bytes, 1));
    EXPECT_EQ(owner_of(dir.file("new.pcx")).uid, 0u);
}

// A user may not give a file away: saving another user's file that the user
// may write, the save goes on and the file becomes the user's.
TEST_F(SafeWriteOwner, AUserWhoMayNotGiveTheFileAwayStillSaves) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string target = dir.file("shared.pal");
    write_file(target, {1});
    give(target, {0, 0, 0666});
    reliability::ChildLimits nobody;
    nobody.as_nobody = true;
    const reliability::ChildResult child = reliability::run_in_child(nobody, [&] {
        const unsigned char bytes[] = {2};
        return safe_write_bytes(target.c_str(), bytes, 1) ? 1 : 0;
    });
    ASSERT_TRUE(child.set_up) << "the child could not drop to an unprivileged user";
    EXPECT_EQ(child.code, 1) << "saved";
    EXPECT_EQ(read_file(target), (Bytes{2}));
    expect_owner(target, {reliability::NOBODY, reliability::NOBODY, 0666});
}

// Root refused the owner: the save fails, with the reason, and leaves the
// old file as it was rather than hand it to root.
TEST_F(SafeWriteOwner, RootRefusedTheOwnerKeepsTheOldFile) {
    const std::string theirs = dir.file("theirs.dat"), mine = dir.file("mine.dat");
    write_file(theirs, {1});
    give(theirs, {reliability::NOBODY, reliability::NOBODY, 0644});
    write_file(mine, {1});
    const reliability::ChildResult child = reliability::run_in_child({}, [&] {
        if (!drop_chown_capability()) return reliability::SETUP_FAILED;
        const unsigned char bytes[] = {2};
        errno = 0;
        const bool saved_theirs = safe_write_bytes(theirs.c_str(), bytes, 1);
        const bool told = errno == EPERM;
        const bool saved_mine = safe_write_bytes(mine.c_str(), bytes, 1);
        return (saved_theirs ? 1 : 0) + (told ? 2 : 0) + (saved_mine ? 4 : 0);
    });
    if (!child.set_up) GTEST_SKIP() << "the child could not give up CAP_CHOWN";
    EXPECT_EQ(child.code, 2 + 4) << "2: refused with EPERM; 4: root's own file saved (no owner to give)";
    EXPECT_EQ(read_file(theirs), (Bytes{1}));
    expect_owner(theirs, {reliability::NOBODY, reliability::NOBODY, 0644});
    EXPECT_EQ(read_file(mine), (Bytes{2}));
    std::string left;
    FILE* p = popen(("ls -A '" + dir.path() + "'").c_str(), "r");
    for (int c; p && (c = std::fgetc(p)) != EOF;) left += static_cast<char>(c);
    if (p) pclose(p);
    EXPECT_EQ(left, "mine.dat\ntheirs.dat\n") << "no temporary file left";
}

}  // namespace
