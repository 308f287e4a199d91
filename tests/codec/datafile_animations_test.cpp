// The bank's animations in a datafile: one ANIM object, written after every
// other object or where the file had it, read back on every load of either
// layout's save, and an ANIM object that does not read kept byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codec/animation_codec.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"

namespace {

using namespace datafile_test;
using memory_stream::bytes_of;
using memory_stream::Stream;

// WALK of two frames ping-pong, and "die:fast" once, in reverse.
AnimationSet two_animations() {
    AnimationSet set;
    Animation walk;
    walk.name = "WALK";
    walk.direction = AnimationDirection::ping_pong;
    walk.frames = {{"SHIP", 120}, {"HERO", 240}};
    Animation die;
    die.name = "die:fast";
    die.direction = AnimationDirection::reverse;
    die.loop = false;
    die.frames = {{"HERO", 30}};
    set.list = {walk, die};
    return set;
}

// Names with spaces, ":", both cases and the longest of either kind, and an
// animation of many frames.
AnimationSet demanding_animations() {
    AnimationSet set = two_animations();
    Animation longest;
    longest.name.assign(MAX_ANIMATION_NAME_LENGTH, 'L');
    longest.frames = {{std::string(MAX_FRAME_NAME_LENGTH, 'F'), MAX_FRAME_DURATION}, {" Hero: 2 ", 1}};
    Animation many;
    many.name = "Walk Left: slow";
    for (int i = 0; i < 5000; ++i) many.frames.push_back({i % 2 ? "SHIP" : "hero", 1 + i});
    set.list.push_back(longest);
    set.list.push_back(many);
    return set;
}

// The objects of a body as "TYPE:NAME", in file order.
std::vector<std::string> object_list(const Bytes& body) {
    Stream in(body);
    DatafileContents contents;
    test_palette(contents.palette);
    EXPECT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
    std::vector<std::string> out;
    size_t sprite = 0;
    auto sprites_until = [&](size_t n) {
        while (sprite < n) out.push_back("BMP :" + contents.entries[sprite++].name);
    };
    for (const KeptObject& o : contents.kept) {
        sprites_until(static_cast<size_t>(o.after));
        std::string name;
        for (const PropertyRecord& p : o.properties)
            if (p.type == static_cast<uint32_t>(DAT_NAME)) name = p.text;
        out.push_back(type_name(o.type) + ":" + name);
    }
    sprites_until(contents.entries.size());
    return out;
}

class DatafileAnimations : public ::testing::Test {
protected:
    DatafileAnimations() { test_palette(palette); }

    // Reads the body as the editor's load does, into a new bank.
    void read(const Bytes& body) {
        bank = std::make_unique<TestBank>();
        Stream in(body);
        DatafileContents contents;
        test_palette(contents.palette);
        ASSERT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
        animations = std::move(contents.animations);
        faults = contents.animation_faults;
        kept = load_into(*bank, contents);
    }
    Bytes write(DatafileLayout layout = DatafileLayout::v22) {
        Stream out;
        EXPECT_TRUE(encode_datafile_body(out.get(), bank->bank, palette, layout, nullptr, &kept, &animations));
        return out.bytes();
    }

