// The subcommands' command lines: what each good one asks for, and every
// kind of bad one refused as a usage error with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line_testing.h"

namespace {

using command_line_testing::options_of;
using command_line_testing::parse;

struct BadLine {
    std::vector<std::string> words;
    const char* reason;  // a part of the error line
};

TEST(CliArguments, EveryBadCommandLineIsAUsageErrorWithItsReason) {
    const BadLine cases[] = {
        {{"list"}, "needs one FILE.dat"},
        {{"list", "a.dat", "b.dat"}, "takes only one FILE.dat"},
        {{"list", "a.dat", "--jsn"}, "unknown option --jsn"},
        {{"list", "a.dat", "-j"}, "unknown option -j"},
        {{"list", "a.dat", "--json=yes"}, "--json takes no value"},
        {{"export", "a.dat"}, "needs FILE.dat and OUTDIR"},
        {{"export", "a.dat", "out", "--format", "jpg"}, "--format takes png, pcx or pbm, not \"jpg\""},
        {{"export", "a.dat", "out", "--format"}, "--format needs a value (png|pcx|pbm)"},
        {{"export", "a.dat", "out", "--pbm", "tc"}, "--pbm goes with --format pbm"},
        {{"export", "a.dat", "out", "--format=pbm", "--pbm=xlib"}, "--pbm takes djgpp or tc"},
        {{"import", "a.dat"}, "needs FILE.dat and one IMAGE or more"},
        {{"import", "a.dat", "b.png", "--palette", "remap-not-zero"},
         "--palette takes keep, replace, remap or remap-not-0, not \"remap-not-zero\""},
        {{"convert", "a.dat"}, "needs IN.dat and OUT.dat"},
        {{"convert", "a.dat", "b.dat", "c.dat"}, "takes only IN.dat and OUT.dat"},
        {{"convert", "a.dat", "b.dat", "--layout", "v23"}, "--layout takes v22 or v21"},
        {{"convert", "a.dat", "b.dat", "--packed", "--plain"}, "--packed and --plain cannot go together"},
        {{"sheet", "a.dat", "s.png", "--columns", "0"}, "--columns takes a whole number from 1 to 4096, not \"0\""},
        {{"sheet", "a.dat", "s.png", "--columns", "-3"}, "--columns takes a whole number"},
        {{"sheet", "a.dat", "s.png", "--columns", " 3"}, "--columns takes a whole number"},
        {{"sheet", "a.dat", "s.png", "--columns", "0x10"}, "--columns takes a whole number"},
        {{"sheet", "a.dat", "s.png", "--padding", "99999999999"}, "--padding takes a whole number from 0 to 1024"},
        {{"sheet", "a.dat", "s.png", "--json="}, "--json needs a file name"},
        {{"unsheet", "s.png", "a.dat"}, "give --cell WxH or --json SHEET.json"},
        {{"unsheet", "s.png", "a.dat", "--cell", "16x16", "--json", "s.json"}, "--cell and --json cannot go together"},
        {{"unsheet", "s.png", "a.dat", "--json", "s.json", "--padding", "1"}, "--padding goes with --cell, not --json"},
        {{"unsheet", "s.png", "a.dat", "--json", "s.json", "--name", "X"}, "--name goes with --cell, not --json"},
        {{"unsheet", "s.png", "a.dat", "--cell", "16"}, "--cell takes WIDTHxHEIGHT"},
        {{"unsheet", "s.png", "a.dat", "--cell", "0x16"}, "--cell takes WIDTHxHEIGHT, each from 1 to 65535"},
        {{"unsheet", "s.png", "a.dat", "--cell", "16x"}, "--cell takes WIDTHxHEIGHT"},
        {{"unsheet", "s.png", "a.dat", "--cell", "16x16x2"}, "--cell takes WIDTHxHEIGHT"},
        {{"unsheet", "s.png", "a.dat", "--cell", "8x8", "--name="}, "--name needs a prefix"},
        {{"unsheet", "s.png"}, "needs SHEET.png and FILE.dat"},
        {{"sheet", "a.dat"}, "needs FILE.dat and OUT.png"},
        {{"sheet", "a.dat", "s.png", "--json-form", "hash"}, "--json-form goes with --json OUT.json"},
        {{"sheet", "a.dat", "s.png", "--json", "s.json", "--json-form", "tree"}, "--json-form"},
        {{"help", "lst"}, "no command \"lst\""},
        {{"help", "list", "export"}, "help takes one command"},
        {{"--version", "list"}, "--version takes nothing more"},
    };
    for (const BadLine& c : cases) {
        const ParsedCommandLine p = parse(c.words);
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        EXPECT_EQ(p.outcome, ParseOutcome::usage_error) << line;
        EXPECT_NE(p.error.find(c.reason), std::string::npos) << line << "gave: " << p.error;
        // The usage shown after the error is the command's own.
        const std::string usage = usage_text(p.command);
        EXPECT_EQ(usage.rfind("Usage: pelkin", 0), 0u) << line;
        if (!p.command.empty()) {
            EXPECT_NE(usage.find("pelkin " + p.command + " "), std::string::npos) << line;
        }
    }
}

TEST(CliArguments, HelpIsAskedAnywhereBeforeTheEndOfOptionsWhateverElseIsWrong) {
    struct {
        std::vector<std::string> words;
        const char* command;
    } cases[] = {
        {{"--help"}, ""},      {{"-h"}, ""},
        {{"help"}, ""},        {{"help", "sheet"}, "sheet"},
        {{"export", "--help"}, "export"},
        {{"export", "--bad", "-h"}, "export"},
        {{"unsheet", "x.png", "--help", "--cell"}, "unsheet"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine p = parse(c.words);
        EXPECT_EQ(p.outcome, ParseOutcome::help) << c.words[0];
        EXPECT_EQ(p.command, c.command);
    }
    // After "--" a "--help" is a file's name.
    const ListOptions o = options_of<ListOptions>({"list", "--", "--help"});
    EXPECT_EQ(o.file, "--help");
    EXPECT_EQ(parse({"--version"}).outcome, ParseOutcome::version);
}

TEST(CliArguments, OptionsComeAnywhereInEitherSpellingAndTheLastValueHolds) {
    const ExportOptions e = options_of<ExportOptions>(
        {"export", "--format=pcx", "game.dat", "out", "BALL", "--format", "pbm", "--pbm", "tc", "hero"});
    EXPECT_EQ(e.file, "game.dat");
    EXPECT_EQ(e.folder, "out");
    EXPECT_EQ(e.names, (std::vector<std::string>{"BALL", "hero"}));
    EXPECT_EQ(e.format, ImageFormat::pbm);
    EXPECT_TRUE(e.pbm_one_byte_header);

    const ExportOptions plain = options_of<ExportOptions>({"export", "game.dat", "out", "--", "-weird", "--format"});
    EXPECT_EQ(plain.format, ImageFormat::png);
    EXPECT_FALSE(plain.pbm_one_byte_header);
    EXPECT_EQ(plain.names, (std::vector<std::string>{"-weird", "--format"}));

    // A lone "-" is a name, as it is to most tools.
    EXPECT_EQ(options_of<ListOptions>({"list", "-"}).file, "-");
}

TEST(CliArguments, EachCommandGetsWhatItWasAskedFor) {
    const ListOptions l = options_of<ListOptions>({"list", "--json", "game.dat"});
    EXPECT_TRUE(l.json);

    const ImportOptions i = options_of<ImportOptions>({"import", "game.dat", "a.png", "b.pcx", "--palette=remap-not-0"});
    EXPECT_EQ(i.images, (std::vector<std::string>{"a.png", "b.pcx"}));
    ASSERT_TRUE(i.palette.has_value());
    EXPECT_EQ(*i.palette, PaletteMode::remap_not_zero);
    EXPECT_FALSE(options_of<ImportOptions>({"import", "game.dat", "a.png"}).palette.has_value());

    const ConvertOptions c = options_of<ConvertOptions>({"convert", "in.dat", "out.dat", "--layout", "v21", "--plain",
                                                         "--drop-objects"});
    EXPECT_EQ(c.layout, DatafileLayout::v21);
    EXPECT_EQ(c.packed, false);
    EXPECT_TRUE(c.drop_objects);
    const ConvertOptions as_is = options_of<ConvertOptions>({"convert", "in.dat", "out.dat"});
    EXPECT_FALSE(as_is.layout.has_value());
    EXPECT_FALSE(as_is.packed.has_value());
    EXPECT_EQ(options_of<ConvertOptions>({"convert", "in.dat", "out.dat", "--packed"}).packed, true);

    const SheetOptions s = options_of<SheetOptions>(
        {"sheet", "game.dat", "s.png", "--json", "s.json", "--columns", "4", "--padding", "0", "WALK"});
    EXPECT_EQ(s.image, "s.png");
    EXPECT_EQ(s.json, "s.json");
    EXPECT_EQ(s.columns, 4);
    EXPECT_EQ(s.padding, 0);
    EXPECT_EQ(s.names, std::vector<std::string>{"WALK"});
    EXPECT_EQ(options_of<SheetOptions>({"sheet", "game.dat", "s.png"}).columns, 0);
    EXPECT_EQ(s.json_form, SheetJsonForm::array);
    EXPECT_EQ(options_of<SheetOptions>({"sheet", "game.dat", "s.png", "--json-form=hash", "--json", "s.json"}).json_form,
              SheetJsonForm::hash);

    const UnsheetOptions u =
        options_of<UnsheetOptions>({"unsheet", "s.png", "game.dat", "--cell", "16X24", "--padding", "2", "--name", "walk"});
    ASSERT_TRUE(u.cell.has_value());
    EXPECT_EQ(u.cell->w, 16);
    EXPECT_EQ(u.cell->h, 24);
    EXPECT_EQ(u.padding, 2);
    EXPECT_EQ(u.prefix, "walk");
    const UnsheetOptions j = options_of<UnsheetOptions>({"unsheet", "s.png", "game.dat", "--json", "s.json",
                                                         "--palette", "replace"});
    EXPECT_FALSE(j.cell.has_value());
    EXPECT_EQ(j.json, "s.json");
    EXPECT_EQ(j.palette, PaletteMode::replace);
}

TEST(CliArguments, OnlyASubcommandOrAHelpOrVersionRequestLeavesTheEditorAside) {
    for (const char* first : {"list", "export", "import", "convert", "sheet", "unsheet", "help", "--help", "-h",
                              "--version"})
        EXPECT_TRUE(is_command_line(first)) << first;
    for (const char* first : {"game.dat", "--scale", "--scale=2", "--", "./list", "List", "lists", "-", ""})
        EXPECT_FALSE(is_command_line(first)) << first;
    EXPECT_FALSE(is_command_line(nullptr));
}

TEST(CliArguments, TheHelpOfEachCommandShowsItsUsageAndEveryOption) {
    for (const char* command : {"list", "export", "import", "convert", "sheet", "unsheet"}) {
        const std::string help = help_text(command);
        EXPECT_EQ(help.rfind(std::string("Usage: pelkin ") + command, 0), 0u) << command;
        EXPECT_NE(help_text("").find(std::string("  ") + command + " "), std::string::npos) << command;
    }
    for (const char* option : {"--format png", "--format pcx", "--format pbm", "--pbm djgpp"})
        EXPECT_NE(help_text("export").find(option), std::string::npos) << option;
    for (const char* option : {"keep", "replace", "remap", "remap-not-0"})
        EXPECT_NE(help_text("import").find(std::string("--palette ") + option), std::string::npos) << option;
    for (const char* option : {"--layout v22", "--layout v21", "--packed", "--plain", "--drop-objects"})
        EXPECT_NE(help_text("convert").find(option), std::string::npos) << option;
    EXPECT_EQ(version_text(), "pelkin 2.02");
}

}  // namespace
