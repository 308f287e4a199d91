// The editor's command line: a datafile and a scale in either order, and
// every word it does not take refused before a window opens, with a line
// that says what was not understood.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "shell/window_scale.h"

namespace {

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pelkin");
    return parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ADatafileAndAScaleInEitherOrder) {
    const struct { std::vector<const char*> args; const char* datafile; int scale; } cases[] = {
        {{}, "", SCALE_NOT_GIVEN},
        {{"bank.dat"}, "bank.dat", SCALE_NOT_GIVEN},
        {{"--scale", "2"}, "", 2},
        {{"--scale=3", "bank.dat"}, "bank.dat", 3},
        {{"bank.dat", "--scale", "auto"}, "bank.dat", SCALE_AUTOMATIC},
        {{"--scale", "2", "--scale", "4"}, "", 4},  // the last word counts
        {{"--", "--scale"}, "--scale", SCALE_NOT_GIVEN},
        {{"--", "-x.dat"}, "-x.dat", SCALE_NOT_GIVEN},
        {{"--", "lsit"}, "lsit", SCALE_NOT_GIVEN},  // after "--" a file, whatever its name
        {{"-"}, "-", SCALE_NOT_GIVEN},  // a file name, not an option
        // Named like a command, but as a file: the editor's.
        {{"./list"}, "./list", SCALE_NOT_GIVEN},
        {{"lsit.dat"}, "lsit.dat", SCALE_NOT_GIVEN},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.error, "") << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(line.datafile, c.datafile);
        EXPECT_EQ(line.scale, c.scale);
    }
}

TEST(CommandLine, AWrongScaleIsAnErrorThatSaysWhatIsWanted) {
    const struct { std::vector<const char*> args; const char* error; } cases[] = {
        {{"--scale"}, "--scale takes 1, 2, 3, 4 or auto"},
        {{"bank.dat", "--scale", "7"}, "--scale takes 1, 2, 3, 4 or auto, not \"7\""},
        {{"--scale=big"}, "--scale takes 1, 2, 3, 4 or auto, not \"big\""},
        {{"--scale="}, "--scale takes 1, 2, 3, 4 or auto, not \"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.args).error, c.error);
}

// Each of these once started the editor, which in a build script with a
// display waits for a user who is not there.
TEST(CommandLine, AnUnknownOptionAMistypedCommandOrASecondFileIsRefused) {
    const struct { std::vector<const char*> args; const char* error; } cases[] = {
        {{"--jsno"}, "unknown option --jsno"},
        {{"-x"}, "unknown option -x"},
        {{"--scaled"}, "unknown option --scaled; did you mean --scale?"},
        {{"--sclae=2", "bank.dat"}, "unknown option --sclae; did you mean --scale?"},
        {{"bank.dat", "--hepl"}, "unknown option --hepl; did you mean --help?"},
        {{"--verison"}, "unknown option --verison; did you mean --version?"},
        {{"lsit", "g.dat"}, "no command \"lsit\"; did you mean list?"},
        {{"--scale", "2", "Exprot", "g.dat", "out"}, "no command \"Exprot\"; did you mean export?"},
        {{"unshet", "s.png", "g.dat"}, "no command \"unshet\"; did you mean unsheet?"},
        {{"a.dat", "b.dat"}, "the editor opens one datafile, and \"b.dat\" is one more"},
        {{"game", "b.dat"}, "the editor opens one datafile, and \"b.dat\" is one more"},
        {{"--", "a.dat", "--scale"}, "the editor opens one datafile, and \"--scale\" is one more"},
        {{"--", "lsit", "g.dat"}, "the editor opens one datafile, and \"g.dat\" is one more"},
        // Alone, a near miss of a command that names no file is the command mistyped.
        {{"lsit"}, "no command \"lsit\"; did you mean list?"},
        {{"shet"}, "no command \"shet\"; did you mean sheet?"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.args).error, c.error) << c.args[0];
}

TEST(CommandLine, AFileNamedLikeACommandOpensAndOneNamedLikeAnOptionIsShownTheWay) {
    char folder[] = "/tmp/pelkin_command_line_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    for (const char* name : {"lsit", "-game.dat"}) {
        std::FILE* f = std::fopen(name, "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    const CommandLine line = parse({"lsit"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.datafile, "lsit");
    // A file whose name starts with "-" goes after "--", and the error says so.
    EXPECT_EQ(parse({"-game.dat"}).error,
              "unknown option -game.dat; a file of that name goes after \"--\" (pelkin -- -game.dat)");
    EXPECT_EQ(parse({"--", "-game.dat"}).datafile, "-game.dat");
    std::remove("lsit");
    std::remove("-game.dat");
    ASSERT_EQ(chdir(old), 0);
    rmdir(folder);
}

TEST(CommandLine, TheUsageNamesTheEditorTheCommandsAndTheHelp) {
    const std::string usage = command_line_usage();
    EXPECT_NE(usage.find("Usage: pelkin [--scale 1|2|3|4|auto] [FILE.dat]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("pelkin list|export|import|convert|sheet|unsheet|palette|anim|gif ARGUMENTS..."), std::string::npos) << usage;
    EXPECT_NE(usage.find("More: pelkin --help"), std::string::npos) << usage;
}

}  // namespace
