// Ramps by index: how Spread's ramp is added, and where a shade steps.
#include <gtest/gtest.h>

#include "model/ramps.h"

namespace {

TEST(Ramps, SpreadMakesTheRampFromTheLowerIndexAndAgainReplacesRatherThanTwins) {
    RampSet set;
    EXPECT_TRUE(add_spread_ramp(set, 40, 36));
    ASSERT_EQ(set.list.size(), 1u);
    EXPECT_EQ(set.list[0].entries, (std::vector<unsigned char>{36, 37, 38, 39, 40}));
    EXPECT_FALSE(add_spread_ramp(set, 36, 40)) << "the same range again";
    EXPECT_FALSE(add_spread_ramp(set, 40, 36));
    EXPECT_EQ(set.list.size(), 1u);
    EXPECT_FALSE(add_spread_ramp(set, 9, 9)) << "one entry shades nowhere";
    EXPECT_TRUE(add_spread_ramp(set, 38, 45)) << "an overlapping range is a ramp of its own";
    EXPECT_EQ(set.list.size(), 2u);
    EXPECT_EQ(set.list[0].entries.front(), 36) << "the first keeps its place";
    EXPECT_TRUE(add_spread_ramp(set, 0, 255));
    EXPECT_EQ(set.list.back().entries.size(), 256u);
}

TEST(Ramps, AFullSetTakesNoMore) {
    RampSet set;
    for (int i = 0; set.list.size() < MAX_RAMPS; ++i) 
        ASSERT_TRUE(add_ramp(set, Ramp{{static_cast<unsigned char>(i), static_cast<unsigned char>((i + 1) % 256)}}));
    EXPECT_FALSE(add_spread_ramp(set, 1, 2));
    EXPECT_EQ(set.list.size(), MAX_RAMPS);
}

TEST(Ramps, ARampRunsEitherWayAndHoldsEachEntryOnce) {
    EXPECT_EQ(ramp_between(7, 4).entries, (std::vector<unsigned char>{7, 6, 5, 4}));
    EXPECT_EQ(ramp_between(254, 255).entries, (std::vector<unsigned char>{254, 255}));
    EXPECT_FALSE(valid_ramp(Ramp{{3}}));
    EXPECT_FALSE(valid_ramp(Ramp{{3, 4, 3}}));
    EXPECT_TRUE(valid_ramp(Ramp{{3, 0}}));
    RampSet set;
    EXPECT_FALSE(add_ramp(set, Ramp{{3, 4, 3}}));
    EXPECT_TRUE(set.list.empty());
}

TEST(Ramps, AShadeStepsAlongTheFirstRampThatHoldsTheEntry) {
    RampSet set;
    set.list = {Ramp{{1, 2, 3}}, Ramp{{9, 3, 8}}};
    struct Case {
        int entry;
        bool toward_first;
        int expected;
    } cases[] = {{2, true, 1}, {2, false, 3}, {1, true, 1}, {3, false, 3}, {3, true, 2},
                 {9, false, 3}, {8, true, 3}, {8, false, 8}, {4, true, 4}, {0, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(shaded_entry(set, c.entry, c.toward_first), c.expected)
            << "entry " << c.entry << (c.toward_first ? " toward first" : " toward last");
}

}  // namespace
