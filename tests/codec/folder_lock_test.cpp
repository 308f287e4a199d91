// The folder lock: one holder at a time, whether the other is this process
// through another descriptor or another process; a wait that ends when the
// holder lets go or when its limit has passed; nothing to hold where the
// folder cannot be opened; and a lock that goes with its holder alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "codec/datafile_test_support.h"
#include "codec/folder_lock.h"

namespace {

using datafile_test::ScratchDir;
using namespace std::chrono_literals;

// A short limit for the waits that must run out: the real one is 10 s.
constexpr auto SHORT_WAIT = 50ms;

// Another process that holds the folder's lock from its start until it is
// told to let go (or the test ends).
class OtherHolder {
public:
    explicit OtherHolder(const std::string& folder) {
        int held[2], go[2];
        if (pipe(held) != 0 || pipe(go) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(held[0]);
            close(go[1]);
            FolderLock lock;
            const char answer = lock.try_take(folder) == FolderLockTry::taken ? 'y' : 'n';
            if (write(held[1], &answer, 1) != 1) _exit(1);
            char c;
            while (read(go[0], &c, 1) < 0) {
            }
            _exit(0);
        }
        close(held[1]);
        close(go[0]);
        go_ = go[1];
        char answer = 'n';
        taken_ = pid_ > 0 && read(held[0], &answer, 1) == 1 && answer == 'y';
        close(held[0]);
    }
    ~OtherHolder() { let_go(); }
    bool taken() const { return taken_; }
    // Tells it to end, which lets go of the lock, and waits until it has.
    void let_go() {
        if (go_ >= 0) close(go_);
        go_ = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Tells it to end without waiting for it.
    void let_go_soon() {
        if (go_ >= 0) close(go_);
        go_ = -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool taken_ = false;
};

TEST(FolderLock, AnotherHolderKeepsItUntilItLetsGo) {
    ScratchDir dir;
    struct Holder {
        std::function<bool()> take;
        std::function<void()> let_go;
    };
    FolderLock second;
    std::unique_ptr<OtherHolder> other;
    const struct {
        const char* who;
        Holder holder;
    } cases[] = {
        {"another descriptor of this process",
         {[&] { return second.try_take(dir.path()) == FolderLockTry::taken; }, [&] { second.release(); }}},
        {"another process",
         {[&] {
              other = std::make_unique<OtherHolder>(dir.path());
              return other->taken();
          },
          [&] { other.reset(); }}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(c.holder.take());
        FolderLock mine;
        EXPECT_EQ(mine.try_take(dir.path()), FolderLockTry::held_elsewhere);
        EXPECT_EQ(take_folder_lock(mine, dir.path(), SHORT_WAIT), FolderLockTry::held_elsewhere);
        EXPECT_FALSE(mine.held());
        c.holder.let_go();
        EXPECT_EQ(mine.try_take(dir.path()), FolderLockTry::taken);
        EXPECT_TRUE(mine.held());
    }
}

// The holder lets go while the wait goes on: the waiter gets it.
TEST(FolderLock, AWaitEndsWhenTheHolderLetsGo) {
    ScratchDir dir;
    OtherHolder other(dir.path());
    ASSERT_TRUE(other.taken());
    other.let_go_soon();
    FolderLock mine;
    EXPECT_EQ(take_folder_lock(mine, dir.path(), FOLDER_LOCK_WAIT), FolderLockTry::taken);
    EXPECT_TRUE(mine.held());
}

// Only the lock's own holder keeps it: a move hands it on, the end of the
// holder or a release lets go, and taking another folder lets go of the first.
TEST(FolderLock, TheLockGoesWithItsHolder) {
    ScratchDir a, b;
    FolderLock probe;
    {
        FolderLock first;
        ASSERT_EQ(first.try_take(a.path()), FolderLockTry::taken);
        FolderLock moved(std::move(first));
        EXPECT_FALSE(first.held());
        EXPECT_TRUE(moved.held());
        first.release();
        EXPECT_EQ(probe.try_take(a.path()), FolderLockTry::held_elsewhere) << "the moved-from lock let nothing go";
        FolderLock assigned;
        ASSERT_EQ(assigned.try_take(b.path()), FolderLockTry::taken);
        assigned = std::move(moved);
        EXPECT_EQ(probe.try_take(b.path()), FolderLockTry::taken) << "assigning let go of b";
        probe.release();
        EXPECT_EQ(probe.try_take(a.path()), FolderLockTry::held_elsewhere);
    }
    EXPECT_EQ(probe.try_take(a.path()), FolderLockTry::taken) << "the holder's end let go";

    FolderLock one;
    ASSERT_EQ(one.try_take(a.path()), FolderLockTry::held_elsewhere);
    probe.release();
    ASSERT_EQ(one.try_take(a.path()), FolderLockTry::taken);
    ASSERT_EQ(one.try_take(b.path()), FolderLockTry::taken);
    EXPECT_EQ(probe.try_take(a.path()), FolderLockTry::taken) << "taking b let go of a";
}

// A program started while the lock is held must not go on holding it once
// the holder lets go.
TEST(FolderLock, AProgramStartedMeanwhileDoesNotKeepIt) {
    ScratchDir dir;
    FolderLock lock;
    ASSERT_EQ(lock.try_take(dir.path()), FolderLockTry::taken);
    // The pipe's end closes on exec: reading it ends once the program runs.
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    close(started[1]);
    char c;
    EXPECT_EQ(read(started[0], &c, 1), 0);
    close(started[0]);
    lock.release();
    FolderLock other;
    EXPECT_EQ(other.try_take(dir.path()), FolderLockTry::taken);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Where no folder can be opened nobody can hold a lock, so there is nothing
// to wait for: the change goes on and finds by itself that it cannot write.
TEST(FolderLock, NoFolderGivesNoLockAndNoWait) {
    ScratchDir dir;
    datafile_test::write_file(dir.file("plain"), {1});
    for (const std::string& folder : {dir.file("missing"), dir.file("plain"), dir.file("missing/deeper")}) {
        SCOPED_TRACE(folder);
        FolderLock lock;
        EXPECT_EQ(lock.try_take(folder), FolderLockTry::no_lock);
        EXPECT_EQ(take_folder_lock(lock, folder, FOLDER_LOCK_WAIT), FolderLockTry::no_lock);
        EXPECT_FALSE(lock.held());
    }
}

// The folder is the one the save renames into: the end of the name's links.
TEST(FolderLock, TheFolderOfASaveIsWhereItsLinksEnd) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.file("real").c_str(), 0755), 0);
    ASSERT_EQ(symlink("real/game.dat", dir.file("game.dat").c_str()), 0);
    ASSERT_EQ(symlink("real/none.dat", dir.file("dangling.dat").c_str()), 0);
    const struct {
        std::string path, folder;
    } cases[] = {
        {"game.dat", "."},
        {"/game.dat", "/"},
        {"/a/b/game.dat", "/a/b"},
        {dir.file("new.dat"), dir.path()},
        {dir.file("game.dat"), dir.file("real")},
        {dir.file("dangling.dat"), dir.file("real")},
    };
    for (const auto& c : cases) EXPECT_EQ(save_folder_of(c.path.c_str()), c.folder) << c.path;
}

}  // namespace
