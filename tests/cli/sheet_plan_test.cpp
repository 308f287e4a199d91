// The order of a sheet's frames: each animation a run of its frames with
// their durations, a sprite shown again a frame again, then the sprites of no
// animation; an animation the sheet cannot show whole is left out, and told
// when the user may have expected it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/sheet_plan.h"

namespace {

struct CliSheetPlan : ::testing::Test {
    SpriteBank bank;
    AnimationSet set;
    void SetUp() override {
        for (const char* name : {"A", "B", "C", "D", "E"}) append_sprite(bank, name, BitmapPtr(create_bitmap(2, 2)));
    }
    void add(const std::string& name, std::vector<AnimationFrame> frames,
             AnimationDirection direction = AnimationDirection::forward) {
        Animation a;
        a.name = name;
        a.frames = std::move(frames);
        a.direction = direction;
        set.list.push_back(a);
    }
    std::vector<ChosenSprite> chosen(std::vector<int> places) const {
        std::vector<ChosenSprite> out;
        for (const int p : places) out.push_back({bank.sprites()[static_cast<size_t>(p)], p});
        return out;
    }
    // Each frame as "PLACE:MS".
    static std::vector<std::string> frames_of(const SheetPlan& plan) {
        std::vector<std::string> out;
        for (const PlannedFrame& f : plan.frames)
            out.push_back(std::to_string(f.sprite.number) + ":" + std::to_string(f.duration));
        return out;
    }
};

TEST_F(CliSheetPlan, EachAnimationIsARunOfItsFramesThenTheSpritesOfNone) {
    // D in two animations with two times; B twice in one, in either case of letters.
    add("WALK", {{"b", 100}, {"D", 200}, {"B", 300}}, AnimationDirection::ping_pong);
    add("EMPTY", {});
    add("IDLE", {{"D", 50}});
    const SpriteNames names(bank, NameUse::sheet);
    const SheetPlan plan = plan_sheet(set, names, chosen({0, 1, 2, 3, 4}));
    EXPECT_EQ(frames_of(plan), (std::vector<std::string>{"1:100", "3:200", "1:300", "3:50", "0:0", "2:0", "4:0"}));
    ASSERT_EQ(plan.tags.size(), 2u);
    EXPECT_EQ(plan.tags[0].name, "WALK");
    EXPECT_EQ(plan.tags[0].from, 0u);
    EXPECT_EQ(plan.tags[0].to, 2u);
    EXPECT_EQ(plan.tags[0].direction, AnimationDirection::ping_pong);
    EXPECT_EQ(plan.tags[1].name, "IDLE");
    EXPECT_EQ(plan.tags[1].from, 3u);
    EXPECT_EQ(plan.tags[1].to, 3u);
    EXPECT_TRUE(plan.notes.empty());
}

TEST_F(CliSheetPlan, AnAnimationTheSheetCannotShowWholeIsLeftOut) {
    add("WALK", {{"A", 100}, {"B", 100}});
    add("GONE", {{"C", 100}, {"NOBODY", 100}});
    add("OTHER", {{"D", 100}, {"E", 100}});
    const SpriteNames names(bank, NameUse::sheet);
    // A and C named: WALK shows B too, GONE a sprite no one goes by; OTHER
    // shows none of them and is no concern of this sheet.
    const SheetPlan plan = plan_sheet(set, names, chosen({2, 0}));
    EXPECT_EQ(frames_of(plan), (std::vector<std::string>{"2:0", "0:0"}));
    EXPECT_TRUE(plan.tags.empty());
    EXPECT_EQ(plan.notes, (std::vector<std::string>{
                              "animation WALK left out: it shows B, which is not among the sprites named",
                              "animation GONE left out: no sprite goes by NOBODY"}));
    // Every sprite chosen: WALK and OTHER are whole.
    const SheetPlan all = plan_sheet(set, names, chosen({0, 1, 2, 3, 4}));
    ASSERT_EQ(all.tags.size(), 2u);
    EXPECT_EQ(all.tags[1].name, "OTHER");
    EXPECT_EQ(frames_of(all), (std::vector<std::string>{"0:100", "1:100", "3:100", "4:100", "2:0"}));
    EXPECT_EQ(all.notes.size(), 1u);
}

}  // namespace
