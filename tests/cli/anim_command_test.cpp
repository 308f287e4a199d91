// pelkin anim: its frames' SPRITE:MS split, its command lines good and bad,
// and what it writes into a datafile, read back through its own listing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line_testing.h"
#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/frame_arguments.h"
#include "cli/json_reader.h"
#include "codec/datafile_test_support.h"

namespace {

struct FrameCase {
    const char* argument;
    bool good;
    const char* sprite;  // good: the sprite; bad: a part of the error
    int duration;
};

TEST(AnimFrameArguments, SplitAtTheLastColonThatDigitsAloneFollow) {
    const FrameCase cases[] = {
        {"A:100", true, "A", 100},
        {"A:B:100", true, "A:B", 100},
        {"A:", true, "A:", DEFAULT_FRAME_DURATION},
        {"A:1x", true, "A:1x", DEFAULT_FRAME_DURATION},
        {"A:B", true, "A:B", DEFAULT_FRAME_DURATION},
        {"A", true, "A", DEFAULT_FRAME_DURATION},
        {"A:0120", true, "A", 120},
        {"A:65535", true, "A", 65535},
        {"A:1", true, "A", 1},
        {"A:0", false, "frame A:0: a frame lasts 1 to 65535 ms, not 0", 0},
        {"A:000", false, "frame A:000: a frame lasts 1 to 65535 ms, not 0", 0},
        {"A:65536", false, "frame A:65536: a frame lasts 1 to 65535 ms, not 65536", 0},
        {"A:99999999999999999999", false, "a frame lasts 1 to 65535 ms, not 99999999999999999999", 0},
        {":100", false, "frame :100 names no sprite", 0},
    };
    for (const FrameCase& c : cases) {
        AnimationFrame frame;
        std::string error;
        const bool good = frame_value(c.argument, frame, error);
        EXPECT_EQ(good, c.good) << c.argument << ": " << error;
        if (c.good) {
            EXPECT_EQ(frame.sprite, c.sprite) << c.argument;
            EXPECT_EQ(frame.duration, c.duration) << c.argument;
        } else {
            EXPECT_NE(error.find(c.sprite), std::string::npos) << c.argument << ": " << error;
        }
    }
    AnimationFrame frame;
    std::string error;
    EXPECT_TRUE(frame_value(std::string(MAX_FRAME_NAME_LENGTH, 'N') + ":5", frame, error)) << error;
    EXPECT_FALSE(frame_value(std::string(MAX_FRAME_NAME_LENGTH + 1, 'N') + ":5", frame, error));
}

using command_line_testing::options_of;
using command_line_testing::parse;

TEST(AnimCommandLine, DefinesWithDirectionAndLoopAndTakesBackwardForReverse) {
    AnimOptions o = options_of<AnimOptions>({"anim", "g.dat", "WALK", "A:120", "B", "--direction", "backward",
                                             "--no-loop"});
    EXPECT_EQ(o.file, "g.dat");
    EXPECT_EQ(o.name, "WALK");
    ASSERT_EQ(o.frames.size(), 2u);
    EXPECT_EQ(o.frames[0].sprite, "A");
    EXPECT_EQ(o.frames[0].duration, 120);
    EXPECT_EQ(o.frames[1].duration, DEFAULT_FRAME_DURATION);
    EXPECT_EQ(o.direction, AnimationDirection::reverse);
    EXPECT_FALSE(o.loop);
    o = options_of<AnimOptions>({"anim", "g.dat", "W", "A", "--direction=pingpong"});
    EXPECT_EQ(o.direction, AnimationDirection::ping_pong);
    EXPECT_TRUE(o.loop);
    o = options_of<AnimOptions>({"anim", "g.dat", "--json"});
    EXPECT_TRUE(o.name.empty() && o.json && o.frames.empty() && !o.remove);
    o = options_of<AnimOptions>({"anim", "g.dat", "W", "--delete"});
    EXPECT_TRUE(o.remove);
    // A sprite named like an option goes after "--".
    o = options_of<AnimOptions>({"anim", "g.dat", "W", "--", "-X-:40"});
    ASSERT_EQ(o.frames.size(), 1u);
    EXPECT_EQ(o.frames[0].sprite, "-X-");

    const GifOptions g = options_of<GifOptions>({"gif", "g.dat", "W", "-", "--scale", "16", "--transparent"});
    EXPECT_EQ(g.out, "-");  // a file named -, as every other file name
    EXPECT_EQ(g.scale, 16);
    EXPECT_TRUE(g.transparent);
}

TEST(AnimCommandLine, EveryBadOneIsAUsageErrorWithItsReason) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"anim"}, "needs FILE.dat"},
        {{"anim", "g.dat", ""}, "NAME may not be empty"},
        {{"anim", "g.dat", std::string(256, 'W')}, "an animation's name holds at most 255"},
        {{"anim", "g.dat", "W", "A", "--direction", "sideways"},
         "--direction takes forward, reverse, pingpong or backward, not \"sideways\""},
        {{"anim", "g.dat", "W", "A:0"}, "frame A:0: a frame lasts 1 to 65535 ms, not 0"},
        {{"anim", "g.dat", "W", "--direction", "reverse"}, "--direction goes with the frames of the animation"},
        {{"anim", "g.dat", "W", "--no-loop"}, "--no-loop goes with the frames of the animation"},
        {{"anim", "g.dat", "--delete"}, "--delete needs the NAME of an animation"},
        {{"anim", "g.dat", "W", "A", "--delete"}, "--delete goes alone with FILE.dat and NAME"},
        {{"anim", "g.dat", "W", "A", "--json"}, "--json goes with a listing, not with frames"},
        {{"gif", "g.dat", "W"}, "needs FILE.dat, NAME and OUT.gif"},
        {{"gif", "g.dat", "W", "o.gif", "--scale", "17"}, "--scale takes a whole number from 1 to 16, not \"17\""},
        {{"gif", "g.dat", "W", "o.gif", "--scale", "0"}, "--scale takes a whole number from 1 to 16"},
        {{"gif", "g.dat", "W", "./g.dat"}, "is FILE.dat g.dat itself"},
    };
    for (const auto& [words, reason] : cases) {
        const ParsedCommandLine p = parse(words);
        EXPECT_EQ(p.outcome, ParseOutcome::usage_error) << words.back();
        EXPECT_NE(p.error.find(reason), std::string::npos) << p.error << " (expected: " << reason << ")";
    }
}