    std::unique_ptr<TestBank> bank = std::make_unique<TestBank>();
    KeptObjectSet kept;
    AnimationSet animations;
    std::vector<AnimationObjectFault> faults;
    PALETTE palette;
};

bool same(const AnimationSet& a, const AnimationSet& b) { return encode_animations(a) == encode_animations(b); }

TEST_F(DatafileAnimations, ABankMadeInTheEditorGetsTheObjectLastAndReadsItBack) {
    bank->add("SHIP", 2, 2);
    bank->add("HERO", 3, 1);
    const Bytes without = write();
    animations = two_animations();
    const Bytes with = write();
    EXPECT_EQ(object_list(with), (std::vector<std::string>{"PAL:PAL", "BMP :SHIP", "BMP :HERO",
                                                           "ANIM:PELKIN_ANIMATIONS"}));
    // Every other object is where it was, to the byte: only the count and the
    // object at the end differ.
    ASSERT_GT(with.size(), without.size());
    EXPECT_TRUE(std::equal(without.begin() + 8, without.end(), with.begin() + 8));
    EXPECT_EQ(with[7], without[7] + 1);

    const AnimationSet written = animations;
    animations = AnimationSet();
    read(with);
    EXPECT_TRUE(same(animations, written));
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(kept_object_count(kept), 0) << "the animations' place is no object kept aside";
    EXPECT_EQ(write(), with) << "written again: one ANIM object, the same bytes";
}

TEST_F(DatafileAnimations, NoAnimationsNoObject) {
    bank->add("SHIP", 2, 2);
    const Bytes body = write();
    EXPECT_EQ(object_list(body), (std::vector<std::string>{"PAL:PAL", "BMP :SHIP"}));
}

// dat sorts objects by name: the ANIM object may stand anywhere, with the
// properties dat gave it.  It stays there, so no object's number moves.
TEST_F(DatafileAnimations, TheObjectKeepsItsPlaceAndPropertiesWhereverTheFileHadIt) {
    const Bytes anim = joined({property("DATE", "1-04-2027, 7:29"), property("ORIG", "/tmp/anims.txt"),
                               object("ANIM", bytes_of(encode_animations(two_animations())), "ANIMS_TXT")});
    const Bytes body = v22_body(5, {object("BMP ", bmp_data(2, 2), "A"), anim, object("BMP ", bmp_data(1, 1), "HERO"),
                                    object("SAMP", {1, 2, 3}, "ZAP"), object("BMP ", bmp_data(1, 2), "SHIP")});
    read(body);
    EXPECT_TRUE(same(animations, two_animations()));
    EXPECT_EQ(write(), body) << "unchanged, the same file";

    animations.list[0].frames[1].duration = 999;
    animations.list.pop_back();
    const Bytes changed = write();
    EXPECT_EQ(object_list(changed),
              (std::vector<std::string>{"BMP :A", "ANIM:ANIMS_TXT", "BMP :HERO", "SAMP:ZAP", "BMP :SHIP"}));
    // Its records as they were, its body the animations as they are now.
    const std::string records = "propDATE";
    EXPECT_NE(std::search(changed.begin(), changed.end(), records.begin(), records.end()), changed.end());
    read(changed);
    ASSERT_EQ(animations.list.size(), 1u);
    EXPECT_EQ(animations.list[0].frames[1].duration, 999);

    // With none left, the object stays, empty: what follows keeps its number.
    animations = AnimationSet();
    const Bytes emptied = write();
    EXPECT_EQ(object_list(emptied), object_list(changed));
    read(emptied);
    EXPECT_TRUE(animations.list.empty());
    EXPECT_TRUE(faults.empty());
}

// An ANIM object that does not read as animations is another program's, or
// was mended by hand and went wrong: kept to the byte, and told with its
// index and why.
TEST_F(DatafileAnimations, AnObjectThatDoesNotReadIsKeptByteForByteAndTold) {
    const std::string good = encode_animations(two_animations());
    const std::string head = "pelkin animations 1\nanimation W\n";
    const struct {
        const char* what;
        std::string text;
        AnimationFault fault;
        int line;
    } cases[] = {
        {"bad syntax", head + "direction forward\nloop sometimes\nend\n", AnimationFault::bad_syntax, 4},
        {"an unknown direction", head + "direction sideways\nloop yes\nend\n", AnimationFault::unknown_direction, 3},
        {"a duration out of range", head + "direction forward\nloop yes\nframe 70000 A\nend\n",
         AnimationFault::bad_duration, 5},
        {"a name too long", "pelkin animations 1\nanimation " + std::string(300, 'N') + "\n",
         AnimationFault::name_too_long, 2},
        {"a later version", "pelkin animations 7\nwhatever it holds\n", AnimationFault::later_version, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes body = v22_body(3, {object("BMP ", bmp_data(2, 2), "SHIP"),
                                        joined({property("ORIG", "x"), object("ANIM", bytes_of(c.text), "MINE")}),
                                        object("DATA", {1}, "D")});
        read(body);
        EXPECT_TRUE(animations.list.empty());
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].object, 1u);
        EXPECT_EQ(faults[0].why.fault, c.fault);
        EXPECT_EQ(faults[0].why.line, c.line);
        EXPECT_EQ(kept_object_count(kept), 2) << "kept as any other object";
        EXPECT_EQ(write(), body);
        // Animations made since go last, beside it, and read back from there.
        animations = two_animations();
        const Bytes made = write();
        EXPECT_EQ(object_list(made),
                  (std::vector<std::string>{"BMP :SHIP", "ANIM:MINE", "DATA:D", "ANIM:PELKIN_ANIMATIONS"}));
        read(made);
        EXPECT_TRUE(same(animations, two_animations()));
        EXPECT_EQ(faults.size(), 1u) << "the kept one is told again";
        EXPECT_EQ(write(), made);
    }

