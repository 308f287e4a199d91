// The animation run follows the bank: START, END and the shown frame move off
// deleted entries, the direction follows bank order, and clearing forgets all.
#include "edit/bank_testing.h"
#include "panels/anim_run.h"

using namespace bank_testing;

namespace {

class AnimLinks : public BankTest {
protected:
    std::vector<SPRITE_ENTRY*> e;

    void SetUp() override {
        BankTest::SetUp();
        for (int i = 0; i < 4; ++i) e.push_back(append(8, 8, 200 + i));
    }

    void set_run(SPRITE_ENTRY* start, SPRITE_ENTRY* end, SPRITE_ENTRY* frame) {
        anim_start = start;
        anim_end = end;
        anim_frame = frame;
        anim_compute_direction();
    }

    void delete_entry(SPRITE_ENTRY* which) {
        sprite_bank.current_sprite = which;
        ASSERT_TRUE(bank_delete());
    }
};

TEST_F(AnimLinks, DirectionFollowsBankOrder) {
    set_run(e[1], e[3], e[1]);
    EXPECT_EQ(anim_direction, 1);
    set_run(e[3], e[0], e[3]);
    EXPECT_EQ(anim_direction, -1);
    set_run(e[2], e[2], e[2]);
    EXPECT_EQ(anim_direction, 0);
    set_run(e[2], nullptr, e[2]);
    EXPECT_EQ(anim_direction, 0);
}

TEST_F(AnimLinks, DeletingStartMovesItToTheNextEntry) {
    set_run(e[1], e[3], e[2]);
    delete_entry(e[1]);
    EXPECT_EQ(anim_start, e[2]);
    EXPECT_EQ(anim_end, e[3]);
    EXPECT_EQ(anim_frame, e[2]);
    EXPECT_EQ(anim_direction, 1);
}

TEST_F(AnimLinks, DeletingTheLastEntryMovesEndToThePreviousOne) {
    set_run(e[0], e[3], e[0]);
    delete_entry(e[3]);
    EXPECT_EQ(anim_end, e[2]);
    EXPECT_EQ(anim_start, e[0]);
    EXPECT_EQ(anim_frame, e[0]) << "a frame elsewhere stays";
}

TEST_F(AnimLinks, TheShownFrameGoesToStartWhenItsEntryIsDeleted) {
    set_run(e[0], e[3], e[2]);
    delete_entry(e[2]);
    EXPECT_EQ(anim_frame, e[0]);
}

TEST_F(AnimLinks, DeletingStartAndEndTogetherLeavesNoDirection) {
    set_run(e[3], e[3], e[3]);
    delete_entry(e[3]);
    EXPECT_EQ(anim_start, e[2]);
    EXPECT_EQ(anim_end, e[2]);
    EXPECT_EQ(anim_frame, e[2]);
    EXPECT_EQ(anim_direction, 0);
}

TEST_F(AnimLinks, DeletingTheOnlyEntryLeavesNoRun) {
    for (int i = 1; i < 4; ++i) delete_entry(e[i]);
    set_run(e[0], e[0], e[0]);
    delete_entry(e[0]);
    EXPECT_EQ(anim_start, nullptr);
    EXPECT_EQ(anim_end, nullptr);
    EXPECT_EQ(anim_frame, nullptr);
}

TEST_F(AnimLinks, EndBeforeStartTurnsTheDirectionAfterAMove) {
    set_run(e[2], e[1], e[2]);
    ASSERT_EQ(anim_direction, -1);
    delete_entry(e[1]);  // END moves to e[2], where START is
    EXPECT_EQ(anim_end, e[2]);
    EXPECT_EQ(anim_direction, 0);
}

TEST_F(AnimLinks, ClearingTheBankForgetsTheRun) {
    set_run(e[0], e[3], e[1]);
    bank_clear();
    EXPECT_EQ(anim_start, nullptr);
    EXPECT_EQ(anim_end, nullptr);
    EXPECT_EQ(anim_frame, nullptr);
    EXPECT_EQ(anim_direction, 0);
}

}  // namespace
