// The text of the ANIM object: what it is written as, what reads back, and
// every kind of body that is refused, with the line it is refused on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/animation_codec.h"

namespace {

std::vector<unsigned char> bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

Animation animation(const std::string& name, AnimationDirection direction, bool loop,
                    const std::vector<AnimationFrame>& frames) {
    Animation a;
    a.name = name;
    a.direction = direction;
    a.loop = loop;
    a.frames = frames;
    return a;
}

bool same(const AnimationSet& a, const AnimationSet& b) {
    if (a.list.size() != b.list.size()) return false;
    for (size_t i = 0; i < a.list.size(); ++i) {
        const Animation &x = a.list[i], &y = b.list[i];
        if (x.name != y.name || x.direction != y.direction || x.loop != y.loop || x.frames.size() != y.frames.size())
            return false;
        for (size_t f = 0; f < x.frames.size(); ++f)
            if (x.frames[f].sprite != y.frames[f].sprite || x.frames[f].duration != y.frames[f].duration) return false;
    }
    return true;
}

AnimationSet read_back(const AnimationSet& set) {
    AnimationSet out;
    const AnimationDecoding why = decode_animations(bytes(encode_animations(set)), out);
    EXPECT_EQ(why.fault, AnimationFault::none) << "line " << why.line << " of\n" << encode_animations(set);
    return out;
}

// The layout docs/animations.md shows, to the byte.
TEST(AnimationCodec, TheBodyIsTheDocumentedText) {
    AnimationSet set;
    set.list.push_back(animation("WALK", AnimationDirection::ping_pong, true, {{"HERO_1", 120}, {"HERO 2", 240}}));
    set.list.push_back(animation("die", AnimationDirection::reverse, false, {{"A\\B", 1}, {"TAB\tX", 65535}}));
    set.list.push_back(animation("Idle", AnimationDirection::forward, true, {}));
    const std::string text = encode_animations(set);
    EXPECT_EQ(text,
              "pelkin animations 1\n"
              "animation WALK\ndirection pingpong\nloop yes\nframe 120 HERO_1\nframe 240 HERO 2\nend\n"
              "animation die\ndirection reverse\nloop no\nframe 1 A\\\\B\nframe 65535 TAB\\x09X\nend\n"
              "animation Idle\ndirection forward\nloop yes\nend\n");
    EXPECT_TRUE(same(read_back(set), set));
    EXPECT_EQ(encode_animations(AnimationSet()), "pelkin animations 1\n") << "no animations: the first line alone";
}

TEST(AnimationCodec, NamesOfEveryKindAndLengthAndManyFramesReadBack) {
    AnimationSet set;
    const std::string longest_animation(MAX_ANIMATION_NAME_LENGTH, 'w');
    const std::string longest_frame(MAX_FRAME_NAME_LENGTH, 'F');
    std::string every_byte;
    for (int c = 1; c < 256; ++c) every_byte += static_cast<char>(c);
    set.list.push_back(animation(longest_animation, AnimationDirection::forward, false, {{longest_frame, 7}}));
    set.list.push_back(animation(" walk left: Fast ", AnimationDirection::reverse, true,
                                 {{"HERO:120", 5}, {" LEAD SPACE", 6}, {"TRAIL ", 8}, {"\\x41", 9}}));
    set.list.push_back(animation(every_byte, AnimationDirection::ping_pong, true, {{every_byte, 100}}));
    Animation many = animation("MANY", AnimationDirection::forward, true, {});
    for (int i = 0; i < 20000; ++i) many.frames.push_back({"F_" + std::to_string(i % 97), 1 + i % MAX_FRAME_DURATION});
    set.list.push_back(many);
    // Names told apart byte for byte.
    set.list.push_back(animation("Walk", AnimationDirection::forward, true, {}));
    set.list.push_back(animation("WALK", AnimationDirection::forward, true, {}));

    const AnimationSet again = read_back(set);
    EXPECT_TRUE(same(again, set));
    ASSERT_EQ(again.list.size(), set.list.size());
    EXPECT_EQ(again.list[3].frames.size(), 20000u);
    EXPECT_EQ(again.list[1].frames[3].sprite, "\\x41") << "a backslash is itself, not an escape";
    // Every line ends where a line should: no name breaks one.
    const std::string text = encode_animations(set);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 1 + 6 * 4 + 1 + 4 + 1 + 20000);
}

struct Refused {
    const char* what;
    std::string body;
    AnimationFault fault;
    int line;
};

const std::string HEAD = "pelkin animations 1\n";
const std::string WALK = "animation WALK\ndirection forward\nloop yes\n";

