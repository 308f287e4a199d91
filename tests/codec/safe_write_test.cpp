// Saving through a temporary file: the old file survives every failure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/sysmacros.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "codec/safe_write.h"
#include "codec/temporary_files.h"
#include "core/alloc.h"
#include "reliability/reliability_support.h"

namespace {

using namespace datafile_test;

bool write_bytes(const char* path, const Bytes& bytes) {
    write_file(path, bytes);
    return true;
}

std::string listing_of(const std::string& folder) {
    std::string out;
    FILE* p = popen(("ls -A '" + folder + "'").c_str(), "r");
    for (int c; p && (c = std::fgetc(p)) != EOF;) out += static_cast<char>(c);
    if (p) pclose(p);
    return out;
}

// Names in the directory, sorted, hidden ones included.
std::string listing(const ScratchDir& dir) { return listing_of(dir.path()); }

mode_t mode_of(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SafeWrite, ReplacesTheTargetOnlyAfterACompleteWrite) {
    ScratchDir dir;
    const std::string target = dir.file("a.pal");
    write_file(target, {1, 2, 3});
    std::string temp;
    EXPECT_TRUE(safe_write(target.c_str(), [&](const char* path) {
        temp = path;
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
        write_bytes(path, {7});
        return false;
    }));
    EXPECT_EQ(read_file(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(listing(dir), "a.pal\n");

    // The same for a packfile whose body fails half-way, and for a new file.
    EXPECT_EQ(safe_write_packfile(target.c_str(), "wp",
                                  [](PACKFILE* f) {
                                      pack_fputs("partial", f);
                                      return false;
                                  }),
              SaveResult::failed);
    EXPECT_EQ(safe_write_packfile(dir.file("new.dat").c_str(), "w", [](PACKFILE*) { return false; }),
              SaveResult::failed);
    EXPECT_EQ(read_file(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(listing(dir), "a.pal\n");
}

// Memory running out while the file is made in memory is told apart from a
// body that failed: the user gets another message for it.  Either way the old
// file stays.
TEST(SafeWrite, NoMemoryForTheFileIsToldApart) {
    ScratchDir dir;
    const std::string target = dir.file("a.pal");
    write_file(target, {1, 2, 3});
    for (int failing : {1, 2}) {  // the body, then the finished file
        fail_allocation(failing);
        EXPECT_EQ(safe_write_packfile(target.c_str(), "w", [](PACKFILE* f) { return pack_putc(7, f) == 7; }),
                  SaveResult::no_memory)
            << "allocation " << failing;
        fail_allocation(0);
    }
    EXPECT_EQ(read_file(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(listing(dir), "a.pal\n");
}

TEST(SafeWrite, PlacesThatCannotBeWritten) {
    ScratchDir dir;
    bool called = false;
    auto write = [&](const char* path) { called = true; return write_bytes(path, {1}); };
    EXPECT_FALSE(safe_write(dir.file("no/such/dir/x").c_str(), write));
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

    const mode_t mask = umask(022);
    ASSERT_TRUE(safe_write(dir.file("fresh").c_str(), [](const char* p) { return write_bytes(p, {3}); }));
    umask(mask);
    EXPECT_EQ(mode_of(dir.file("fresh")), 0644u) << "not the 0600 of a temporary file";

    ASSERT_EQ(symlink("kept.cfg", dir.file("link.cfg").c_str()), 0);
    ASSERT_TRUE(safe_write(dir.file("link.cfg").c_str(), [](const char* p) { return write_bytes(p, {4}); }));
    struct stat st;
    ASSERT_EQ(lstat(dir.file("link.cfg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(read_file(target), (Bytes{4}));
}

// What lies at a name, as lstat sees it (links are not followed).
mode_t kind_at(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A character device of the test's own: a node of the null device made in
// the scratch folder, so that no test ever comes near a real device.  Without
// the right to make one (not root), a link to /dev/null stands in: such a
// user could not replace /dev/null anyway.
std::string device_node(const ScratchDir& dir) {
    const std::string node = dir.file("null");
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return node;
    return "/dev/null";
}

TEST(SafeWrite, RefusesEverythingButRegularFilesAndLeavesThemAlone) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.dat").c_str(), 0644), 0);
    const std::string device = device_node(dir);
    ASSERT_EQ(symlink("pipe.dat", dir.file("to_pipe.dat").c_str()), 0);
    ASSERT_EQ(symlink(device.c_str(), dir.file("pelkin.cfg").c_str()), 0);
    ASSERT_EQ(symlink("loop_b", dir.file("loop_a").c_str()), 0);
    ASSERT_EQ(symlink("loop_a", dir.file("loop_b").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("folder", dir.file("to_folder.pal").c_str()), 0);
    const std::string before = listing(dir);
    const struct {
        const char* name;
        mode_t kind;  // what must still be there
        const std::string end;  // where the links end
    } cases[] = {
        {"pipe.dat", S_IFIFO, dir.file("pipe.dat")},
        {"to_pipe.dat", S_IFLNK, dir.file("pipe.dat")},
        {"pelkin.cfg", S_IFLNK, device},
        {"loop_a", S_IFLNK, ""},
        {"to_folder.pal", S_IFLNK, dir.file("folder")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir.file(c.name);
        const WriteTarget resolved = resolve_write_target(target.c_str());
        EXPECT_EQ(resolved.kind, TargetKind::not_regular);
        if (!c.end.empty()) {
            EXPECT_EQ(resolved.path, c.end);
        }
        bool called = false;
        EXPECT_FALSE(safe_write(target.c_str(), [&](const char* p) { called = true; return write_bytes(p, {1}); }));
        EXPECT_FALSE(called) << "nothing was even written";
        EXPECT_EQ(safe_write_packfile(target.c_str(), "wp", [](PACKFILE* f) { return pack_putc('x', f) == 'x'; }),
                  SaveResult::failed);
        EXPECT_EQ(kind_at(target), c.kind);
    }
    EXPECT_EQ(kind_at(dir.file("pipe.dat")), static_cast<mode_t>(S_IFIFO)) << "the pipe is still a pipe";
    EXPECT_EQ(kind_at(device), static_cast<mode_t>(S_IFCHR)) << "the device is still a device";
    EXPECT_EQ(listing(dir), before) << "no temporary file is left behind";
}

// A link to nothing would have the save make a file wherever it points: the
// save is refused and the link stays as it is.
TEST(SafeWrite, ALinkToNothingIsRefused) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
    ASSERT_EQ(symlink("real/settings", dir.file("pelkin.cfg").c_str()), 0);
    ASSERT_EQ(symlink("pelkin.cfg", dir.file("chain.cfg").c_str()), 0);
    ASSERT_EQ(symlink("gone/x.dat", dir.file("out.dat").c_str()), 0);
    const std::string absolute = dir.file("real/absent.pal");
    ASSERT_EQ(symlink(absolute.c_str(), dir.file("abs.pal").c_str()), 0);
    const std::string before = listing(dir);
    const struct {
        const char* name;
        std::string text;  // what the last link names
        std::string end;   // where a save would have made the file
    } cases[] = {
        {"pelkin.cfg", "real/settings", dir.file("real/settings")},
        {"chain.cfg", "real/settings", dir.file("real/settings")},
        {"out.dat", "gone/x.dat", dir.file("gone/x.dat")},
        {"abs.pal", absolute, absolute},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir.file(c.name);
        const WriteTarget resolved = resolve_write_target(target.c_str());
        EXPECT_EQ(resolved.kind, TargetKind::missing_link);
        EXPECT_EQ(resolved.link_text, c.text);
        EXPECT_EQ(resolved.path, c.end);
        EXPECT_FALSE(writable_target(resolved.kind));
        const unsigned char bytes[] = {5, 6};
        EXPECT_FALSE(safe_write_bytes(target.c_str(), bytes, sizeof bytes));
        EXPECT_EQ(safe_write_packfiles({{target, "w", [](PACKFILE* f) { return pack_putc(1, f) == 1; }}}), std::optional<size_t>(0));
        EXPECT_EQ(kind_at(target), static_cast<mode_t>(S_IFLNK));
        EXPECT_FALSE(file_exists(c.end));
    }
    EXPECT_EQ(listing(dir), before);
    EXPECT_EQ(listing_of(dir.file("real")), "") << "nothing made where the links point";
    EXPECT_EQ(missing_link_reason("gone/x.dat"), "is a link to a missing file (gone/x.dat)");
}

// A file under several names: the save replaces it under the name it was
// given (the others keep the old contents), and tells its callers how many
// names it had, so that they ask or refuse first.
TEST(SafeWrite, HardLinksAreCounted) {
    ScratchDir dir;
    const std::string target = dir.file("game.dat");
    write_file(target, {1});
    EXPECT_EQ(resolve_write_target(target.c_str()).links, 1u);
    ASSERT_EQ(link(target.c_str(), dir.file("second.dat").c_str()), 0);
    ASSERT_EQ(link(target.c_str(), dir.file("third.dat").c_str()), 0);
    ASSERT_EQ(symlink("game.dat", dir.file("soft.dat").c_str()), 0);
    EXPECT_EQ(resolve_write_target(target.c_str()).links, 3u);
    EXPECT_EQ(resolve_write_target(dir.file("soft.dat").c_str()).links, 3u) << "through a symbolic link";
    EXPECT_EQ(other_links_reason(2), "has 1 other hard link, which would keep the old contents");
    EXPECT_EQ(other_links_reason(3), "has 2 other hard links, which would keep the old contents");

    const unsigned char bytes[] = {2};
    ASSERT_TRUE(safe_write_bytes(target.c_str(), bytes, sizeof bytes));
    EXPECT_EQ(read_file(target), (Bytes{2}));
    EXPECT_EQ(read_file(dir.file("second.dat")), (Bytes{1}));
    EXPECT_EQ(resolve_write_target(target.c_str()).links, 1u);
    EXPECT_EQ(resolve_write_target(dir.file("third.dat").c_str()).links, 2u);
}

// Under "umask 0222" a new file is read-only from the start.  It is given that
// mode only once it is written, so the save of a new file succeeds; a file
// the user may not write is still never replaced.  (Run as "nobody" when the
// tests run as root, whom no file mode stops.)
TEST(SafeWrite, ANewFileUnderAReadOnlyUmask) {
    ScratchDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string fresh = dir.file("fresh.pal");
    reliability::ChildLimits nobody;
    nobody.as_nobody = true;
    const reliability::ChildResult child = reliability::run_in_child(nobody, [&] {
        umask(0222);
        const unsigned char first[] = {1, 2, 3}, second[] = {4};
        const bool saved = safe_write_bytes(fresh.c_str(), first, sizeof first);
        const bool replaced = safe_write_bytes(fresh.c_str(), second, sizeof second);
        return (saved ? 1 : 0) + (replaced ? 2 : 0);
    });
    if (!child.set_up) GTEST_SKIP() << "the child could not drop to an unprivileged user";
    EXPECT_EQ(child.code, 1) << "1: the new file saved, and the read-only file it became not replaced";
    EXPECT_EQ(read_file(fresh), (Bytes{1, 2, 3}));
    EXPECT_EQ(mode_of(fresh), 0444u);
    EXPECT_EQ(listing(dir), "fresh.pal\n");
}

// A datafile and its header: both replaced, or neither.
TEST(SafeWrite, APairIsReplacedWholeOrNotAtAll) {
    ScratchDir dir;
    const std::string dat = dir.file("game.dat"), header = dir.file("game.h");
    write_file(dat, {1});
    write_file(header, {2});
    auto text = [](const char* t) { return [t](PACKFILE* f) { return pack_fputs(t, f) == 0; }; };
    auto failing = [](PACKFILE* f) { pack_fputs("half", f); return false; };

    EXPECT_EQ(safe_write_packfiles({{dat, "w", text("new dat")}, {header, "w", failing}}), std::optional<size_t>(1));
    EXPECT_EQ(read_file(dat), (Bytes{1})) << "the datafile waits for its header";
    EXPECT_EQ(read_file(header), (Bytes{2}));
    EXPECT_EQ(listing(dir), "game.dat\ngame.h\n");

    ASSERT_EQ(mkfifo(dir.file("pipe.h").c_str(), 0644), 0);
    EXPECT_EQ(safe_write_packfiles({{dat, "w", text("new dat")}, {dir.file("pipe.h"), "w", text("h")}}), std::optional<size_t>(1));
    EXPECT_EQ(read_file(dat), (Bytes{1})) << "a refused header keeps the datafile too";

    EXPECT_EQ(safe_write_packfiles({{dat, "w", text("D")}, {header, "w", text("H")}, {dir.file("new.txt"), "w", text("N")}}),
              std::nullopt);
    EXPECT_EQ(read_file(dat), memory_stream::bytes_of("D"));
    EXPECT_EQ(read_file(header), memory_stream::bytes_of("H"));
    EXPECT_EQ(read_file(dir.file("new.txt")), memory_stream::bytes_of("N"));
    EXPECT_EQ(listing(dir), "game.dat\ngame.h\nnew.txt\npipe.h\n") << "no temporary file or second name left";
}

// Two names a save would write as one file.
TEST(SafeWrite, TwoNamesOfOnePlaceAreToldApart) {
    ScratchDir dir;
    write_file(dir.file("game.dat"), {1});
    write_file(dir.file("other.dat"), {2});
    ASSERT_EQ(symlink("game.dat", dir.file("link.h").c_str()), 0);
    ASSERT_EQ(link(dir.file("game.dat").c_str(), dir.file("hard.dat").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    ASSERT_EQ(symlink("..", dir.file("sub/up").c_str()), 0);  // sub/up is the folder itself
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"game.dat", "game.dat", true},
        {"game.dat", "link.h", true},       // a link to it
        {"game.dat", "hard.dat", true},     // one file under two names
        {"game.dat", "sub/up/game.dat", true},
        {"new.dat", "sub/up/new.dat", true},  // not there yet: the same name in the same directory
        {"new.H", "new.h", true},           // as a file system that ignores case sees it
        {"game.dat", "other.dat", false},
        {"new.dat", "new.h", false},
        {"new.dat", "sub/new.dat", false},
        {"game.dat", "GAME.DAT", false},    // there is a game.dat and no GAME.DAT
    };
    for (const Case& c : cases)
        EXPECT_EQ(same_write_target(dir.file(c.a).c_str(), dir.file(c.b).c_str()), c.same) << c.a << " " << c.b;

    // A save of two files into one place writes neither.
    auto text = [](const char* t) { return [t](PACKFILE* f) { return pack_fputs(t, f) == 0; }; };
    EXPECT_EQ(safe_write_packfiles({{dir.file("game.dat"), "w", text("D")}, {dir.file("link.h"), "w", text("H")}}), std::optional<size_t>(1));
    EXPECT_EQ(read_file(dir.file("game.dat")), (Bytes{1}));
    EXPECT_EQ(listing(dir), "game.dat\nhard.dat\nlink.h\nother.dat\nsub\n");
}

TEST(SafeWrite, PackfileModesReachTheFile) {
    ScratchDir dir;
    const std::string target = dir.file("p.dat");
    ASSERT_EQ(safe_write_packfile(target.c_str(), "wp",
                                  [](PACKFILE* f) {
                                      for (int i = 0; i < 1000; ++i) pack_putc('x', f);
                                      return true;
                                  }),
              SaveResult::ok);
    const Bytes packed = read_file(target);
    ASSERT_GE(packed.size(), 4u);
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "slh!");
    EXPECT_LT(packed.size(), 500u) << "compressed";
    ASSERT_EQ(safe_write_packfile(target.c_str(), "w", [](PACKFILE* f) { return pack_fputs("ab\n", f) == 0; }),
              SaveResult::ok);
    EXPECT_EQ(read_file(target), memory_stream::bytes_of("ab\n"));
}

}  // namespace

namespace {

// Runs a packfile save in a child process whose files may not grow past
// `limit` bytes, as on a nearly full disk.  Answers 1 saved, 0 refused.
int save_on_a_full_disk(const std::string& target, const char* mode, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
        struct rlimit rl = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(2);
        const bool saved = safe_write_packfile(target.c_str(), mode, [](PACKFILE* f) {
            for (int i = 0; i < 200000; ++i) pack_putc((i * 7919) & 0xff, f);
            return true;
        }) == SaveResult::ok;
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The header (written second) finds the disk full: the datafile, which fit,
// must not have replaced the old one.
TEST(SafeWrite, APairCutShortByAFullDiskLeavesBothOldFiles) {
    ScratchDir dir;
    const std::string dat = dir.file("game.dat"), header = dir.file("game.h");
    write_file(dat, {1, 2});
    write_file(header, {3});
    reliability::ChildLimits full;
    full.file_size_limit = 4096;
    const reliability::ChildResult child = reliability::run_in_child(full, [&] {
        const std::optional<size_t> failed =
            safe_write_packfiles({{dat, "w", [](PACKFILE* f) { return pack_fputs("small", f) == 0; }},
                                  {header, "w", [](PACKFILE* f) {
                                       for (int i = 0; i < 20000; ++i) pack_putc('h', f);
                                       return true;
                                   }}});
        return failed ? static_cast<int>(*failed) : -1;
    });
    ASSERT_TRUE(child.set_up);
    EXPECT_EQ(child.code, 1) << "the header failed";
    EXPECT_EQ(read_file(dat), (Bytes{1, 2}));
    EXPECT_EQ(read_file(header), (Bytes{3}));
    EXPECT_EQ(listing(dir), "game.dat\ngame.h\n");
}

TEST(SafeWrite, AWriteCutShortByAFullDiskIsNoSave) {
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

namespace {

// A save in a child process, stopped inside its write until a signal comes.
struct Interruption {
    int signal_number;
    bool handlers;          // the command line's (remove_temporary_files_on_signals)
    bool hangup_ignored = false;  // SIGHUP ignored before, as under nohup
};

// Runs `save` in a child that is sent the signal once `save` has called the
// stop it is given (the child then waits there for ever).  Answers the signal
// that ended the child, 0 when it ended otherwise or never stopped.
int interrupt_save(const Interruption& how, const std::function<void(const std::function<void()>& stop)>& save) {
    int ready[2];
    if (pipe(ready) != 0) return 0;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (how.hangup_ignored) signal(SIGHUP, SIG_IGN);
        if (how.handlers) remove_temporary_files_on_signals();
        save([&] {
            if (write(ready[1], "s", 1) != 1) _exit(2);
            for (;;) pause();
        });
        _exit(1);
    }
    close(ready[1]);
    char stopped = 0;
    const bool in_the_save = read(ready[0], &stopped, 1) == 1;
    close(ready[0]);
    if (in_the_save) {
        // Standard signals pending together come lowest first: an ignored
        // SIGHUP would be passed over before SIGTERM ends the child.
        if (how.hangup_ignored) kill(child, SIGHUP);
        kill(child, how.signal_number);
    } else {
        kill(child, SIGKILL);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !in_the_save || !WIFSIGNALED(status)) return 0;
    return WTERMSIG(status);
}

// Ctrl-C, a kill or a closed terminal in the middle of a save of the command
// line leaves no temporary file, and the program still ends by the signal.
TEST(SafeWriteInterrupted, TheCommandLineLeavesNoTemporaryFile) {
    const Interruption cases[] = {{SIGINT, true}, {SIGTERM, true}, {SIGHUP, true}, {SIGTERM, true, true}};
    for (const Interruption& how : cases) {
        ScratchDir dir;
        const std::string target = dir.file("big.png");
        write_file(target, {1, 2, 3});
        const int ended_by = interrupt_save(how, [&](const std::function<void()>& stop) {
            safe_write(target.c_str(), [&](const char* temp) {
                write_file(temp, Bytes(1 << 20, 7));
                stop();
                return true;
            });
        });
        EXPECT_EQ(ended_by, how.signal_number) << strsignal(how.signal_number);
        EXPECT_EQ(listing(dir), "big.png\n") << strsignal(how.signal_number);
        EXPECT_EQ(read_file(target), (Bytes{1, 2, 3}));
    }
}

// A datafile and its header, or an export of a whole bank: every file made
// while the last is being made goes, and the old files stay.
TEST(SafeWriteInterrupted, ASaveOfManyFilesLeavesNoneOfThem) {
    for (const size_t count : {2, 300}) {
        ScratchDir dir;
        std::vector<PackfileWrite> files;
        for (size_t i = 0; i < count; ++i) {
            const std::string target = dir.file("f" + std::to_string(i));
            if (i % 2 == 0) write_file(target, {static_cast<unsigned char>(i)});
            files.push_back({target, "w!", [](PACKFILE* f) { return pack_fputs("new", f) == 0; }});
        }
        const std::string before = listing(dir);
        const int ended_by = interrupt_save({SIGINT, true}, [&](const std::function<void()>& stop) {
            files.back().body = [&](PACKFILE*) {
                stop();
                return true;
            };
            safe_write_packfiles(files);
        });
        EXPECT_EQ(ended_by, SIGINT) << count;
        EXPECT_EQ(listing(dir), before) << count;
        EXPECT_EQ(read_file(dir.file("f0")), (Bytes{0})) << count;
    }
}

// The editor installs nothing: Allegro's handlers there are its own, and a
// signal does what it did before (the file stays, as after a crash).
TEST(SafeWriteInterrupted, WithoutTheCommandLinesHandlersNothingChanges) {
    ScratchDir dir;
    const std::string target = dir.file("a.pal");
    const int ended_by = interrupt_save({SIGINT, false}, [&](const std::function<void()>& stop) {
        safe_write(target.c_str(), [&](const char*) {
            stop();
            return true;
        });
    });
    EXPECT_EQ(ended_by, SIGINT);
    const std::string left = listing(dir);
    EXPECT_EQ(left.rfind(".a.pal.", 0), 0u) << left;
}

}  // namespace
