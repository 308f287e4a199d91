// Which stored animation a GIF named by the user is of, and an animation's
// frames found among the bank's sprites by the names they go by.
#include <gtest/gtest.h>

#include "codec/animation_gif.h"
#include "model/model_testing.h"

namespace {

AnimationSet set_of(std::vector<std::string> names) {
    AnimationSet set;
    for (const std::string& n : names) set.list.push_back({n, {}, AnimationDirection::forward, true});
    return set;
}

TEST(AnimationGif, TheFilesNameChoosesTheAnimationWhenThereAreSeveral) {
    const struct {
        std::vector<std::string> stored;
        const char* base;
        const char* chosen;  // null: none
    } cases[] = {
        {{"WALK", "RUN"}, "RUN", "RUN"},
        {{"WALK", "RUN"}, "run", "RUN"},
        {{"WALK", "walk"}, "walk", "walk"},   // its own name first
        {{"WALK", "walk"}, "Walk", nullptr},  // either, so neither
        {{"WALK", "RUN"}, "hero", nullptr},
        {{"WALK"}, "hero", "WALK"},  // the only one, whatever the file is called
        {{}, "walk", nullptr},
    };
    for (const auto& c : cases) {
        const AnimationSet set = set_of(c.stored);
        const Animation* a = animation_for_file(set, c.base);
        EXPECT_EQ(a ? a->name : "(none)", c.chosen ? c.chosen : "(none)") << c.base;
    }
}

TEST(AnimationGif, FramesFindTheirSpritesByTheNamesTheyGoBy) {
    model_testing::reset_model();
    SpriteBank bank;
    for (const char* name : {"DUP", "HERO", "DUP", ""}) {
        BitmapPtr p(create_bitmap(2, 2));
        ASSERT_TRUE(bank.add(*name ? name : nullptr, p));
    }
    const std::vector<SPRITE_ENTRY*> s = bank.sprites();
    Animation a{"W", {{"dup_2", 10}, {"HERO", 10}, {"DUP", 10}, {"SPRITE_003", 10}}, AnimationDirection::forward, true};
    std::vector<BITMAP*> pictures;
    size_t missing = 99;
    ASSERT_TRUE(find_animation_pictures(bank, a, pictures, missing));
    EXPECT_EQ(pictures, (std::vector<BITMAP*>{s[2]->bitmap, s[1]->bitmap, s[0]->bitmap, s[3]->bitmap}));
    a.frames.insert(a.frames.begin() + 1, AnimationFrame{"DUP_3", 10});
    EXPECT_FALSE(find_animation_pictures(bank, a, pictures, missing));
    EXPECT_EQ(missing, 1u);
}

}  // namespace