// A datafile of sprites HERO, DUP, DUP (DUP_2 outside the file) and an
// unnamed one (SPRITE_003).
class AnimCommand : public testing::Test {
protected:
    void SetUp() override {
        CliDatafile data;
        for (const char* name : {"HERO", "DUP", "DUP", ""}) append_sprite(data.bank, name, BitmapPtr(create_bitmap(4, 3)));
        const FolderLock lock = lock_datafile_folder(file);
        write_cli_datafile(lock, file, data, DatafileLayout::v22, false);
    }
    std::string run(AnimOptions o) {
        o.file = file;
        std::ostringstream out;
        run_anim(o, out);
        return out.str();
    }
    JsonValue listing(const std::string& name = "") {
        AnimOptions o;
        o.name = name;
        o.json = true;
        JsonValue doc;
        std::string error;
        EXPECT_TRUE(read_json(run(o), doc, error)) << error;
        return doc;
    }
    static AnimOptions define(const std::string& name, std::vector<AnimationFrame> frames,
                              AnimationDirection d = AnimationDirection::forward, bool loop = true) {
        AnimOptions o;
        o.name = name;
        o.frames = std::move(frames);
        o.direction = d;
        o.loop = loop;
        return o;
    }
    std::string failure(const AnimOptions& o) {
        try {
            run(o);
        } catch (const CliFailure& f) {
            return f.reason();
        }
        return "(no failure)";
    }
    datafile_test::ScratchDir dir;
    std::string file = dir.file("g.dat");
};

