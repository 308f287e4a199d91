// How a failed save of the editor is told: message 8 with the reason under
// it, what stands in the way of writing there first, else what the system
// said of the write (the disk being full among them, which no test can
// bring about for an ordinary user, so it is handed in as the write's errno).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "files/save_report.h"
#include "files/sprite_files_testing.h"

namespace {

using namespace sprite_files_testing;

class SaveReport : public SpriteFileTest {};

TEST_F(SaveReport, AFailedSaveShowsMessageEightWithItsReason) {
    const std::string file = dir.file("ball.pcx"), gone = dir.file("gone");
    datafile_test::write_file(file, {1, 2, 3});
    mkdir(dir.file("folder.pcx").c_str(), 0755);
    const struct {
        const char* what;
        SaveResult result;
        std::string path;
        int error;
        int message;
        std::string reason;
        bool answer;
    } cases[] = {
        {"a full disk", SaveResult::failed, file, ENOSPC, gui::MESSAGE_OPEN_ERROR,
         "could not be written (No space left on device)", false},
        {"a new file on a full disk", SaveResult::failed, dir.file("new.pcx"), ENOSPC, gui::MESSAGE_OPEN_ERROR,
         "could not be written (No space left on device)", false},
        {"a folder removed since it was listed", SaveResult::failed, gone + "/ball.pcx", ENOENT,
         gui::MESSAGE_OPEN_ERROR, "its folder " + gone + " does not exist", false},
        {"a folder in the file's place", SaveResult::failed, dir.file("folder.pcx"), 0, gui::MESSAGE_OPEN_ERROR,
         "is a folder", false},
        {"nothing known", SaveResult::failed, file, 0, gui::MESSAGE_OPEN_ERROR, "could not be written", false},
        {"no memory", SaveResult::no_memory, file, ENOMEM, gui::MESSAGE_NO_MEMORY, "", false},
        {"saved", SaveResult::ok, file, 0, NO_MESSAGE, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool answer = !c.answer;
        EXPECT_EQ(message_shown([&] { answer = report_save_failure(c.result, c.path.c_str(), c.error); }, c.reason),
                  c.message);
        EXPECT_EQ(answer, c.answer);
    }
}

// The errno of the failed write reaches the box: the file size limit stands
// in for a full disk and fails the write itself, past every check.
TEST_F(SaveReport, WhatTheSystemSaidOfTheWriteIsTold) {
    const std::string path = dir.file("big.pal");
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*const saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int shown = message_shown([&] {
        save_packfile_told(path.c_str(), "w", [](PACKFILE* f) { return pack_fwrite("0123456789ABCDEF", 16, f) == 16; });
    }, "could not be written (File too large)");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_handler);
    EXPECT_EQ(shown, gui::MESSAGE_OPEN_ERROR);
    EXPECT_FALSE(datafile_test::file_exists(path));
}

}  // namespace
