// The names of temporary files, the start time they carry, and the removal
// of those whose program is gone: only those, only files, and never one of a
// program that still runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "codec/safe_write.h"
#include "codec/temporary_names.h"

namespace {

using datafile_test::Bytes;
using datafile_test::ScratchDir;
using datafile_test::read_file;
using datafile_test::write_file;

// A child that waits until it is killed: a process that certainly runs.
class LiveProcess {
public:
    LiveProcess() {
        pid_ = fork();
        if (pid_ == 0) {
            for (;;) pause();
        }
    }
    ~LiveProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// The id of a process that has ended and been reaped.
pid_t ended_process() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

unsigned long long start_of(pid_t pid) {
    unsigned long long start = 0;
    EXPECT_TRUE(process_start_time(pid, start)) << pid;
    return start;
}

// A stat line with the given command name and start time, the other fields
// as the kernel writes them.
std::string stat_line(const std::string& command, const std::string& start) {
    std::string line = "4242 (" + command + ") S 1 4242 4242 0 -1 4194560 96 0 0 0 0 0 0 0 20 0 1 0 " + start;
    return line + " 5636096 241 18446744073709551615 1 1 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n";
}

TEST(TemporaryNames, TheStartTimeIsTheTwentySecondField) {
    const struct {
        std::string line;
        bool ok;
        unsigned long long start;
    } cases[] = {
        {stat_line("pelkin", "123456"), true, 123456},
        {stat_line("my editor", "77"), true, 77},           // a space in the name
        {stat_line("a) (b c) 9 9", "88"), true, 88},        // parentheses and numbers in it
        {stat_line(")", "99"), true, 99},
        {stat_line("pelkin", "18446744073709551615"), true, 18446744073709551615ull},
        {stat_line("pelkin", "18446744073709551616"), false, 0},  // past 64 bits
        {stat_line("pelkin", "12x"), false, 0},
        {"4242 (pelkin) S 1 4242 4242 0 -1 4194560 96 0 0 0 0 0 0 0 20 0 1 0\n", false, 0},  // cut before it
        {"4242 pelkin S 1 4242 4242 0 -1 4194560 96 0 0 0 0 0 0 0 20 0 1 0 5 6\n", false, 0},  // no name
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        unsigned long long start = 0;
        EXPECT_EQ(parse_start_time(c.line, start), c.ok);
        if (c.ok) {
            EXPECT_EQ(start, c.start);
        }
    }
}

// The start time read from /proc: a process started later has a later (or
// the same) one, and this process's own is the one its names carry.
TEST(TemporaryNames, StartTimesOfRealProcesses) {
    const unsigned long long mine = start_of(getpid());
    LiveProcess later;
    EXPECT_GE(start_of(later.pid()), mine);
    EXPECT_EQ(this_process().pid, getpid());
    EXPECT_EQ(this_process().start, mine);
    unsigned long long none = 0;
    EXPECT_FALSE(process_start_time(ended_process(), none));
}

TEST(TemporaryNames, NamesAreReadBackExactly) {
    const TemporaryOwner owner{4321, 987654};
    EXPECT_EQ(temporary_name("game.dat", owner, TemporaryRole::new_contents), ".game.dat.pelkin-4321-987654.tmp");
    EXPECT_EQ(temporary_name("game.dat", owner, TemporaryRole::old_file), ".game.dat.pelkin-4321-987654.old");
    const struct {
        const char* entry;
        bool ok;
        TemporaryOwner owner;
    } cases[] = {
        {".game.dat.pelkin-4321-987654.tmp", true, {4321, 987654}},
        {".game.dat.pelkin-4321-987654.old", true, {4321, 987654}},
        {".x.pelkin-1-0.tmp", true, {1, 0}},
        {".a.pelkin-b.pelkin-12-34.tmp", true, {12, 34}},  // the mark in the name itself
        {". .pelkin-5-6.tmp", true, {5, 6}},
        {"game.dat.pelkin-4321-987654.tmp", false, {}},    // no leading dot
        {".pelkin-4321-987654.tmp", false, {}},            // no name
        {"..pelkin-4321-987654.tmp", false, {}},           // no name either
        {"...pelkin-4321-987654.tmp", true, {4321, 987654}},  // the name "."
        {".game.dat.pelkin-4321-987654.tmp~", false, {}},
        {".game.dat.pelkin-4321-987654.TMP", false, {}},
        {".game.dat.pelkin-4321-987654.bak", false, {}},
        {".game.dat.pelkin-4321-987654", false, {}},
        {".game.dat.pelkin-4321.tmp", false, {}},
        {".game.dat.pelkin--987654.tmp", false, {}},
        {".game.dat.pelkin-4321-.tmp", false, {}},
        {".game.dat.pelkin-0-987654.tmp", false, {}},      // kill(0, ...) would mean the process group
        {".game.dat.pelkin-04321-987654.tmp", false, {}},  // not as the names are written
        {".game.dat.pelkin-+4321-987654.tmp", false, {}},
        {".game.dat.pelkin-4321-98x654.tmp", false, {}},
        {".game.dat.pelkin-1-2-3.tmp", false, {}},
        {".game.dat.pelkin-99999999999-1.tmp", false, {}},  // no process id is that large
        {".game.dat.Pelkin-4321-987654.tmp", false, {}},
        {".game.dat.XXXXXX", false, {}},                    // an older save's
        {".game.dat.pelkin4321-987654.tmp", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TemporaryOwner owner{-1, 1};
        EXPECT_EQ(parse_temporary_name(c.entry, owner), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(owner.pid, c.owner.pid);
        EXPECT_EQ(owner.start, c.owner.start);
    }
}

TEST(TemporaryNames, WhoseOwnerIsGone) {
    LiveProcess live;
    const unsigned long long live_start = start_of(live.pid());
    const pid_t ended = ended_process();
    const struct {
        const char* what;
        TemporaryOwner owner;
        bool gone;
    } cases[] = {
        {"a live process", {live.pid(), live_start}, false},
        {"a live process, start unknown", {live.pid(), 0}, false},
        {"another process with that id", {live.pid(), live_start + 1}, true},
        {"an ended process", {ended, 5}, true},
        {"an ended process, start unknown", {ended, 0}, true},
        {"this process", this_process(), false},
        {"this process's id before a restart", {getpid(), this_process().start + 1}, true},
        {"the first process", {1, start_of(1)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(owner_gone(c.owner), c.gone) << c.what;
}

// A folder holding temporary files of every kind of owner and names that only
// look alike: only the files of ended programs go.
TEST(TemporaryNames, StaleTemporariesAreRemovedAndNothingElse) {
    ScratchDir dir;
    LiveProcess live;
    const TemporaryOwner alive{live.pid(), start_of(live.pid())};
    const TemporaryOwner ended{ended_process(), 5};
    const TemporaryOwner reused{live.pid(), alive.start + 3};
    const TemporaryOwner unknown_ended{ended.pid, 0};
    auto name = [](const TemporaryOwner& o, TemporaryRole r = TemporaryRole::new_contents) {
        return temporary_name("game.dat", o, r);
    };
    const std::vector<std::string> stale = {
        name(ended), name(ended, TemporaryRole::old_file), name(reused), name(unknown_ended),
        temporary_name("a b (c).pcx", ended, TemporaryRole::new_contents),
    };
    const std::vector<std::string> kept = {
        name(alive), name(alive, TemporaryRole::old_file), name(this_process()),
        name({live.pid(), 0}),
        "game.dat", "game.dat.pelkin-" + std::to_string(ended.pid) + "-5.tmp",
        name(ended) + "~", ".game.dat.pelkin-0" + std::to_string(ended.pid) + "-5.tmp",
        ".game.dat.pelkin-" + std::to_string(ended.pid) + "-5.TMP", ".pelkin-" + std::to_string(ended.pid) + "-5.tmp",
        ".game.dat.AbC123",
    };
    for (const std::string& n : stale) write_file(dir.file(n), {1});
    for (const std::string& n : kept) write_file(dir.file(n), {2});
    // Named as one but not a file: a folder, and a link (to a file that stays).
    const std::string folder = temporary_name("sub", ended, TemporaryRole::new_contents);
    const std::string link = temporary_name("ln", ended, TemporaryRole::new_contents);
    ASSERT_EQ(mkdir(dir.file(folder).c_str(), 0755), 0);
    ASSERT_EQ(symlink("game.dat", dir.file(link).c_str()), 0);

    EXPECT_EQ(remove_stale_temporaries(dir.path()), static_cast<int>(stale.size()));
    for (const std::string& n : stale) EXPECT_FALSE(datafile_test::file_exists(dir.file(n))) << n;
    for (const std::string& n : kept) EXPECT_EQ(read_file(dir.file(n)), Bytes{2}) << n;
    struct stat st;
    EXPECT_EQ(lstat(dir.file(folder).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(lstat(dir.file(link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(remove_stale_temporaries(dir.path()), 0) << "nothing more to remove";
    EXPECT_EQ(remove_stale_temporaries(dir.file("no such folder")), 0);
}

// A save clears the folder it writes into, and no other, before it writes;
// its own temporary file carries this process.
TEST(TemporaryNames, ASaveClearsItsOwnFolderFirst) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.file("other").c_str(), 0755), 0);
    const TemporaryOwner ended{ended_process(), 5};
    const std::string here = dir.file(temporary_name("big.dat", ended, TemporaryRole::new_contents));
    const std::string there = dir.file("other/" + temporary_name("big.dat", ended, TemporaryRole::new_contents));
    write_file(here, {1});
    write_file(there, {1});
    std::string temp;
    ASSERT_TRUE(safe_write(dir.file("a.pal").c_str(), [&](const char* path) {
        temp = path;
        EXPECT_FALSE(datafile_test::file_exists(here)) << "cleared before the save writes";
        write_file(path, {9});
        return true;
    }));
    EXPECT_EQ(temp, dir.file(temporary_name("a.pal", this_process(), TemporaryRole::new_contents)));
    EXPECT_TRUE(datafile_test::file_exists(there)) << "a folder the save does not write into";

    // The same for a save of several files, into each of their folders.
    write_file(here, {1});
    EXPECT_EQ(safe_write_packfiles({{dir.file("x.dat"), "w", [](PACKFILE* f) { return pack_putc(1, f) == 1; }},
                                    {dir.file("other/x.h"), "w", [](PACKFILE* f) { return pack_putc(2, f) == 2; }}}),
              std::nullopt);
    EXPECT_FALSE(datafile_test::file_exists(here));
    EXPECT_FALSE(datafile_test::file_exists(there));
}

// The second name an ended save kept for the old file is no link of the
// user's: it goes before the links are counted.
TEST(TemporaryNames, AStaleSecondNameIsNotCountedAsALink) {
    ScratchDir dir;
    const std::string target = dir.file("game.dat");
    write_file(target, {1});
    const TemporaryOwner ended{ended_process(), 5};
    ASSERT_EQ(link(target.c_str(), dir.file(temporary_name("game.dat", ended, TemporaryRole::old_file)).c_str()), 0);
    EXPECT_EQ(resolve_write_target(target.c_str()).links, 1u);

    LiveProcess live;
    const std::string saving = dir.file(temporary_name("game.dat", {live.pid(), 0}, TemporaryRole::old_file));
    ASSERT_EQ(link(target.c_str(), saving.c_str()), 0);
    EXPECT_EQ(resolve_write_target(target.c_str()).links, 2u) << "a running save's is left to it";
    EXPECT_TRUE(datafile_test::file_exists(saving));
}

}  // namespace