TEST_F(AnimCommand, DefinedAnimationsListAsJsonAndReplaceByName) {
    EXPECT_EQ(run(define("WALK", {{"hero", 120}, {"DUP_2", 240}}, AnimationDirection::ping_pong)),
              file + ": defined WALK: 2 frames, 360 ms, pingpong, loops\n");
    run(define("walk", {{"DUP", 7}}, AnimationDirection::reverse, false));
    JsonValue doc = listing();
    const JsonValue* list = doc.member("animations");
    ASSERT_TRUE(list && list->items.size() == 2);
    const JsonValue& walk = list->items[0];
    EXPECT_EQ(walk.member("name")->text, "WALK");
    EXPECT_EQ(walk.member("direction")->text, "pingpong");
    EXPECT_TRUE(walk.member("loop")->flag);
    const std::vector<JsonValue>& frames = walk.member("frames")->items;
    ASSERT_EQ(frames.size(), 2u);
    // Spelt as the sprites go by outside the file, whatever case was typed.
    EXPECT_EQ(frames[0].member("sprite")->text, "HERO");
    EXPECT_EQ(frames[0].member("duration")->number, 120);
    EXPECT_EQ(frames[1].member("sprite")->text, "DUP_2");
    EXPECT_EQ(list->items[1].member("name")->text, "walk");
    EXPECT_EQ(list->items[1].member("direction")->text, "reverse");
    EXPECT_FALSE(list->items[1].member("loop")->flag);

    // Replaced in its place, the other left as it was.
    EXPECT_NE(run(define("WALK", {{"DUP", 50}})).find(": replaced WALK: 1 frame, 50 ms, forward, loops"),
              std::string::npos);
    doc = listing("WALK");
    list = doc.member("animations");
    ASSERT_TRUE(list && list->items.size() == 1);
    ASSERT_EQ(list->items[0].member("frames")->items.size(), 1u);
    EXPECT_EQ(list->items[0].member("frames")->items[0].member("duration")->number, 50);
    EXPECT_EQ(listing().member("animations")->items[1].member("name")->text, "walk");

    AnimOptions gone;
    gone.name = "WALK";
    gone.remove = true;
    EXPECT_EQ(run(gone), file + ": animation WALK deleted\n");
    doc = listing();
    ASSERT_EQ(doc.member("animations")->items.size(), 1u);
    EXPECT_EQ(doc.member("animations")->items[0].member("name")->text, "walk");
}

TEST_F(AnimCommand, RefusalsNameWhatIsWrongAndChangeNothing) {
    run(define("WALK", {{"HERO", 10}}));
    AnimOptions gone;
    gone.name = "RUN";
    gone.remove = true;
    const std::pair<AnimOptions, std::string> cases[] = {
        {define("WALK", {{"HERO", 10}, {"NOPE", 10}}), "no sprite named NOPE"},
        {define("WALK", {{"X", 10}, {"HERO", 10}, {"Y:Z", 10}}), "no sprites named X, Y:Z"},
        {define("WALK", {{"SPRITE_003", 10}}),
         "SPRITE_003 is an unnamed sprite, and only a sprite with a name can join an animation"},
        {gone, "no animation named RUN"},
    };
    const std::string before = listing().member("animations")->items[0].member("frames")->items[0].member("sprite")->text;
    for (const auto& [options, reason] : cases) EXPECT_EQ(failure(options), reason);
    AnimOptions shown;
    shown.name = "Walk";
    EXPECT_EQ(failure(shown), "no animation named Walk");
    const JsonValue doc = listing();
    ASSERT_EQ(doc.member("animations")->items.size(), 1u);
    EXPECT_EQ(doc.member("animations")->items[0].member("frames")->items.size(), 1u);
    EXPECT_EQ(before, "HERO");
}

}  // namespace
