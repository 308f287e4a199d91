// The history of the edited sprite, the model alone: back and forward, a
// change that changes nothing, names, nested steps, gestures, a picture that
// is no editing bitmap, and the bound on its memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "model/history.h"
#include "model/history_testing.h"
#include "model/model_testing.h"
#include "model/sprite.h"

namespace {

using history_test::mark;
using history_test::paint_noise;
using history_test::SpriteState;

class History : public model_testing::ModelTest {
protected:
    void TearDown() override {
        set_history_memory_limit(HISTORY_MEMORY_LIMIT);
        ModelTest::TearDown();
    }
};

TEST_F(History, StepsGoBackAndForwardAndANewChangeDropsTheStepsAhead) {
    std::vector<SpriteState> states;
    states.push_back(history_test::edited_state());
    for (int i = 0; i < 3; ++i) {
        mark(i);
        states.push_back(history_test::edited_state());
    }
    EXPECT_EQ(history_steps_back(), 3);
    EXPECT_EQ(history_steps_forward(), 0);
    EXPECT_EQ(history_forward(), 0) << "nothing ahead";

    for (int i = 2; i >= 0; --i) {
        EXPECT_EQ(history_back(), HISTORY_PIXELS);
        EXPECT_TRUE(history_test::is_state(states[i])) << "back to " << i;
    }
    EXPECT_EQ(history_back(), 0) << "nothing before the first step";
    EXPECT_TRUE(history_test::is_state(states[0]));
    history_forward();
    EXPECT_TRUE(history_test::is_state(states[1]));
    EXPECT_EQ(history_steps_forward(), 2);

    mark(40);  // drops the two steps ahead
    EXPECT_EQ(history_steps_back(), 2);
    EXPECT_EQ(history_steps_forward(), 0);
    history_back();
    EXPECT_TRUE(history_test::is_state(states[1]));
}

TEST_F(History, AHundredAndFiftyStepsAllGoBackAndForwardExactly) {
    const SpriteState start = history_test::edited_state();
    for (int i = 0; i < 150; ++i) mark(i * 7);
    const SpriteState end = history_test::edited_state();
    ASSERT_EQ(history_steps_back(), 150);
    while (history_back()) {}
    EXPECT_TRUE(history_test::is_state(start));
    while (history_forward()) {}
    EXPECT_TRUE(history_test::is_state(end));
}

TEST_F(History, AChangeThatChangesNothingIsNoStep) {
    record_change([] { putpixel(edited_sprite().work_bitmap(), 3, 3, getpixel(edited_sprite().work_bitmap(), 3, 3)); });
    record_change([] {});
    EXPECT_EQ(history_steps_back(), 0);
    EXPECT_EQ(history_memory_used(), 0u);
}

// The name goes back only with a step that changed it: a name typed after a
// drawing stays when the drawing is taken back.
TEST_F(History, OnlyAStepThatRenamedTheSpriteBringsTheOldNameBack) {
    record_change([] { std::strcpy(edited_sprite().edit_name(), "walker"); });
    EXPECT_EQ(history_back(), HISTORY_NAME);
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000");
    EXPECT_EQ(history_forward(), HISTORY_NAME);
    EXPECT_STREQ(edited_sprite().edit_name(), "walker");

    mark(1);
    std::strcpy(edited_sprite().edit_name(), "typed");
    EXPECT_EQ(history_back(), HISTORY_PIXELS);
    EXPECT_STREQ(edited_sprite().edit_name(), "typed");
}

// Types `name` as the name field does: the history notes the name before the
// first change typed.
void type_name(const char* name) {
    begin_name_typing();
    std::strcpy(edited_sprite().edit_name(), name);
}

// A name typed is a step of its own, closed by the next step, by a move
// through the history or by end_name_typing (the field lost the focus, a
// store), so going back and forward shows each name exactly where it was.
TEST_F(History, ANameTypedIsAStepOfItsOwnClosedByWhateverComesNext) {
    record_change([] {
        std::strcpy(edited_sprite().edit_name(), "ball");  // a fetch
        putpixel(edited_sprite().work_bitmap(), 0, 0, 7);
    });
    type_name("her");
    type_name("hero2");  // the same typing: one step
    mark(1);             // closes the typing first
    EXPECT_EQ(history_steps_back(), 3);
    EXPECT_EQ(history_back(), HISTORY_PIXELS);
    EXPECT_STREQ(edited_sprite().edit_name(), "hero2");
    EXPECT_EQ(history_back(), HISTORY_NAME);
    EXPECT_STREQ(edited_sprite().edit_name(), "ball") << "the name before the typing";
    EXPECT_EQ(history_back(), HISTORY_PIXELS | HISTORY_NAME);
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000");

    type_name("before");  // typed with every step taken back: going forward closes it
    EXPECT_EQ(history_forward(), 0) << "the typing was the newest step; nothing is left ahead";
    EXPECT_STREQ(edited_sprite().edit_name(), "before");
    EXPECT_EQ(history_back(), HISTORY_NAME);
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000");
    EXPECT_EQ(history_forward(), HISTORY_NAME);
    EXPECT_STREQ(edited_sprite().edit_name(), "before");

    type_name("walker");
    end_name_typing();
    end_name_typing();  // nothing more typed: no step
    EXPECT_EQ(history_steps_back(), 2);
    type_name("sprite_000");
    type_name("walker");  // typed back to the name it had: no step
    end_name_typing();
    EXPECT_EQ(history_steps_back(), 2);
}

TEST_F(History, AStepMadeInsideAnotherBelongsToIt) {
    const SpriteState start = history_test::edited_state();
    record_change([] {
        putpixel(edited_sprite().work_bitmap(), 1, 1, 9);
        mark(5);
        putpixel(edited_sprite().work_bitmap(), 2, 2, 9);
    });
    EXPECT_EQ(history_steps_back(), 1);
    history_back();
    EXPECT_TRUE(history_test::is_state(start));
}

TEST_F(History, StepsOfOneGestureAreOneStep) {
    const SpriteState start = history_test::edited_state();
    for (int i = 0; i < 5; ++i) record_change([i] { putpixel(edited_sprite().work_bitmap(), i, 0, 7); }, 42);
    EXPECT_EQ(history_steps_back(), 1);
    const SpriteState joined = history_test::edited_state();
    EXPECT_TRUE(history_test::back_then_forward(start, joined));

    record_change([] { putpixel(edited_sprite().work_bitmap(), 9, 0, 7); }, 43);
    EXPECT_EQ(history_steps_back(), 2) << "another gesture";
    history_back();
    record_change([] { putpixel(edited_sprite().work_bitmap(), 10, 0, 7); }, 42);
    EXPECT_EQ(history_steps_back(), 2) << "the step it could join was taken back and forward";

    // A gesture that ends where it began leaves no step of its own.
    const int before = history_steps_back();
    record_change([] { putpixel(edited_sprite().work_bitmap(), 20, 20, 3); }, 44);
    record_change([] { putpixel(edited_sprite().work_bitmap(), 20, 20, 0); }, 44);
    EXPECT_EQ(history_steps_back(), before);
}

// A long session of changes of a whole 128 x 128 sprite: the history never
// holds more than its bound, keeps well over a hundred steps, and the oldest
// step it kept still leads back exactly.
TEST_F(History, ALongSessionOf128By128ChangesStaysWithinTheBound) {
    set_sprite_size(128, 128);
    history_clear();
    paint_noise(0);
    constexpr int CHANGES = 6000;
    size_t most = 0;
    for (int i = 1; i <= CHANGES; ++i) {
        record_change([i] { paint_noise(i); });
        most = std::max(most, history_memory_used());
        ASSERT_LE(history_memory_used(), HISTORY_MEMORY_LIMIT) << "after change " << i;
    }
    EXPECT_GT(most, HISTORY_MEMORY_LIMIT - 20 * 1024) << "the bound was reached";
    const int kept = history_steps_back();
    EXPECT_GT(kept, 3000);
    EXPECT_LT(kept, CHANGES);
    while (history_back()) {}
    const SpriteState oldest = history_test::edited_state();
    paint_noise(CHANGES - kept);
    EXPECT_TRUE(history_test::is_state(oldest)) << "back " << kept << " steps";
}

}  // namespace