    // A second ANIM object after a good one, whatever it holds.
    const Bytes two = v22_body(3, {object("ANIM", bytes_of(good), "FIRST"), object("BMP ", bmp_data(2, 2), "SHIP"),
                                   object("ANIM", bytes_of(good), "SECOND")});
    read(two);
    EXPECT_TRUE(same(animations, two_animations()));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].object, 2u);
    EXPECT_EQ(faults[0].why.fault, AnimationFault::second_object);
    EXPECT_EQ(write(), two) << "no second copy of the animations, the second object as it was";
}

// A file read and saved again, in either layout, through files, plain and
// packed: v2.2 gives the animations back; v2.1 cannot hold them.
TEST_F(DatafileAnimations, BothLayoutsThroughFiles) {
    ScratchDir dir;
    bank->add("SHIP", 2, 2);
    bank->add("HERO", 3, 1);
    animations = demanding_animations();
    for (const DatafileLayout layout : {DatafileLayout::v22, DatafileLayout::v21}) {
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(layout)) + (packed ? " packed" : " plain"));
            const std::string path = dir.file("anim.dat");
            DatafileOptions options;
            options.layout = layout;
            options.packed = packed;
            ASSERT_EQ(encode_datafile_file(path.c_str(), bank->bank, palette, options, nullptr, &kept, &animations),
                      DatafileWriteResult::ok);
            DatafileContents contents;
            test_palette(contents.palette);
            ASSERT_EQ(decode_datafile_file(path.c_str(), contents), DatafileError::none);
            EXPECT_EQ(contents.entries.size(), 2u);
            EXPECT_TRUE(contents.animation_faults.empty());
            EXPECT_TRUE(same(contents.animations, layout == DatafileLayout::v22 ? animations : AnimationSet()));
        }
    }
}

// Animations the layout cannot hold are no save at all, rather than a file
// whose animations would come back as another program's object.
TEST_F(DatafileAnimations, AnimationsThatWouldNotReadBackAreNotWritten) {
    bank->add("SHIP", 2, 2);
    const struct {
        const char* what;
        void (*spoil)(AnimationSet&);
    } cases[] = {
        {"a duration of 0", [](AnimationSet& s) { s.list[0].frames[0].duration = 0; }},
        {"an empty name", [](AnimationSet& s) { s.list[1].name.clear(); }},
        {"a name too long", [](AnimationSet& s) { s.list[0].name.assign(MAX_ANIMATION_NAME_LENGTH + 1, 'A'); }},
        {"two of one name", [](AnimationSet& s) { s.list[1].name = s.list[0].name; }},
        {"a frame with no sprite", [](AnimationSet& s) { s.list[0].frames[1].sprite.clear(); }},
    };
    for (const auto& c : cases) {
        animations = two_animations();
        c.spoil(animations);
        Stream out;
        EXPECT_FALSE(encode_datafile_body(out.get(), bank->bank, palette, DatafileLayout::v22, nullptr, &kept,
                                          &animations))
            << c.what;
        EXPECT_TRUE(out.bytes().empty()) << c.what;
        // v2.1 holds no animations: nothing of them can stop it.
        Stream old;
        EXPECT_TRUE(encode_datafile_body(old.get(), bank->bank, palette, DatafileLayout::v21, nullptr, &kept,
                                         &animations))
            << c.what;
    }
}

}  // namespace
