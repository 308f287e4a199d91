// The stored animations' pop-up: an animation made from the run, renamed,
// deleted, its frames' times, direction and loop changed, each change one
// step that Ctrl+Z and Ctrl+Y take back and bring again in the pop-up, and
// the refusals with the message that says why.
#include "app/quit_question.h"
#include "panels/anim_popup_testing.h"

using namespace anim_popup_testing;

namespace {

using AnimPopup = StoredAnimTest;

TEST_F(AnimPopup, NewFromRunTakesTheRunItsBoxesAndOneTickOfTheSpeedAsEachFrameTime) {
    const struct {
        int fps;
        bool ping_pong, loop;
        int start, end;
        const char* sprites;
        int duration;
        AnimationDirection direction;
    } cases[] = {
        {10, false, false, 0, 3, "A B C D", 100, AnimationDirection::forward},
        {3, true, true, 1, 2, "B C", 333, AnimationDirection::ping_pong},
        {32, false, true, 3, 1, "D C B", 31, AnimationDirection::forward},
        {10, false, false, 2, 2, "C", 100, AnimationDirection::forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprites);
        animations = AnimationSet();
        anim_fps = c.fps;
        set_box(ANIM_PING_PONG_BOX, c.ping_pong);
        set_box(ANIM_LOOP_BOX, c.loop);
        set_run(c.start, c.end);
        run_popup(type_over("WALK") + click(POPUP_NEW));
        ASSERT_NE(walk(), nullptr);
        EXPECT_EQ(sprites_of(*walk()), c.sprites);
        for (const AnimationFrame& f : walk()->frames) EXPECT_EQ(f.duration, c.duration);
        EXPECT_EQ(walk()->direction, c.direction);
        EXPECT_EQ(walk()->loop, c.loop);
        EXPECT_EQ(anim_chosen, "WALK") << "the new animation is the one Play plays";
    }
}

// Each change, undone by Ctrl+Z and made again by Ctrl+Y inside the pop-up.
TEST_F(AnimPopup, EveryChangeIsAStepOfTheHistory) {
    const struct {
        const char* what;
        std::string script;
        std::string (*seen)();
    } cases[] = {
        {"rename", type_over("RUN") + click(POPUP_RENAME),
         [] { return animations.list.empty() ? std::string("none") : animations.list[0].name; }},
        {"delete", click(POPUP_DELETE), [] { return std::to_string(animations.list.size()); }},
        {"time", click_row(POPUP_FRAMES, 2) + type_over("300") + click(POPUP_SET_DURATION),
         [] { return std::to_string(walk()->frames[2].duration); }},
        {"direction", click(POPUP_DIRECTION), [] { return std::to_string(static_cast<int>(walk()->direction)); }},
        {"loop", click(POPUP_LOOP), [] { return std::to_string(walk()->loop); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        animations = AnimationSet();
        document_history_clear();
        make_walk();
        const std::string before = c.seen();
        run_popup(c.script);
        const std::string after = c.seen();
        EXPECT_NE(after, before) << "the change was not made";
        EXPECT_EQ(document_steps_back(), 2) << "the change is one step after the making";
        run_popup(key(CTRL_Z));
        EXPECT_EQ(c.seen(), before);
        run_popup(key(CTRL_Y));
        EXPECT_EQ(c.seen(), after);
        run_popup(key(CTRL_Z) + key(CTRL_Z));
        EXPECT_TRUE(animations.list.empty()) << "the making undone too";
    }
}

TEST_F(AnimPopup, TheChangedValuesAreTheOnesAsked) {
    make_walk();
    run_popup(type_over("RUN") + click(POPUP_RENAME) + click_row(POPUP_FRAMES, 1) + type_over("250") +
              click(POPUP_SET_DURATION) + click(POPUP_DIRECTION) + click(POPUP_DIRECTION) + click(POPUP_LOOP));
    const Animation* run = find_animation(animations, "RUN");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(walk(), nullptr);
    EXPECT_EQ(run->frames[1].duration, 250);
    EXPECT_EQ(run->frames[0].duration, 100) << "only the chosen frame";
    EXPECT_EQ(run->direction, AnimationDirection::ping_pong) << "forward, reverse, ping-pong";
    EXPECT_TRUE(run->loop);
    EXPECT_EQ(anim_chosen, "RUN");
    // Undoing the rename (the newest but four steps) keeps the animation chosen.
    run_popup(key(CTRL_Z) + key(CTRL_Z) + key(CTRL_Z) + key(CTRL_Z) + key(CTRL_Z));
    EXPECT_EQ(anim_chosen, "WALK");
    EXPECT_EQ(walk()->frames[1].duration, 100);
}

TEST_F(AnimPopup, ChoosingInTheListMakesThatAnimationTheOneThatPlays) {
    make_walk();
    run_popup(type_over("HOP") + click(POPUP_NEW));
    ASSERT_EQ(anim_chosen, "HOP");
    run_popup(click_row(POPUP_LIST, 1));
    EXPECT_EQ(anim_chosen, "WALK");
    run_popup(click_row(POPUP_LIST, 0));
    EXPECT_EQ(anim_chosen, "") << "the first row is the run START..END";
    run_popup(click_row(POPUP_LIST, 2));
    ASSERT_EQ(anim_chosen, "HOP");
    bank_clear();  // as a load does before it fills the bank anew
    EXPECT_EQ(anim_chosen, "") << "an animation of another bank was left chosen";
}

// The Name field holds the longest name whole, so a Rename left as it is
// renames nothing.
TEST_F(AnimPopup, ALongNameFromAFileSurvivesARenameLeftAsItIs) {
    Animation a;
    a.name = std::string(MAX_ANIMATION_NAME_LENGTH, 'X');
    animations.list = {a};
    anim_chosen = a.name;
    run_popup(click(POPUP_RENAME));
    EXPECT_EQ(animations.list[0].name, a.name);
    EXPECT_EQ(document_steps_back(), 0);
}

// A refused change shows its message in a box (two Escs read: the box's
// and the pop-up's) and leaves the animations and the history alone.
TEST_F(AnimPopup, RefusalsChangeNothing) {
    make_walk();
    e[1]->name[0] = 0;  // B unnamed
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"empty name", type_over("") + click(POPUP_NEW)},
        {"name taken", type_over("WALK") + click(POPUP_NEW)},
        {"unnamed sprite", type_over("HOP") + click(POPUP_NEW)},
        {"rename to a taken name", type_over("HOP") + click(POPUP_NEW) + click_row(POPUP_LIST, 1) +
                                       type_over("WALK") + click(POPUP_RENAME)},
        {"no time", click_row(POPUP_FRAMES, 0) + type_over("0") + click(POPUP_SET_DURATION)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anim_chosen = "WALK";
        const int steps = document_steps_back();
        harness::forget_esc();
        run_popup(c.script);
        EXPECT_EQ(input::escapes_read(), 2) << "no message box";
        ASSERT_EQ(animations.list.size(), 1u);
        EXPECT_EQ(sprites_of(*walk()), "A B C D");
        EXPECT_EQ(walk()->frames[0].duration, 100);
        EXPECT_EQ(document_steps_back(), steps);
    }
}

TEST_F(AnimPopup, RefusalMessages) {
    set_run(0, 3);
    EXPECT_EQ(anim_make_from_run(""), "Give the animation a name first");
    ASSERT_EQ(anim_make_from_run("WALK"), "");
    EXPECT_EQ(anim_make_from_run("WALK"), "An animation of that name exists already");
    EXPECT_EQ(anim_rename("WALK", ""), "Give the animation a name first");
    EXPECT_EQ(anim_make_from_run("walk"), "") << "names are told apart byte for byte";
    e[2]->name[0] = 0;
    EXPECT_EQ(anim_make_from_run("HOP"), "A sprite must be named to join an animation (frame 3 is not)");
    for (const char* typed : {"0", "65536", "", "12a", "-5", "999999"})
        EXPECT_EQ(anim_set_duration("WALK", 0, typed), "A duration is a whole number of ms from 1 to 65535") << typed;
    EXPECT_EQ(anim_set_duration("WALK", 0, "65535"), "");
    EXPECT_EQ(walk()->frames[0].duration, 65535);
    EXPECT_EQ(anim_delete("NONE"), "Choose an animation first");
    anim_start = anim_end = nullptr;
    EXPECT_EQ(anim_make_from_run("JUMP"), "Set START and END first");
}

TEST_F(AnimPopup, TheQuitQuestionNamesUnsavedAnimations) {
    make_walk();
    EXPECT_TRUE(unsaved_changes.bank);
    EXPECT_TRUE(unsaved_changes.only_animations);
    EXPECT_EQ(quit_question_line(unsaved_changes.bank, false, false, unsaved_changes.only_animations),
              "  Unsaved changes in the animations: really want to quit ?  ");
    EXPECT_EQ(quit_question_line(true, true, true, true),
              "  Unsaved changes in the animations, palette and sprite: really want to quit ?  ");
    // A change of the bank's sprites too: the bank as a whole.
    bank_insert();
    EXPECT_FALSE(unsaved_changes.only_animations);
    reset_unsaved_changes();
    run_popup(key(CTRL_Z));
    EXPECT_TRUE(unsaved_changes.bank) << "an undo of the animations is a change too";
}

}  // namespace
