// The history of the edited sprite and the spare as the editor uses it: a
// resize as a step, the bound shared by both sprites, running out of memory,
// and the two sprites' histories through any sequence of F4, TAB, Undo, redo
// and drawing.  The history alone is tests/model/history_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "edit/bank_testing.h"
#include "edit/history_actions.h"
#include "edit/spare.h"
#include "edit/tools.h"
#include "model/bank.h"
#include "model/history.h"
#include "model/history_testing.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/resize.h"
#include "panels/misc_panel.h"

using namespace bank_testing;
using history_test::mark;
using history_test::paint_noise;
using history_test::SpriteState;

namespace {

class History : public BankTest {
protected:
    void TearDown() override {
        fail_allocation(0);
        set_history_memory_limit(HISTORY_MEMORY_LIMIT);
        BankTest::TearDown();
    }
};

// A resize selects the whole sprite at its new size; going back brings the
// block selected before it, going forward the whole sprite the resize left.
TEST_F(History, ASizeChangeAloneIsAStepAndTheSelectionFollowsTheSize) {
    edited_sprite().set_selection(Selection{2, 3, 9, 12});
    ASSERT_FALSE(resize_sprite(20, 10, false));
    EXPECT_TRUE(selection_is_whole_sprite()) << "a resize still selects the whole sprite";
    edited_sprite().set_selection(Selection{1, 1, 3, 3});
    EXPECT_EQ(history_back(), HISTORY_SIZE);
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 32);
    const Selection back = edited_sprite().selection();
    EXPECT_EQ((std::vector<int>{back.x1, back.y1, back.x2, back.y2}), (std::vector<int>{2, 3, 9, 12}));
    EXPECT_EQ(edited_sprite().work_bitmap()->cr, 32);
    EXPECT_EQ(history_forward(), HISTORY_SIZE);
    EXPECT_EQ(edited_sprite().sprite_w(), 20);
    EXPECT_EQ(edited_sprite().work_bitmap()->cb, 10);
    const Selection forward = edited_sprite().selection();
    EXPECT_EQ((std::vector<int>{forward.x1, forward.y1, forward.x2, forward.y2}), (std::vector<int>{0, 0, 19, 9}));
}

TEST_F(History, AboveTheBoundTheOldestStepsOfEitherSpriteGoFirst) {
    set_history_memory_limit(4 * 1024);
    for (int i = 0; i < 3; ++i) record_change([i] { rectfill(edited_sprite().work_bitmap(), 0, 0, 31, 31, 10 + i); });
    swap_spare();
    for (int i = 0; i < 3; ++i) record_change([i] { rectfill(edited_sprite().work_bitmap(), 0, 0, 31, 31, 20 + i); });
    // Each step holds about a 32 x 32 block: only three fit, the spare's own.
    EXPECT_LE(history_memory_used(), 4u * 1024);
    EXPECT_EQ(history_steps_back(), 3);
    swap_spare();
    EXPECT_EQ(history_steps_back(), 0) << "the edited sprite's steps were the oldest";
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 5), 12) << "its picture is untouched";
}

TEST_F(History, WhenMemoryRunsOutTheOldestStepsGoAndTheChangeStillHappens) {
    const SpriteState start = history_test::edited_state();
    mark(0);
    const SpriteState first = history_test::edited_state();
    for (int i = 1; i < 5; ++i) mark(i);

    fail_allocation(1);  // the new step's memory, once
    mark(5);
    fail_allocation(0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 0), 6) << "the change happened";
    EXPECT_EQ(history_steps_back(), 5) << "the oldest made room for it";
    while (history_back()) {}
    EXPECT_TRUE(history_test::is_state(first));
    EXPECT_FALSE(history_test::is_state(start));
    while (history_forward()) {}

    fail_allocations_from(1);  // no memory at all
    mark(6);
    fail_allocation(0);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 6, 0), 7) << "the change happened";
    EXPECT_EQ(history_steps_back(), 0) << "nothing before it can be reached";
    EXPECT_EQ(history_memory_used(), 0u);
    mark(7);
    EXPECT_EQ(history_steps_back(), 1) << "with memory again, steps are kept again";
}

// ---- the two sprites --------------------------------------------------------------

::testing::AssertionResult spare_is(const SpriteState& s) {
    swap_spare();
    ::testing::AssertionResult r = history_test::is_state(s);
    swap_spare();
    return r;
}

void draw_box(int color) {
    record_change([color] { rectfill(edited_sprite().work_bitmap(), 2, 2, 12, 12, color); });
}

