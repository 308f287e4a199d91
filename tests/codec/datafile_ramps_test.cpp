// The palette's ramps in a datafile: the RAMP text object, written after every
// other object (after the animations when both are new) or where the file had
// it, read back from either layout's save where the layout holds it, and a
// RAMP object that does not read kept byte for byte and told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codec/animation_codec.h"
#include "codec/datafile_reader.h"
#include "codec/datafile_test_support.h"
#include "codec/datafile_writer.h"
#include "codec/ramp_codec.h"
#include "codec/v21_loss.h"

namespace {

using namespace datafile_test;
using memory_stream::bytes_of;
using memory_stream::Stream;

RampSet two_ramps() {
    RampSet set;
    set.list = {Ramp{{16, 17, 18, 19}}, Ramp{{200, 100, 0, 255}}};
    return set;
}

// The longest ramp, every entry once in a scrambled order, and many ramps.
RampSet demanding_ramps() {
    RampSet set = two_ramps();
    Ramp whole;
    for (int i = 0; i < 256; ++i) whole.entries.push_back(static_cast<unsigned char>((i * 37) % 256));
    set.list.push_back(whole);
    for (int n = 3; set.list.size() < MAX_RAMPS; ++n)
        set.list.push_back(Ramp{{static_cast<unsigned char>(n), static_cast<unsigned char>((n + 1) % 256)}});
    return set;
}

std::vector<std::string> object_kinds(const Bytes& body) {
    Stream in(body);
    DatafileContents contents;
    test_palette(contents.palette);
    EXPECT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
    std::vector<std::string> out;
    for (const KeptObject& o : contents.kept) {
        std::string name;
        for (const PropertyRecord& p : o.properties)
            if (p.type == static_cast<uint32_t>(DAT_NAME)) name = p.text;
        out.push_back(type_name(o.type) + ":" + name);
    }
    return out;
}

class DatafileRamps : public ::testing::Test {
protected:
    DatafileRamps() { test_palette(palette); }

    void read(const Bytes& body) {
        bank = std::make_unique<TestBank>();
        Stream in(body);
        DatafileContents contents;
        test_palette(contents.palette);
        ASSERT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
        ramps = std::move(contents.ramps);
        animations = std::move(contents.animations);
        faults = contents.ramp_faults;
        kept = load_into(*bank, contents);
    }
    Bytes write() {
        Stream out;
        EXPECT_TRUE(encode_datafile_body(out.get(), bank->bank, palette, DatafileLayout::v22, nullptr, &kept,
                                         &animations, &ramps));
        return out.bytes();
    }

