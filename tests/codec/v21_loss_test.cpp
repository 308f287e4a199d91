// What a v2.1 save loses: the kept objects, the animations, the properties of the sprites and
// the palette besides their names, the names the header changes; counted,
// and told as the editor asks and the command line refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/animation_codec.h"
#include "codec/datafile_test_support.h"
#include "codec/v21_loss.h"

namespace {

using datafile_test::TestBank;

const uint32_t NAME = DAT_NAME;
const uint32_t ORIG = DAT_ID('O', 'R', 'I', 'G');
const uint32_t XPOS = DAT_ID('X', 'P', 'O', 'S');

// A bank as a load leaves it: sprites with the serials of the file and their
// records, the file's other objects and the edited palette's place.
struct Loaded {
    TestBank bank;
    KeptObjectSet kept;
    AnimationSet animations;

    Loaded() { kept.from_file = true; }
    // A sprite of the file with these records besides its NAME.
    SPRITE_ENTRY* sprite(const char* name, PropertyList others = {}) {
        SPRITE_ENTRY* e = bank.add(name, 1, 1);
        if (name) others.insert(others.begin(), {NAME, name});
        kept.sprite_properties.push_back(others);
        e->file_serial = static_cast<int>(kept.sprite_properties.size());
        return e;
    }
    void object(uint32_t type) {
        KeptObject o;
        o.type = type;
        kept.objects.push_back(o);
    }
    void palette(PropertyList properties) {
        KeptObject o;
        o.type = DAT_PALETTE;
        o.edited_palette = true;
        o.properties = std::move(properties);
        kept.objects.push_back(o);
    }
    void animation(const char* name) {
        Animation a;
        a.name = name;
        a.frames.push_back({"SHIP", 100});
        animations.list.push_back(a);
    }
};

std::string as_is(const std::string& name) { return name; }

struct Case {
    const char* what;
    std::function<void(Loaded&)> make;
    const char* question;
    const char* refusal;
};

const std::vector<Case> CASES = {
    {"a bank made in the editor, plain names",
     [](Loaded& l) {
         l.kept = KeptObjectSet();
         l.bank.add("BALL", 1, 1);
         l.bank.add_empty();
         l.bank.add(nullptr, 1, 1);  // reads back as SPRITE_001, having had no name
         l.bank.add("HERO_2", 1, 1);
     },
     "", ""},
    {"a file of plain sprites and a palette named PAL",
     [](Loaded& l) {
         l.palette({{NAME, "pal"}});
         l.sprite("SHIP");
     },
     "", ""},
    {"objects only",
     [](Loaded& l) {
         l.palette({{NAME, "PAL"}});
         for (int i = 0; i < 20; ++i) l.object(DAT_SAMPLE);
         l.object(DAT_FONT);
         l.object(DAT_FONT);
         l.object(DAT_FILE);
         l.sprite("SHIP");
     },
     "v2.1 cannot hold 23 objects of this file; they will not be saved",
     "v2.1 cannot hold 23 objects (20 SAMP, 2 FONT, 1 FILE) of this file"},
    {"one object",
     [](Loaded& l) { l.object(DAT_FONT); },
     "v2.1 cannot hold 1 object of this file; it will not be saved",
     "v2.1 cannot hold 1 object (1 FONT) of this file"},
    {"animations of a bank made in the editor",
     [](Loaded& l) {
         l.kept = KeptObjectSet();
         l.bank.add("SHIP", 1, 1);
         l.animation("walk");
         l.animation("RUN");
     },
     "v2.1 cannot hold 2 animations of this file; they will not be saved",
     "v2.1 cannot hold 2 animations of this file"},
    {"one animation, its object's place not an object of its own",
     [](Loaded& l) {
         KeptObject place;
         place.type = DAT_ANIMATIONS;
         place.animations = true;
         place.properties.push_back({NAME, "PELKIN_ANIMATIONS"});
         l.kept.objects.push_back(place);
         l.sprite("SHIP");
         l.animation("walk");
     },
     "v2.1 cannot hold 1 animation of this file; it will not be saved",
     "v2.1 cannot hold 1 animation of this file"},
    {"sprites' properties; a deleted or emptied sprite loses nothing more",
     [](Loaded& l) {
         l.sprite("HERO", {{ORIG, "hero.pcx"}, {XPOS, "12"}});
         l.sprite("SHIP");
         l.sprite("WALL", {{ORIG, "wall.pcx"}});
         l.sprite("GONE", {{XPOS, "1"}});
         l.bank.unlink(3);
         l.sprite("EMPTIED", {{XPOS, "1"}});
         l.bank.empty(3);
     },
     "v2.1 cannot hold the properties of 2 sprites of this file; they will not be saved",
     "v2.1 cannot hold the properties of 2 sprites (2 ORIG, 1 XPOS) of this file"},
    {"the palette's own name and records",
     [](Loaded& l) {
         l.palette({{ORIG, "game.pcx"}, {NAME, "GAME_PAL"}});
         l.sprite("SHIP");
     },
     "v2.1 cannot hold the properties of the palette of this file; they will not be saved",
     "v2.1 cannot hold the properties of the palette (1 ORIG, 1 NAME) of this file"},
    {"names the header changes",
     [](Loaded& l) {
         l.sprite("HERO WALK");
         l.sprite("DUP");
         l.sprite("DUP");
     },
     "v2.1 changes 2 names of this file (HERO WALK becomes HERO_WALK, ...)",
     "v2.1 changes 2 names of this file (HERO WALK becomes HERO_WALK, ...)"},
    {"everything at once",
     [](Loaded& l) {
         l.palette({{NAME, "GAME_PAL"}});
         l.object(DAT_SAMPLE);
         l.object(DAT_SAMPLE);
         l.sprite("A B", {{ORIG, "a.pcx"}});
         l.sprite("DUP");
         l.sprite("DUP");
         l.sprite("SHIP");
         l.object(DAT_FONT);
     },
     "v2.1 cannot hold 3 objects and the properties of 1 sprite and of the palette of this file; they will not "
     "be saved, and 2 names change (A B becomes A_B, ...)",
     "v2.1 cannot hold 3 objects (2 SAMP, 1 FONT) and the properties of 1 sprite and of the palette (1 ORIG, "
     "1 NAME) of this file, and 2 names change (A B becomes A_B, ...)"},
    {"everything at once, animations too",
     [](Loaded& l) {
         l.object(DAT_SAMPLE);
         l.sprite("A B", {{ORIG, "a.pcx"}});
         l.animation("WALK");
     },
     "v2.1 cannot hold 1 object, 1 animation and the properties of 1 sprite of this file; they will not be "
     "saved, and 1 name changes (A B becomes A_B)",
     "v2.1 cannot hold 1 object (1 SAMP), 1 animation and the properties of 1 sprite (1 ORIG) of this file, and 1 "
     "name changes (A B becomes A_B)"},
};

TEST(V21Loss, CountedAndToldForEveryKindOfLoss) {
    for (const Case& c : CASES) {
        Loaded l;
        c.make(l);
        const V21Loss loss = v21_loss(l.bank.bank, l.kept, l.animations);
        EXPECT_EQ(loss.any(), c.question[0] != '\0') << c.what;
        EXPECT_EQ(v21_loss_sentence(loss, V21Telling::question, as_is), c.question) << c.what;
        EXPECT_EQ(v21_loss_sentence(loss, V21Telling::refusal, as_is), c.refusal) << c.what;
    }
}

TEST(V21Loss, NamesAreShownAsTheCallerShowsThem) {
    Loaded l;
    l.sprite("TAB\tHERE");
    const V21Loss loss = v21_loss(l.bank.bank, l.kept, l.animations);
    EXPECT_EQ(loss.renamed, 1);
    EXPECT_EQ(loss.first_read_back, "TAB_HERE");
    EXPECT_EQ(v21_rename_example(loss, " to ", [](const std::string& n) { return "<" + n + ">"; }),
              "<TAB\tHERE> to <TAB_HERE>");
    EXPECT_EQ(v21_loss_sentence(loss, V21Telling::question, [](const std::string&) { return std::string("N"); }),
              "v2.1 changes 1 name of this file (N becomes N)");
}

}  // namespace