// Draw on the spare (F4), go back, draw on the main sprite, F4, Undo, F4,
// draw: with one undo copy shared by both, the spare's drawing was lost.
TEST_F(History, TheSpareSequenceLosesNothing) {
    const SpriteState main_start = history_test::edited_state();
    swap_spare();
    const SpriteState spare_start = history_test::edited_state();
    draw_box(40);
    const SpriteState spare_drawn = history_test::edited_state();
    swap_spare();
    draw_box(50);
    const SpriteState main_drawn = history_test::edited_state();
    swap_spare();
    undo_action(nullptr, 1);
    EXPECT_TRUE(history_test::is_state(spare_start)) << "Undo on the spare takes back the spare's drawing";
    swap_spare();
    EXPECT_TRUE(history_test::is_state(main_drawn)) << "and leaves the main sprite alone";
    record_change([] { rectfill(edited_sprite().work_bitmap(), 20, 20, 25, 25, 60); });
    const SpriteState main_again = history_test::edited_state();

    swap_spare();
    undo_action(nullptr, 2);
    EXPECT_TRUE(history_test::is_state(spare_drawn)) << "the spare's drawing comes back";
    swap_spare();
    EXPECT_TRUE(history_test::is_state(main_again));
    undo_action(nullptr, 1);
    EXPECT_TRUE(history_test::is_state(main_drawn));
    undo_action(nullptr, 1);
    EXPECT_TRUE(history_test::is_state(main_start));
    EXPECT_TRUE(spare_is(spare_drawn));
}

// A simple model of the two sprites: each a list of its states and the one it
// is at.  Any sequence of F4, TAB held and let go, Undo, redo and changes
// must leave both sprites exactly where the model says.
struct ModelSprite {
    std::vector<SpriteState> states;
    size_t at = 0;
};

class HistoryModel : public History {
protected:
    ModelSprite sprites[2];
    int edited = 0;  // which model sprite is in work_bitmap
    bool tab_held = false;
    std::mt19937 random;

    void SetUp() override {
        History::SetUp();
        append(24, 40, 77, "FETCHED");
        sprites[0].states.push_back(history_test::edited_state());
        sprites[1].states.push_back(history_test::spare_state());
    }

    void exchange() {
        swap_spare();
        edited = 1 - edited;
    }
    // The TAB object exchanges the sprites itself when the key goes down and up.
    void tab(bool down) {
        harness::play(down ? "hold 64\nwait 100000000" : "");
        spare_tab_proc(MSG_IDLE, nullptr, 0);
        tab_held = down;
        edited = 1 - edited;
    }
    // A change the model follows only when it changed something.
    void change() {
        switch (random() % 5) {
        case 0: {
            const int x = static_cast<int>(random() % 40), y = static_cast<int>(random() % 40);
            const int c = static_cast<int>(random() % 4);
            record_change([=] { rectfill(edited_sprite().work_bitmap(), x, y, x + 6, y + 3, c); });
            break;
        }
        case 1: fill_sprite_action(nullptr, random() % 2 ? 1 : 2); break;
        case 2:
            resize_sprite(8 + static_cast<int>(random() % 50), 8 + static_cast<int>(random() % 50), random() % 2);
            break;
        case 3: bank_fetch(); break;
        default:
            record_change(
                [] { putpixel(edited_sprite().work_bitmap(), 0, 0, getpixel(edited_sprite().work_bitmap(), 0, 0)); });
            break;
        }
        ModelSprite& m = sprites[edited];
        if (history_test::is_state(m.states[m.at])) return;
        m.states.resize(m.at + 1);
        m.states.push_back(history_test::edited_state());
        ++m.at;
    }
    void back() {
        undo_action(nullptr, 1);
        ModelSprite& m = sprites[edited];
        if (m.at > 0) --m.at;
    }
    void forward() {
        undo_action(nullptr, 2);
        ModelSprite& m = sprites[edited];
        if (m.at + 1 < m.states.size()) ++m.at;
    }
    ::testing::AssertionResult both_as_the_model_says() {
        const ModelSprite& e = sprites[edited];
        ::testing::AssertionResult r = history_test::is_state(e.states[e.at]);
        if (!r) return ::testing::AssertionFailure() << "edited sprite: " << r.message();
        const ModelSprite& s = sprites[1 - edited];
        r = spare_is(s.states[s.at]);
        if (!r) return ::testing::AssertionFailure() << "spare: " << r.message();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HistoryModel, ARandomSequenceOfF4TabUndoRedoAndDrawingLosesNoPixelOfEither) {
    current_color = 5;
    second_color = 6;
    for (unsigned seed : {1u, 2u, 3u}) {
        random.seed(seed);
        for (int i = 0; i < 400; ++i) {
            const unsigned r = random() % 10;
            std::string what;
            if (r == 0) {
                what = "F4";
                exchange();
            } else if (r == 1) {
                what = tab_held ? "TAB up" : "TAB down";
                tab(!tab_held);
            } else if (r <= 3) {
                what = "Undo";
                back();
            } else if (r <= 5) {
                what = "redo";
                forward();
            } else {
                what = "change";
                change();
            }
            ASSERT_TRUE(both_as_the_model_says()) << "seed " << seed << ", step " << i << ": " << what;
        }
    }
    // Every state either sprite reached is still there: all the way back and
    // forward again on both.
    if (tab_held) tab(false);
    for (int side = 0; side < 2; ++side) {
        ModelSprite& m = sprites[edited];
        while (m.at > 0) {
            back();
            ASSERT_TRUE(both_as_the_model_says()) << "back on sprite " << edited;
        }
        while (m.at + 1 < m.states.size()) {
            forward();
            ASSERT_TRUE(both_as_the_model_says()) << "forward on sprite " << edited;
        }
        exchange();
    }
}

}  // namespace
