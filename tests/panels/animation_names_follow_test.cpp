// The animations follow the bank: a Put under a new name renames the sprite
// in every animation that holds it, a Del takes its frames out and says how
// many on the status line, names the change moved (DUP_2 becoming DUP) are
// followed, and undo brings the animations back as they were.
#include <cstring>

#include "edit/bank_list.h"
#include "edit/history_actions.h"
#include "model/bank.h"
#include "model/sprite.h"
#include "panels/anim_popup_testing.h"
#include "shell/status_line.h"

using namespace anim_popup_testing;

namespace {

class NamesFollowed : public StoredAnimTest {
protected:
    // WALK: A B C D; HOP: C A C.
    void store_two() {
        Animation walk_a, hop;
        walk_a.name = "WALK";
        walk_a.frames = {{"A", 100}, {"B", 100}, {"C", 100}, {"D", 100}};
        hop.name = "HOP";
        hop.frames = {{"C", 50}, {"A", 60}, {"C", 70}};
        animations.list = {walk_a, hop};
    }
    static std::string hop() { return sprites_of(*find_animation(animations, "HOP")); }
    void put_as(int entry, const char* name) {
        select(entry);
        std::strcpy(edited_sprite().edit_name(), name);
        ASSERT_TRUE(bank_store());
    }
};

TEST_F(NamesFollowed, PutUnderANewNameRenamesInEveryAnimationAndUndoPutsItBack) {
    store_two();
    put_as(2, "cee");
    EXPECT_EQ(sprites_of(*walk()), "A B CEE D");
    EXPECT_EQ(hop(), "CEE A CEE");
    EXPECT_EQ(find_animation(animations, "HOP")->frames[2].duration, 70) << "times stay";
    history_back_shown();
    EXPECT_STREQ(e[2]->name, "C");
    EXPECT_EQ(sprites_of(*walk()), "A B C D");
    EXPECT_EQ(hop(), "C A C");
    history_forward_shown();
    EXPECT_EQ(hop(), "CEE A CEE");
}

TEST_F(NamesFollowed, PutUnderTheSameNameLeavesTheAnimationsAndTheStepAlone) {
    store_two();
    put_as(0, "a");
    EXPECT_EQ(hop(), "C A C");
    EXPECT_FALSE(unsaved_changes.only_animations);
}

TEST_F(NamesFollowed, DelTakesTheFramesOutSaysHowManyAndUndoBringsThemBack) {
    const struct {
        int entry;
        const char* status;
        const char* walk;
        const char* hop;
    } cases[] = {
        {2, "3 frames left the animations", "A B D", "A"},
        {0, "2 frames left the animations", "B C D", "C C"},
        {1, "1 frame left the animations", "A C D", "C A C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        store_two();
        status_clear();
        select(c.entry);
        bank_delete_action(nullptr, 1);
        EXPECT_STREQ(status_text(), c.status);
        EXPECT_EQ(sprites_of(*walk()), c.walk);
        EXPECT_EQ(hop(), c.hop);
        history_back_shown();
        EXPECT_EQ(sprites_of(*walk()), "A B C D");
        EXPECT_EQ(hop(), "C A C");
    }
}

TEST_F(NamesFollowed, ADelOfASpriteInNoAnimationSaysNothing) {
    store_two();
    animations.list[0].frames.pop_back();  // WALK: A B C
    status_clear();
    select(3);
    bank_delete_action(nullptr, 1);
    EXPECT_STREQ(status_text(), "");
    EXPECT_EQ(sprites_of(*walk()), "A B C");
    EXPECT_FALSE(unsaved_changes.only_animations);
}

// Two sprites named DUP go by DUP and DUP_2: when the first goes, the second
// is DUP, and its frames follow; a duplicate pushes the old DUP_2 to DUP_3.
TEST_F(NamesFollowed, NamesTheChangeMovedAreFollowed) {
    for (int i : {0, 2}) {
        std::free(e[i]->name);
        e[i]->name = new_string("DUP");
    }
    Animation a;
    a.name = "TWO";
    a.frames = {{"DUP", 100}, {"DUP_2", 200}};
    animations.list = {a};
    select(0);
    ASSERT_EQ(bank_duplicate(), BankDuplicate::duplicated);
    EXPECT_EQ(sprites_of(animations.list[0]), "DUP DUP_3");
    history_back_shown();
    EXPECT_EQ(sprites_of(animations.list[0]), "DUP DUP_2");
    select(0);
    bank_delete_action(nullptr, 1);
    EXPECT_EQ(sprites_of(animations.list[0]), "DUP");
    EXPECT_EQ(animations.list[0].frames[0].duration, 200) << "the frame of the second DUP stayed";
}

}  // namespace
