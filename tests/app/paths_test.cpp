// Finding the companion files beside the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "codec/datafile_test_support.h"
#include "reliability/reliability_support.h"

namespace {

TEST(CompanionPaths, FileNameReplacesTheProgramNameInItsDirectory) {
    struct Case { const char* program; const char* expected; } cases[] = {
        {"/opt/pelkin/bin/pelkin", "/opt/pelkin/bin/pelkin.cfg"},
        {"./pelkin", "./pelkin.cfg"},
        {"build/pelkin", "build/pelkin.cfg"},
        {"C:\\GAMES\\PELKIN.EXE", "C:/GAMES/pelkin.cfg"},  // backslashes count as separators
        {"a/b\\c/pelkin", "a/b/c/pelkin.cfg"},
    };
    for (const Case& c : cases) EXPECT_EQ(path_beside_program(c.program, "pelkin.cfg"), c.expected) << c.program;
}

TEST(CompanionPaths, ProgramWithoutDirectoryIsFoundThroughTheRunningExecutable) {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string self(exe, static_cast<size_t>(n));
    std::string dir = self.substr(0, self.rfind('/') + 1);
    EXPECT_EQ(path_beside_program("pelkin", "filters.rc"), dir + "filters.rc");
}

TEST(CompanionPaths, BuildTreeKeepsAllThreeFilesBesideTheProgram) {
    const std::string program = std::string(PELKIN_BUILD_DIR) + "/pelkin";
    CompanionPaths p = companion_paths(program.c_str());
    EXPECT_EQ(p.resources, std::string(PELKIN_BUILD_DIR) + "/pelkin.dat");
    EXPECT_EQ(p.filters, std::string(PELKIN_BUILD_DIR) + "/filters.rc");
    EXPECT_EQ(p.config, std::string(PELKIN_BUILD_DIR) + "/pelkin.cfg");
    EXPECT_EQ(p.config_save, p.config);
}

// A program in a folder the user cannot write (run as "nobody" when the tests
// run as root, whom no folder refuses): the configuration is saved to the
// user's folder, and read from beside the program until the user has one.
TEST(CompanionPaths, AConfigurationBesideAReadOnlyProgramIsReadUntilTheUserHasOne) {
    datafile_test::ScratchDir dir;
    const std::string program_dir = dir.file("program"), user_dir = dir.file("user");
    ASSERT_EQ(mkdir(program_dir.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(user_dir.c_str(), 0777), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string beside = program_dir + "/pelkin.cfg", own = user_dir + "/pelkin/pelkin.cfg";
    const std::string program = program_dir + "/pelkin";
    const struct {
        bool beside_exists, own_exists;
        std::string read;
    } cases[] = {{true, false, beside}, {true, true, own}, {false, false, own}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        chmod(program_dir.c_str(), 0755);
        std::remove(beside.c_str());
        std::system(("rm -rf '" + user_dir + "/pelkin'").c_str());
        if (c.beside_exists) datafile_test::write_file(beside, {1});
        if (c.own_exists) {
            mkdir((user_dir + "/pelkin").c_str(), 0777);
            datafile_test::write_file(own, {2});
        }
        ASSERT_EQ(chmod(program_dir.c_str(), 0555), 0);
        reliability::ChildLimits nobody;
        nobody.as_nobody = true;
        const reliability::ChildResult child = reliability::run_in_child(nobody, [&] {
            setenv("XDG_CONFIG_HOME", user_dir.c_str(), 1);
            const CompanionPaths p = companion_paths(program.c_str());
            std::printf("%s\n%s\n", p.config.c_str(), p.config_save.c_str());
            return 0;
        });
        chmod(program_dir.c_str(), 0755);
        if (!child.set_up) GTEST_SKIP() << "the child could not drop to an unprivileged user";
        EXPECT_EQ(child.output, c.read + "\n" + own + "\n");
    }
}

}  // namespace
