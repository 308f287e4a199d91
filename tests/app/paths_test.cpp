// Finding the companion files beside the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/startup.h"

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
    COMPANION_PATHS p = companion_paths(program.c_str());
    EXPECT_EQ(p.resources, std::string(PELKIN_BUILD_DIR) + "/pelkin.dat");
    EXPECT_EQ(p.filters, std::string(PELKIN_BUILD_DIR) + "/filters.rc");
    EXPECT_EQ(p.config, std::string(PELKIN_BUILD_DIR) + "/pelkin.cfg");
}

}  // namespace
