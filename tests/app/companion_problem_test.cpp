// The line on standard error that says what is wrong with a companion file:
// the file by its full path, made safe for a terminal, then the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/companion_problem.h"

namespace {

TEST(CompanionProblem, TheLineNamesTheFullPathAndTheReason) {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    const std::string cwd = here;
    const struct {
        std::string path, line;
    } cases[] = {
        {"/usr/share/pelkin/pelkin.dat", "pelkin: /usr/share/pelkin/pelkin.dat: no such file"},
        {"pelkin.dat", "pelkin: " + cwd + "/pelkin.dat: no such file"},
        {"./build/pelkin.dat", "pelkin: " + cwd + "/build/pelkin.dat: no such file"},
        {"/tmp/odd\nname/pelkin.dat", "pelkin: /tmp/odd\\nname/pelkin.dat: no such file"},
    };
    for (const auto& c : cases) EXPECT_EQ(companion_problem_line(c.path, "no such file"), c.line) << c.path;
}

}  // namespace