const std::vector<Refused> REFUSED = {
    {"empty", "", AnimationFault::bad_syntax, 1},
    {"another first line", "pelkin animation 1\n", AnimationFault::bad_syntax, 1},
    {"a version of no digits", "pelkin animations one\n", AnimationFault::bad_syntax, 1},
    {"version 0", "pelkin animations 0\n", AnimationFault::bad_syntax, 1},
    {"a later version", "pelkin animations 2\nanything at all\n", AnimationFault::later_version, 1},
    {"a version past an int", "pelkin animations 99999999999999\n", AnimationFault::later_version, 1},
    {"the first line unended", "pelkin animations 1", AnimationFault::bad_syntax, 1},
    {"the last line unended", HEAD + WALK + "end", AnimationFault::bad_syntax, 5},
    {"no end", HEAD + WALK + "frame 10 A\n", AnimationFault::bad_syntax, 6},
    {"a blank line", HEAD + "\n" + WALK + "end\n", AnimationFault::bad_syntax, 2},
    {"carriage returns", "pelkin animations 1\r\n", AnimationFault::bad_syntax, 1},
    {"a carriage return in a name", HEAD + "animation WALK\r\ndirection forward\nloop yes\nend\n",
     AnimationFault::bad_syntax, 2},
    {"direction before the name", HEAD + "direction forward\n", AnimationFault::bad_syntax, 2},
    {"loop missing", HEAD + "animation WALK\ndirection forward\nframe 10 A\nend\n", AnimationFault::bad_syntax, 4},
    {"loop neither yes nor no", HEAD + "animation WALK\ndirection forward\nloop maybe\nend\n",
     AnimationFault::bad_syntax, 4},
    {"two spaces", HEAD + "animation WALK\ndirection  forward\nloop yes\nend\n", AnimationFault::unknown_direction, 3},
    {"backward", HEAD + "animation WALK\ndirection backward\nloop yes\nend\n", AnimationFault::unknown_direction, 3},
    {"upper case direction", HEAD + "animation WALK\ndirection FORWARD\nloop yes\nend\n",
     AnimationFault::unknown_direction, 3},
    {"a duration of 0", HEAD + WALK + "frame 0 A\nend\n", AnimationFault::bad_duration, 5},
    {"a duration of 65536", HEAD + WALK + "frame 10 A\nframe 65536 B\nend\n", AnimationFault::bad_duration, 6},
    {"a duration past an int", HEAD + WALK + "frame 99999999999999999999 A\nend\n", AnimationFault::bad_duration, 5},
    {"a negative duration", HEAD + WALK + "frame -5 A\nend\n", AnimationFault::bad_syntax, 5},
    {"a frame without a sprite", HEAD + WALK + "frame 10\nend\n", AnimationFault::bad_syntax, 5},
    {"a frame of an empty name", HEAD + WALK + "frame 10 \nend\n", AnimationFault::bad_syntax, 5},
    {"an animation of an empty name", HEAD + "animation \n", AnimationFault::bad_syntax, 2},
    {"a name of 256 bytes", HEAD + "animation " + std::string(256, 'A') + "\n", AnimationFault::name_too_long, 2},
    {"a name of 256 bytes escaped",
     HEAD + "animation " + std::string(255, 'A') + "\\x09\n", AnimationFault::name_too_long, 2},
    {"a frame's name of 267 bytes", HEAD + WALK + "frame 10 " + std::string(267, 'A') + "\n",
     AnimationFault::name_too_long, 5},
    {"a name twice", HEAD + WALK + "end\n" + WALK + "end\n", AnimationFault::name_used_twice, 6},
    {"an unknown escape", HEAD + WALK + "frame 10 A\\qB\nend\n", AnimationFault::bad_syntax, 5},
    {"an escape cut short", HEAD + WALK + "frame 10 A\\x4\nend\n", AnimationFault::bad_syntax, 5},
    {"a zero byte escaped", HEAD + WALK + "frame 10 A\\x00\nend\n", AnimationFault::bad_syntax, 5},
    {"a zero byte as it is", HEAD + WALK + "frame 10 A" + std::string(1, '\0') + "\nend\n",
     AnimationFault::bad_syntax, 5},
    {"something after end", HEAD + WALK + "end\nmore\n", AnimationFault::bad_syntax, 6},
    {"end with more on its line", HEAD + WALK + "end now\n", AnimationFault::bad_syntax, 5},
};

TEST(AnimationCodec, EveryStrayBodyIsRefusedOnItsLineAndChangesNothing) {
    for (const Refused& r : REFUSED) {
        AnimationSet out;
        out.list.push_back(animation("BEFORE", AnimationDirection::forward, true, {}));
        const AnimationDecoding why = decode_animations(bytes(r.body), out);
        EXPECT_EQ(why.fault, r.fault) << r.what;
        EXPECT_EQ(why.line, r.line) << r.what;
        ASSERT_EQ(out.list.size(), 1u) << r.what;
        EXPECT_EQ(out.list[0].name, "BEFORE") << r.what;
    }
}

TEST(AnimationCodec, FaultsAreToldInWordsThatFitWhereTheyAreShown) {
    const AnimationObjectFault direction{7, {AnimationFault::unknown_direction, 3}};
    const AnimationObjectFault second{9, {AnimationFault::second_object, 0}};
    EXPECT_EQ(animation_fault_reason(direction.why), "unknown direction on line 3");
    EXPECT_EQ(animation_fault_text(direction),
              "object 7 (ANIM) kept as it is, not read as animations: unknown direction on line 3");
    EXPECT_EQ(animation_fault_text(second),
              "object 9 (ANIM) kept as it is, not read as animations: a second ANIM object");

    auto within = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
    EXPECT_EQ(animation_faults_summary({direction}, within(100)), "ANIM unread: unknown direction on line 3");
    EXPECT_EQ(animation_faults_summary({direction}, within(30)), "ANIM unread: direction");
    EXPECT_EQ(animation_faults_summary({direction}, within(5)), "ANIM unread") << "the last, fitting or not";
    EXPECT_EQ(animation_faults_summary({second, direction}, within(100)), "2 ANIM unread: a second ANIM object");
    EXPECT_EQ(animation_faults_summary({}, within(100)), "");
}

}  // namespace
