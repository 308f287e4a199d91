// The Anim panel's buttons, boxes, preview and speed: START and END follow
// the bank's current entry, the transport buttons stay inside the run, the
// speed never leaves 2 … 32, and the panel shows what the bank did to the run.
#include "panels/anim_testing.h"
#include "panels/misc_panel.h"

using namespace anim_testing;
using bank_testing::slot;

namespace {

using AnimPanel = AnimTest;

TEST_F(AnimPanel, SetStartShowsTheEntryInItsBoxAndThePreview) {
    select(2);
    press(ANIM_SET_START_BUTTON);
    EXPECT_EQ(anim_start, e[2]);
    EXPECT_EQ(anim_frame, e[2]);
    EXPECT_EQ(start_box_frame(), 2);
    EXPECT_EQ(shown_frame(), 2);
    EXPECT_EQ(getpixel(screen, END_CX, BOX_CY), slot(gui::SLOT_BLACK)) << "END is still an empty cell";
}

TEST_F(AnimPanel, SetEndLeavesAFrameInsideTheRunAndRewindShowsStart) {
    set_run(0, 3);
    press(ANIM_STEP_FORWARD_BUTTON);
    ASSERT_EQ(anim_frame, e[1]);
    select(2);
    press(ANIM_SET_END_BUTTON);
    EXPECT_EQ(anim_end, e[2]);
    EXPECT_EQ(anim_frame, e[1]) << "the shown frame is still in the run";
    EXPECT_EQ(end_box_frame(), 2);
    EXPECT_EQ(shown_frame(), 1);
    press(ANIM_REWIND_BUTTON);
    EXPECT_EQ(anim_frame, e[0]);
    EXPECT_EQ(shown_frame(), 0);
}

TEST_F(AnimPanel, SetEndThatLeavesTheFrameOutsideTheRunBringsItBackToStart) {
    set_run(0, 3);
    press(ANIM_STEP_FORWARD_BUTTON);
    press(ANIM_STEP_FORWARD_BUTTON);
    ASSERT_EQ(anim_frame, e[2]);
    select(1);
    press(ANIM_SET_END_BUTTON);
    EXPECT_EQ(anim_frame, e[0]);
    EXPECT_EQ(shown_frame(), 0);
    // Stepping then stays inside the new run and stops on END.
    for (int i = 0; i < 4; ++i) press(ANIM_STEP_FORWARD_BUTTON);
    EXPECT_EQ(anim_frame, e[1]);
}

TEST_F(AnimPanel, StepsStopOnEndAndOnStart) {
    set_run(1, 3);
    for (int i = 0; i < 5; ++i) press(ANIM_STEP_FORWARD_BUTTON);
    EXPECT_EQ(anim_frame, e[3]) << "step forward on END does nothing";
    EXPECT_EQ(shown_frame(), 3);
    for (int i = 0; i < 5; ++i) press(ANIM_STEP_BACK_BUTTON);
    EXPECT_EQ(anim_frame, e[1]) << "step backward on START does nothing";
    EXPECT_EQ(shown_frame(), 1);
}

TEST_F(AnimPanel, EndBeforeStartStepsBackwardThroughTheBank) {
    set_run(3, 0);
    EXPECT_EQ(anim_direction, -1);
    press(ANIM_STEP_FORWARD_BUTTON);
    EXPECT_EQ(anim_frame, e[2]);
    press(ANIM_STEP_FORWARD_BUTTON);
    EXPECT_EQ(anim_frame, e[1]);
    press(ANIM_STEP_BACK_BUTTON);
    EXPECT_EQ(anim_frame, e[2]);
}

TEST_F(AnimPanel, StartAndEndOnTheSameEntryHaveNoDirection) {
    set_run(2, 2);
    EXPECT_EQ(anim_direction, 0);
    press(ANIM_STEP_FORWARD_BUTTON);
    press(ANIM_STEP_BACK_BUTTON);
    EXPECT_EQ(anim_frame, e[2]);
}

TEST_F(AnimPanel, ButtonsDoNothingWithAnEmptyBank) {
    bank_clear();
    press(ANIM_SET_START_BUTTON);
    press(ANIM_SET_END_BUTTON);
    press(ANIM_REWIND_BUTTON);
    press(ANIM_STEP_FORWARD_BUTTON);
    press(ANIM_PLAY_BUTTON);
    EXPECT_EQ(anim_start, nullptr);
    EXPECT_EQ(anim_end, nullptr);
    EXPECT_EQ(anim_frame, nullptr);
    EXPECT_FALSE(anim_playing);
}

// ---- the preview ------------------------------------------------------------

struct PreviewCase {
    bool aspect;
    int w, h;
};

class AnimPreview : public AnimTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(AnimPreview, CentresTheFrameAtItsScaleOnColorZero) {
    const PreviewCase c = GetParam();
    settings.preview_aspect = c.aspect;
    SPRITE_ENTRY* sized = append(c.w, c.h, color_of(1));
    sprite_bank.current_sprite = sized;
    press(ANIM_SET_START_BUTTON);
    const int k = c.aspect ? 2 : 1;
    const int left = c.aspect ? AREA_SIZE / 2 - c.w : AREA_SIZE / 2 - c.w / 2;
    const int top = c.aspect ? AREA_SIZE / 2 - c.h : AREA_SIZE / 2 - c.h / 2;
    int wrong = 0;
    for (int y = 0; y < AREA_SIZE; ++y)
        for (int x = 0; x < AREA_SIZE; ++x) {
            const bool inside = x >= left && x < left + c.w * k && y >= top && y < top + c.h * k;
            if (getpixel(screen, AREA_X + x, AREA_Y + y) != (inside ? color_of(1) : 0)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    // The box's edge around the area is the sunken outline, not the picture.
    EXPECT_EQ(getpixel(screen, AREA_X - 1, AREA_Y + 10), slot(gui::SLOT_DARK_BLUE));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnimPreview,
                         ::testing::Values(PreviewCase{true, 10, 10}, PreviewCase{false, 10, 10},
                                           PreviewCase{true, 21, 7}, PreviewCase{false, 21, 7},
                                           PreviewCase{true, 100, 100}, PreviewCase{false, 128, 30}));

TEST_F(AnimPanel, PreviewWithoutAFrameIsAllColorZero) {
    set_run(0, 3);
    bank_clear();
    int not_zero = 0;
    for (int y = 0; y < AREA_SIZE; ++y)
        for (int x = 0; x < AREA_SIZE; ++x)
            if (getpixel(screen, AREA_X + x, AREA_Y + y) != 0) ++not_zero;
    EXPECT_EQ(not_zero, 0);
}

TEST_F(AnimPanel, F5RedrawsThePreviewAtTheOtherScale) {
    settings.preview_aspect = true;
    set_run(0, 1);
    // A 10 x 10 frame doubled reaches 10 pixels left of the centre.
    ASSERT_EQ(getpixel(screen, PREVIEW_CX - 8, PREVIEW_CY), color_of(0));
    EXPECT_EQ(preview_scale_toggle(), D_USED_CHAR);
    EXPECT_EQ(getpixel(screen, PREVIEW_CX - 8, PREVIEW_CY), 0);
    EXPECT_EQ(getpixel(screen, PREVIEW_CX - 4, PREVIEW_CY), color_of(0));
    preview_scale_toggle();
}

// ---- the boxes follow the bank ------------------------------------------------

TEST_F(AnimPanel, RemovingTheStartEntryShowsTheNextOneInBoxAndPreview) {
    set_run(1, 3);
    select(1);
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(anim_start, e[2]);
    EXPECT_EQ(start_box_frame(), 2);
    EXPECT_EQ(shown_frame(), 2) << "the shown frame was START";
    EXPECT_EQ(end_box_frame(), 3);
}

TEST_F(AnimPanel, RemovingTheLastEntryAsEndShowsThePreviousOne) {
    set_run(0, 3);
    select(3);
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(anim_end, e[2]);
    EXPECT_EQ(end_box_frame(), 2);
    EXPECT_EQ(shown_frame(), 0);
}

TEST_F(AnimPanel, StoringIntoStartRedrawsItsBoxAndTheShownFrame) {
    set_run(0, 3);
    select(0);
    edited_sprite().set_size(10, 10);
    clear_to_color(edited_sprite().work_bitmap(), color_of(3));
    bank_store();
    EXPECT_EQ(start_box_frame(), 3);
    EXPECT_EQ(shown_frame(), 3);
    EXPECT_EQ(end_box_frame(), 3);  // END always showed frame 3
}

TEST_F(AnimPanel, ClearingTheBankEmptiesBothBoxes) {
    set_run(0, 3);
    bank_clear();
    EXPECT_EQ(getpixel(screen, START_CX, BOX_CY), slot(gui::SLOT_BLACK));
    EXPECT_EQ(getpixel(screen, END_CX, BOX_CY), slot(gui::SLOT_BLACK));
    EXPECT_EQ(anim_direction, 0);
}

TEST_F(AnimPanel, NothingIsDrawnWhileAnotherPanelShows) {
    set_run(0, 3);
    show_panel(PANEL_MISC);
    BITMAP* before = harness::copy_screen();
    select(0);
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(anim_start, e[1]);
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

TEST_F(AnimPanel, AnEmptyEntryShowsEmptyInItsBox) {
    SPRITE_ENTRY* empty = append(0, 0, -1);
    sprite_bank.current_sprite = empty;
    press(ANIM_SET_START_BUTTON);
    EXPECT_EQ(getpixel(screen, START_CX, BOX_CY), 0);
    EXPECT_EQ(shown_frame(), -1);
}

// ---- speed ---------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    int button;
    const char* script;
    int start_fps, expected;
};

const SpeedCase kSpeeds[] = {
    {"OneClickUp", ANIM_SPEED_UP_BUTTON, "press 1\nwait 30\nrelease\nwait 5", 10, 11},
    {"OneClickDown", ANIM_SPEED_DOWN_BUTTON, "press 1\nwait 30\nrelease\nwait 5", 10, 9},
    {"HeldUpStopsAt32", ANIM_SPEED_UP_BUTTON, "press 1\nwait 3000\nrelease\nwait 5", 10, 32},
    {"HeldDownStopsAt2", ANIM_SPEED_DOWN_BUTTON, "press 1\nwait 3000\nrelease\nwait 5", 10, 2},
    {"UpAt32StaysThere", ANIM_SPEED_UP_BUTTON, "press 1\nwait 30\nrelease\nwait 5", 32, 32},
    {"DownAt2StaysThere", ANIM_SPEED_DOWN_BUTTON, "press 1\nwait 30\nrelease\nwait 5", 2, 2},
};

class AnimSpeed : public AnimTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimSpeed, StaysWithinTwoToThirtyTwo) {
    const SpeedCase& c = GetParam();
    anim_fps = c.start_fps;
    harness::play(c.script);
    gui::send_message(&anim_panel_dialog[c.button], MSG_CLICK, 0);
    EXPECT_EQ(anim_fps, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Arrows, AnimSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const ::testing::TestParamInfo<SpeedCase>& i) { return std::string(i.param.name); });

TEST_F(AnimPanel, SpeedTextShowsTheNewRate) {
    anim_fps = 9;
    harness::play("press 1\nwait 30\nrelease\nwait 5");
    gui::send_message(&anim_panel_dialog[ANIM_SPEED_UP_BUTTON], MSG_CLICK, 0);
    // The text as it must read, drawn beside the panel for comparison.
    BITMAP* expected = create_bitmap(screen->w, screen->h);
    clear_to_color(expected, 0);
    gui::text_mode(slot(gui::SLOT_BLUE));
    gui::textout(expected, "Anim speed (fps) : 10", 118, 426, slot(gui::SLOT_WHITE));
    const int width = text_length(font, "Anim speed (fps) : 10"), height = text_height(font);
    int wrong = 0;
    for (int y = 426; y < 426 + height; ++y)
        for (int x = 118; x < 118 + width; ++x)
            if (getpixel(screen, x, y) != getpixel(expected, x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(expected);
}

}  // namespace
