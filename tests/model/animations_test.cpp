// The bank's animations as a rename or a deletion of a sprite leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/animations.h"

namespace {

using Frames = std::vector<std::pair<std::string, int>>;

Animation animation(const std::string& name, const Frames& frames) {
    Animation a;
    a.name = name;
    for (const auto& f : frames) a.frames.push_back({f.first, f.second});
    return a;
}

// Plain pairs let one comparison check the names, the durations, the order and the number of
// frames together.
Frames frames_of(const Animation& a) {
    Frames out;
    for (const AnimationFrame& f : a.frames) out.emplace_back(f.sprite, f.duration);
    return out;
}

// WALK and RUN share HERO_1; IDLE holds none of it; "hero 1" is another sprite.
AnimationSet walk_run_idle() {
    AnimationSet set;
    set.list.push_back(animation("WALK", {{"HERO_1", 100}, {"HERO_2", 200}, {"HERO_1", 300}}));
    set.list.push_back(animation("RUN", {{"hero_1", 50}, {"HERO 1", 60}}));
    set.list.push_back(animation("IDLE", {{"HERO_3", 1000}}));
    return set;
}

// The count is of frames, not of animations: two in WALK and the lower-case one in RUN make 3.
// "HERO 1" with a space stays, so only letter case is ignored in the match.
TEST(Animations, ARenameReachesEveryFrameOfTheSpriteInEveryAnimation) {
    AnimationSet set = walk_run_idle();
    // Names outside the datafile are one sprite's in either case.
    EXPECT_EQ(rename_sprite_in_animations(set, "Hero_1", "KNIGHT:1"), 3);
    EXPECT_EQ(frames_of(set.list[0]), (Frames{{"KNIGHT:1", 100}, {"HERO_2", 200}, {"KNIGHT:1", 300}}));
    EXPECT_EQ(frames_of(set.list[1]), (Frames{{"KNIGHT:1", 50}, {"HERO 1", 60}}));
    EXPECT_EQ(frames_of(set.list[2]), (Frames{{"HERO_3", 1000}}));
    EXPECT_EQ(rename_sprite_in_animations(set, "HERO_1", "X"), 0) << "nothing of that name is left";
    EXPECT_EQ(rename_sprite_in_animations(set, "HERO_1X", "X"), 0) << "a longer name is another sprite";
}

// Here too frames are counted and case is ignored: WALK loses its first and last frame and RUN its
// first, which makes 3. The frames that are left keep their durations.
TEST(Animations, ARemovedSpriteLeavesEveryAnimationAndTheRestKeepsItsOrder) {
    AnimationSet set = walk_run_idle();
    EXPECT_EQ(remove_sprite_from_animations(set, "HERO_1"), 3);
    EXPECT_EQ(frames_of(set.list[0]), (Frames{{"HERO_2", 200}}));
    EXPECT_EQ(frames_of(set.list[1]), (Frames{{"HERO 1", 60}}));
    EXPECT_EQ(remove_sprite_from_animations(set, "hero_3"), 1);
    // Fatal on a wrong size, because the lines below index the third animation.
    ASSERT_EQ(set.list.size(), 3u) << "an animation left without frames stays";
    EXPECT_TRUE(set.list[2].frames.empty());
    EXPECT_EQ(set.list[2].name, "IDLE");
    EXPECT_EQ(remove_sprite_from_animations(set, "HERO_3"), 0);
}

// Unlike sprite names, animation names are matched with their case, so "walk" and "WALK" can stand
// side by side in one set. The addresses are taken after the push_back, which may move the list's
// elements.
TEST(Animations, AnimationsAreFoundByTheirNameExactly) {
    AnimationSet set = walk_run_idle();
    set.list.push_back(animation("walk", {}));
    EXPECT_EQ(find_animation(set, "walk"), &set.list[3]);
    EXPECT_EQ(find_animation(set, "WALK"), &set.list[0]);
    EXPECT_EQ(find_animation(set, "Walk"), nullptr);
    const AnimationSet& same = set;
    EXPECT_EQ(find_animation(same, "IDLE"), &set.list[2]);
}

}  // namespace