    std::unique_ptr<TestBank> bank = std::make_unique<TestBank>();
    KeptObjectSet kept;
    AnimationSet animations;
    RampSet ramps;
    std::vector<RampObjectFault> faults;
    PALETTE palette;
};

TEST(RampCodec, TheTextIsOneLinePerRampAndReadsBack) {
    EXPECT_EQ(encode_ramps(two_ramps()), "pelkin ramps 1\nramp 16 17 18 19\nramp 200 100 0 255\n");
    EXPECT_EQ(encode_ramps(RampSet()), "pelkin ramps 1\n");
    for (const RampSet& set : {RampSet(), two_ramps(), demanding_ramps()}) {
        RampSet back;
        const std::string text = encode_ramps(set);
        ASSERT_EQ(decode_ramps(bytes_of(text), back).fault, RampFault::none);
        EXPECT_EQ(back.list, set.list);
    }
}

TEST(RampCodec, EveryStrayFromTheLayoutIsRefusedWithItsLine) {
    const std::string head = "pelkin ramps 1\n";
    std::string too_many = head;
    for (int i = 0; i < static_cast<int>(MAX_RAMPS); ++i)
        too_many += "ramp " + std::to_string(i) + " " + std::to_string((i + 1) % 256) + "\n";
    too_many += "ramp 0 2\n";
    const struct {
        const char* what;
        std::string text;
        RampFault fault;
        int line;
    } cases[] = {
        {"no header", "ramp 1 2\n", RampFault::bad_syntax, 1},
        {"another object's header", "pelkin animations 1\n", RampFault::bad_syntax, 1},
        {"a later version", "pelkin ramps 2\nramp of another kind\n", RampFault::later_version, 1},
        {"version 0", "pelkin ramps 0\n", RampFault::bad_syntax, 1},
        {"an unknown line", head + "ramp 1 2\nshade 3 4\n", RampFault::bad_syntax, 3},
        {"two spaces", head + "ramp 1  2\n", RampFault::bad_syntax, 2},
        {"a trailing space", head + "ramp 1 2 \n", RampFault::bad_syntax, 2},
        {"a leading zero", head + "ramp 01 2\n", RampFault::bad_syntax, 2},
        {"a sign", head + "ramp -1 2\n", RampFault::bad_syntax, 2},
        {"a carriage return", head + "ramp 1 2\r\n", RampFault::bad_syntax, 2},
        {"a blank line", head + "\n", RampFault::bad_syntax, 2},
        {"an entry above 255", head + "ramp 1 2\nramp 255 256\n", RampFault::bad_entry, 3},
        {"a huge entry", head + "ramp 1 99999999999999\n", RampFault::bad_entry, 2},
        {"one entry", head + "ramp 7\n", RampFault::too_short, 2},
        {"an entry twice", head + "ramp 3 4 3\n", RampFault::entry_twice, 2},
        {"a ramp twice", head + "ramp 3 4\nramp 5 6\nramp 3 4\n", RampFault::ramp_twice, 4},
        {"more than 256 ramps", too_many, RampFault::too_many, static_cast<int>(MAX_RAMPS) + 2},
        {"a last line cut short", head + "ramp 1 2\nramp 3 4", RampFault::bad_syntax, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RampSet out = two_ramps();
        const RampDecoding why = decode_ramps(bytes_of(c.text), out);
        EXPECT_EQ(why.fault, c.fault);
        EXPECT_EQ(why.line, c.line);
        EXPECT_EQ(out.list, two_ramps().list) << "left as it was";
    }
    EXPECT_EQ(ramp_fault_text({8, {RampFault::bad_entry, 2}}),
              "object 8 (RAMP) kept as it is, not read as ramps: entry above 255 on line 2");
    const auto fits_short = [](const std::string& t) { return t.size() <= 20; };
    EXPECT_EQ(ramp_faults_summary({{8, {RampFault::bad_entry, 2}}}, fits_short), "RAMP unread: entry");
}

TEST_F(DatafileRamps, ABankMadeInTheEditorGetsTheObjectLastAfterTheAnimations) {
    bank->add("SHIP", 2, 2);
    const Bytes without = write();
    EXPECT_EQ(object_kinds(without), (std::vector<std::string>{"PAL:PAL"})) << "no ramps, no object";
    ramps = two_ramps();
    AnimationSet one;
    one.list = {Animation{"WALK", {{"SHIP", 100}}, AnimationDirection::forward, true}};
    animations = one;
    const Bytes with = write();
    EXPECT_EQ(object_kinds(with),
              (std::vector<std::string>{"PAL:PAL", "ANIM:PELKIN_ANIMATIONS", "RAMP:PELKIN_RAMPS"}));
    ramps = RampSet();
    read(with);
    EXPECT_EQ(ramps.list, two_ramps().list);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(kept_object_count(kept), 0);
    EXPECT_EQ(write(), with);
}

// Where the file had the object, with its properties; emptied, it stays.
TEST_F(DatafileRamps, TheObjectKeepsItsPlaceAndPropertiesWhereverTheFileHadIt) {
    const Bytes ramp = joined({property("ORIG", "/tmp/ramps.txt"),
                               object("RAMP", bytes_of(encode_ramps(two_ramps())), "RAMPS_TXT")});
    const Bytes body = v22_body(3, {ramp, object("BMP ", bmp_data(1, 1), "HERO"), object("SAMP", {1, 2}, "ZAP")});
    read(body);
    EXPECT_EQ(ramps.list, two_ramps().list);
    EXPECT_EQ(write(), body);
    ramps.list.pop_back();
    const Bytes changed = write();
    EXPECT_EQ(object_kinds(changed), (std::vector<std::string>{"RAMP:RAMPS_TXT", "SAMP:ZAP"}));
    read(changed);
    ASSERT_EQ(ramps.list.size(), 1u);
    ramps = RampSet();
    const Bytes emptied = write();
    EXPECT_EQ(object_kinds(emptied), object_kinds(changed));
    read(emptied);
    EXPECT_TRUE(ramps.list.empty());
}

TEST_F(DatafileRamps, AnObjectThatDoesNotReadIsKeptByteForByteAndTold) {
    for (const std::string& text : {std::string("pelkin ramps 1\nramp 1 300\n"), std::string("pelkin ramps 9\n?\n"),
                                    std::string("not text at all\x01\x02")}) {
        SCOPED_TRACE(text);
        const Bytes body = v22_body(2, {object("BMP ", bmp_data(2, 2), "SHIP"),
                                        joined({property("ORIG", "x"), object("RAMP", bytes_of(text), "MINE")})});
        read(body);
        EXPECT_TRUE(ramps.list.empty());
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].object, 1u);
        EXPECT_EQ(kept_object_count(kept), 1) << "kept as any other object";
        EXPECT_EQ(write(), body);
        ramps = two_ramps();
        const Bytes made = write();
        EXPECT_EQ(object_kinds(made), (std::vector<std::string>{"RAMP:MINE", "RAMP:PELKIN_RAMPS"}));
        read(made);
        EXPECT_EQ(ramps.list, two_ramps().list);
        EXPECT_EQ(write(), made);
    }
    const std::string good = encode_ramps(two_ramps());
    const Bytes two = v22_body(2, {object("RAMP", bytes_of(good), "FIRST"), object("RAMP", bytes_of(good), "SECOND")});
    read(two);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].why.fault, RampFault::second_object);
    EXPECT_EQ(write(), two);
}

// Through files in either layout, plain and packed: v2.2 gives the ramps
// back; v2.1 cannot hold them, and its loss says so.
TEST_F(DatafileRamps, BothLayoutsThroughFiles) {
    ScratchDir dir;
    bank->add("SHIP", 2, 2);
    ramps = demanding_ramps();
    for (const DatafileLayout layout : {DatafileLayout::v22, DatafileLayout::v21}) {
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(layout)) + (packed ? " packed" : " plain"));
            const std::string path = dir.file("ramps.dat");
            DatafileOptions options;
            options.layout = layout;
            options.packed = packed;
            ASSERT_EQ(encode_datafile_file(path.c_str(), bank->bank, palette, options, nullptr, &kept, &animations,
                                           &ramps),
                      DatafileWriteResult::ok);
            DatafileContents contents;
            test_palette(contents.palette);
            ASSERT_EQ(decode_datafile_file(path.c_str(), contents), DatafileError::none);
            EXPECT_TRUE(contents.ramp_faults.empty());
            EXPECT_EQ(contents.ramps.list, layout == DatafileLayout::v22 ? ramps.list : RampSet().list);
        }
    }
    const V21Loss loss = v21_loss(bank->bank, kept, animations, two_ramps());
    EXPECT_TRUE(loss.drops());
    EXPECT_EQ(v21_loss_sentence(loss, V21Telling::question, [](const std::string& s) { return s; }),
              "v2.1 cannot hold 2 ramps of this file; they will not be saved");
}

}  // namespace
