// The frame sequence of playback, followed tick by tick without a clock: the
// four combinations of "Loop" and "Ping pong", START and END on one entry,
// END before START, and the run's membership test.
#include <gtest/gtest.h>

#include <string>

#include "edit/bank_testing.h"
#include "model/bank.h"
#include "panels/anim_run.h"
#include "panels/playback.h"

namespace {

// Six linked entries; the run uses 1 … 4, so the entries around it show
// whether a sequence ever leaves the run.
struct Chain {
    SPRITE_ENTRY e[6] = {};
    Chain() {
        for (int i = 0; i < 6; ++i) {
            e[i].prev = i > 0 ? &e[i - 1] : nullptr;
            e[i].next = i < 5 ? &e[i + 1] : nullptr;
        }
    }
    int number(const SPRITE_ENTRY* p) const { return p ? static_cast<int>(p - e) : -1; }
};

// The sequence as text: the number of each shown frame, "-" for a tick that
// showed nothing, and "." right after the tick that ended playback.
std::string play_ticks(const Chain& chain, PlaybackRun& run, bool loop, bool ping_pong, int ticks) {
    std::string out;
    for (int i = 0; i < ticks; ++i) {
        const AnimTick t = anim_advance(run, loop, ping_pong);
        if (!out.empty()) out += ' ';
        out += t.show ? std::to_string(chain.number(run.frame)) : "-";
        if (t.stop) return out + '.';
    }
    return out;
}

struct SequenceCase {
    const char* name;
    int start, end;
    bool loop, ping_pong;
    int ticks;
    const char* expected;
    int last_frame;
};

const SequenceCase kSequences[] = {
    {"LoopAndPingPong", 1, 4, true, true, 12, "2 3 4 3 2 1 2 3 4 3 2 1", 1},
    {"LoopOnly", 1, 4, true, false, 8, "2 3 4 1 2 3 4 1", 1},
    {"PingPongOnlyEndsOnStart", 1, 4, false, true, 20, "2 3 4 3 2 1.", 1},
    {"NeitherEndsTheTickAfterEnd", 1, 4, false, false, 20, "2 3 4 -.", 4},
    {"EndBeforeStartRunsBackward", 4, 1, false, false, 20, "3 2 1 -.", 1},
    {"EndBeforeStartLoops", 4, 1, true, false, 6, "3 2 1 4 3 2", 2},
    {"EndBeforeStartPingPong", 4, 1, true, true, 8, "3 2 1 2 3 4 3 2", 2},
    {"SameEntryWithoutLoopStopsAtOnce", 3, 3, false, false, 5, "-.", 3},
    {"SameEntryWithLoopStaysOnIt", 3, 3, true, false, 4, "3 3 3 3", 3},
    {"SameEntryPingPongStaysOnIt", 3, 3, true, true, 4, "3 3 3 3", 3},
};

class AnimSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(AnimSequence, FollowsTheRunTickByTick) {
    const SequenceCase& c = GetParam();
    Chain chain;
    const int direction = c.end > c.start ? 1 : (c.end < c.start ? -1 : 0);
    // Playback starts on START without showing it.
    PlaybackRun run{&chain.e[c.start], &chain.e[c.end], &chain.e[c.start], direction, ANIM_FORWARD};
    EXPECT_EQ(play_ticks(chain, run, c.loop, c.ping_pong, c.ticks), c.expected);
    EXPECT_EQ(chain.number(run.frame), c.last_frame);
}

INSTANTIATE_TEST_SUITE_P(Runs, AnimSequence, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<SequenceCase>& i) { return std::string(i.param.name); });

TEST(AnimSequenceEnd, StoppingOnStartLeavesThePhaseForward) {
    Chain chain;
    PlaybackRun run{&chain.e[1], &chain.e[3], &chain.e[1], 1, ANIM_FORWARD};
    ASSERT_EQ(play_ticks(chain, run, false, true, 10), "2 3 2 1.");
    EXPECT_EQ(run.phase, ANIM_FORWARD) << "the next playback must start forward";
}

TEST(AnimSequenceEnd, ARunWithoutStartOrEndEndsAtOnce) {
    Chain chain;
    PlaybackRun run{nullptr, &chain.e[3], nullptr, 0, ANIM_FORWARD};
    const AnimTick t = anim_advance(run, true, true);
    EXPECT_FALSE(t.show);
    EXPECT_TRUE(t.stop);
}

TEST(AnimSequenceEnd, ABrokenRunStopsAtTheBanksEndInsteadOfRepeating) {
    // END is not reachable in the direction given: the sequence must not sit
    // on the bank's last entry for ever.
    Chain chain;
    PlaybackRun run{&chain.e[3], &chain.e[1], &chain.e[3], 1, ANIM_FORWARD};
    EXPECT_EQ(play_ticks(chain, run, true, false, 10), "4 5 -.");
}

TEST(AnimStep, FollowsTheDirectionAndStaysAtTheBanksEnds) {
    Chain chain;
    EXPECT_EQ(anim_step_forward(&chain.e[2], 1), &chain.e[3]);
    EXPECT_EQ(anim_step_forward(&chain.e[2], -1), &chain.e[1]);
    EXPECT_EQ(anim_step_forward(&chain.e[2], 0), &chain.e[2]);
    EXPECT_EQ(anim_step_backward(&chain.e[2], 1), &chain.e[1]);
    EXPECT_EQ(anim_step_backward(&chain.e[2], -1), &chain.e[3]);
    EXPECT_EQ(anim_step_forward(&chain.e[5], 1), &chain.e[5]);
    EXPECT_EQ(anim_step_backward(&chain.e[0], 1), &chain.e[0]);
}

// ---- membership of the run, on the real bank ----------------------------------

class AnimRun : public bank_testing::BankTest {
protected:
    std::vector<SPRITE_ENTRY*> e;
    void SetUp() override {
        BankTest::SetUp();
        for (int i = 0; i < 5; ++i) e.push_back(append(8, 8, 200 + i));
    }
    void set_run(int start, int end) {
        anim_start = e[start];
        anim_end = e[end];
        anim_compute_direction();
    }
};

TEST_F(AnimRun, ContainsTheEntriesFromStartToEndInEitherDirection) {
    set_run(1, 3);
    EXPECT_FALSE(anim_in_run(e[0]));
    EXPECT_TRUE(anim_in_run(e[1]));
    EXPECT_TRUE(anim_in_run(e[2]));
    EXPECT_TRUE(anim_in_run(e[3]));
    EXPECT_FALSE(anim_in_run(e[4]));
    set_run(3, 1);
    EXPECT_FALSE(anim_in_run(e[4]));
    EXPECT_TRUE(anim_in_run(e[2]));
    EXPECT_TRUE(anim_in_run(e[1]));
    EXPECT_FALSE(anim_in_run(e[0]));
}

TEST_F(AnimRun, OfOneEntryHoldsOnlyThatEntry) {
    set_run(2, 2);
    EXPECT_TRUE(anim_in_run(e[2]));
    EXPECT_FALSE(anim_in_run(e[1]));
    EXPECT_FALSE(anim_in_run(e[3]));
    anim_end = nullptr;
    anim_compute_direction();
    EXPECT_FALSE(anim_in_run(e[2])) << "no run without END";
}

}  // namespace
