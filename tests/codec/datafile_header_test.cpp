// The header of object indexes: every identifier unique, as C and the
// game see it and as the reader reads it back, with the identifier going to
// the sprite that is named so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "codec/datafile_header.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"

namespace {

using namespace datafile_test;

const std::string LONG_X(300, 'X');

// Names that clash in the header, in bank order, with the identifier each
// must get.  An unnamed image (null) reads back as SPRITE_nnn of its place.
struct Clash {
    const char* name;
    std::string id;
};
const std::vector<Clash> CLASHES = {
    {"DUP", "DUP"},
    {"DUP", "DUP_3"},  // DUP_2 is a sprite's own name, below
    {"DUP", "DUP_4"},
    {"DUP", "DUP_5"},
    {"PALETTE_0", "PALETTE_0_2"},  // the palette's define comes first
    {"DUP_2", "DUP_2"},
    {"..", "___2"},  // spelt __, which the next sprite is named
    {"__", "__"},
    {"_", "_"},
    {"_", "__2"},
    {nullptr, "SPRITE_010_2"},  // SPRITE_010 is the next sprite's name
    {"SPRITE_010", "SPRITE_010"},
    {LONG_X.c_str(), LONG_X},  // read back as its first 255 characters
    {LONG_X.c_str(), std::string(MAX_READ_NAME_LENGTH - 2, 'X') + "_2"},
    {"HERO WALK", "HERO_WALK_2"},  // HERO_WALK is a sprite's own name
    {"HERO_WALK", "HERO_WALK"},
};

class DatafileHeader : public ::testing::Test {
protected:
    DatafileHeader() {
        test_palette(palette);
        for (const Clash& c : CLASHES) bank.add(c.name, 1, 1);
    }
    std::vector<std::string> expected_ids() const {
        std::vector<std::string> ids;
        for (const Clash& c : CLASHES) ids.push_back(c.id);
        return ids;
    }
    TestBank bank;
    PALETTE palette;
    ScratchDir dir;
};

TEST_F(DatafileHeader, ClashingNamesGetSuffixesThatClashWithNothing) {
    const std::vector<std::string> ids = header_identifiers(bank.bank);
    EXPECT_EQ(ids, expected_ids());
    // Unique as the reader sees them too: in upper case, cut to its length.
    std::set<std::string> read_back{"PALETTE_0"};
    for (const std::string& id : ids) EXPECT_TRUE(read_back.insert(id.substr(0, MAX_READ_NAME_LENGTH)).second) << id;
}

// A game includes the header: gcc must see no define twice, and each
// identifier must be its sprite's object number.
TEST_F(DatafileHeader, CompilesWithoutWarningsAndNumbersEverySprite) {
    ASSERT_EQ(encode_datafile_file(dir.file("game.dat").c_str(), bank.bank, palette, {DatafileLayout::v21, false},
                                  nullptr),
              DatafileWriteResult::ok);
    std::string program = "#include \"game.h\"\n_Static_assert(PALETTE_0 == 0, \"PALETTE_0\");\n";
    int object = 0;
    for (const std::string& id : expected_ids())
        program += "_Static_assert(" + id + " == " + std::to_string(++object) + ", \"" + id + "\");\n";
    write_file(dir.file("game.c"), memory_stream::bytes_of(program));
    const std::string compile = "cd '" + dir.path() + "' && gcc -std=c11 -Wall -Wextra -Werror -c game.c -o game.o";
    EXPECT_EQ(std::system((compile + " 2> gcc.txt").c_str()), 0) << [&] {
        const Bytes said = read_file(dir.file("gcc.txt"));
        return std::string(said.begin(), said.end());
    }();
}

// Loaded again, each sprite has the name its identifier reads back as, and
// the names the header spells exactly are the sprites' own.
TEST_F(DatafileHeader, EverySpriteReadsBackUnderItsOwnName) {
    ASSERT_EQ(encode_datafile_file(dir.file("game.dat").c_str(), bank.bank, palette, {DatafileLayout::v21, false},
                                  nullptr),
              DatafileWriteResult::ok);
    DatafileContents contents;
    ASSERT_EQ(decode_datafile_file(dir.file("game.dat").c_str(), contents), DatafileError::none);
    std::vector<std::string> names, expected;
    for (const DatafileEntry& e : contents.entries) names.push_back(e.name);
    for (const std::string& id : expected_ids()) expected.push_back(id.substr(0, MAX_READ_NAME_LENGTH));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(header_read_back_names(bank.bank), expected) << "what a save and a load would make of the names";
}

// Many sprites of one name are numbered on from the last suffix given.
TEST(DatafileHeaderSuffixes, ManySpritesOfOneName) {
    TestBank bank;
    for (int i = 0; i < 2000; ++i) bank.add(i == 7 ? "BALL_9" : "BALL", 1, 1);
    const std::vector<std::string> ids = header_identifiers(bank.bank);
    EXPECT_EQ(ids[0], "BALL");
    EXPECT_EQ(ids[1], "BALL_2");
    EXPECT_EQ(ids[7], "BALL_9");
    EXPECT_EQ(ids[8], "BALL_8");
    EXPECT_EQ(ids[9], "BALL_10") << "past the sprite's own BALL_9";
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
}

}  // namespace
