// The Misc panel: the size sliders and arrows resize once when the button is
// released, "Square bitmap" locks the two sliders together, and the panel
// follows sizes set elsewhere; the aspect box and F5 switch the previews.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "edit/bank_testing.h"
#include "gui/text.h"
#include "ops/ops_test_support.h"
#include "ops/resize.h"
#include "panels/misc_panel.h"
#include "shell/main_screen.h"
#include "support/fake_resources.h"

using namespace bank_testing;

namespace {

constexpr int SLIDER_LEFT = 166;   // both sliders: x 166, 128 wide, knob 8
constexpr int WIDTH_Y = 355, HEIGHT_Y = 376;

// The pointer x that puts a slider's knob on value v (the knob's centre
// follows the pointer).
int pointer_for(int value) { return SLIDER_LEFT + 4 + value; }

class MiscPanel : public BankTest {
protected:
    DIALOG panel_list{};
    EditorSettings saved_settings;
    BITMAP* original = nullptr;

    void SetUp() override {
        saved_settings = settings;
        BankTest::SetUp();
        set_stretch_on_resize(true);
        panel_list.d1 = PANEL_MISC;
        set_panel_list(&panel_list);
        set_sprite_size(32, 32);
        paint_whole_image();
        gui::dialog_broadcast(misc_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(misc_panel_dialog, MSG_DRAW, 0);
    }
    void TearDown() override {
        if (original) destroy_bitmap(original);
        gui::dialog_broadcast(misc_panel_dialog, MSG_END, 0);
        set_panel_list(nullptr);
        set_stretch_on_resize(true);
        BankTest::TearDown();
        settings = saved_settings;
        square_bitmap = true;
        misc_size_changed(32, 32);
    }

    void paint_whole_image() {
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, 1 + (x * 5 + y * 11) % 250);
        if (original) destroy_bitmap(original);
        original = ops_test::copy_of(edited_sprite().work_bitmap());
    }

    // Presses at (x, y), drags through `path` (pointer x values) and releases.
    static void drag(int object, int y, int from_x, std::initializer_list<int> path) {
        std::string script = "move " + std::to_string(from_x) + " " + std::to_string(y) + "\npress 1\nwait 30\n";
        for (int x : path) script += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\n";
        script += "release\nwait 30";
        harness::play(script);
        gui::send_message(&misc_panel_dialog[object], MSG_CLICK, 0);
    }

    static void click(int object, const char* script = "press 1\nwait 30\nrelease\nwait 30") {
        DIALOG& d = misc_panel_dialog[object];
        harness::play("move " + std::to_string(d.x + 2) + " " + std::to_string(d.y + 2) + "\n" + script);
        gui::send_message(&d, MSG_CLICK, 0);
    }

    static int value(int object) { return misc_panel_dialog[object].d1; }
    static int knob_at(int y, int v) { return getpixel(screen, SLIDER_LEFT + v * 128 / 128 + 4, y); }
};

// ---- slider ends -----------------------------------------------------------------

struct EndCase {
    const char* name;
    bool square;
    int pointer_x;
    int w, h;
};

const EndCase kEnds[] = {
    {"LeftEndIs8", false, 60, 8, 32},
    {"RightEndIs128", false, 600, 128, 32},
    {"LeftEndSquareIs8By8", true, 60, 8, 8},
    {"RightEndSquareIs128By128", true, 600, 128, 128},
};

class MiscSliderEnds : public MiscPanel, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MiscSliderEnds, GiveTheSmallestAndLargestSize) {
    const EndCase& c = GetParam();
    square_bitmap = c.square;
    drag(MISC_WIDTH_SLIDER, WIDTH_Y, pointer_for(24), {pointer_for(10), c.pointer_x});
    EXPECT_EQ(edited_sprite().sprite_w(), c.w);
    EXPECT_EQ(edited_sprite().sprite_h(), c.h);
    EXPECT_EQ(misc_size.tentative_w, c.w);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), c.w - 8);
    EXPECT_EQ(value(MISC_HEIGHT_SLIDER), c.h - 8);
}

INSTANTIATE_TEST_SUITE_P(Ends, MiscSliderEnds, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

// ---- resizing once, on release --------------------------------------------------

TEST_F(MiscPanel, SquareLockMovesTheOtherSliderAndResizesOnce) {
    ASSERT_TRUE(square_bitmap);
    const int allocations = allocations_made();
    drag(MISC_HEIGHT_SLIDER, HEIGHT_Y, pointer_for(24), {pointer_for(27), pointer_for(30), pointer_for(32)});
    EXPECT_EQ(edited_sprite().sprite_w(), 40);
    EXPECT_EQ(edited_sprite().sprite_h(), 40);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 32) << "the width slider follows the height slider";
    EXPECT_EQ(knob_at(WIDTH_Y, 32), slot(gui::SLOT_YELLOW)) << "and is drawn there";
    EXPECT_EQ(knob_at(WIDTH_Y, 24), slot(gui::SLOT_BLACK));
    EXPECT_EQ(allocations_made() - allocations, 2) << "one stretch: its image and its step of the history";
    EXPECT_EQ(history_steps_back(), 1) << "one step for the whole drag";
    BITMAP* direct = create_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE);
    clear_to_color(direct, 0);
    stretch_blit(original, direct, 0, 0, 32, 32, 0, 0, 40, 40);
    EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), direct, 40, 40), 0)
        << "stretched in one step from 32";
    destroy_bitmap(direct);
}

TEST_F(MiscPanel, TheDisplayTracksTheDragBeforeAnyResize) {
    square_bitmap = false;
    harness::play("move " + std::to_string(pointer_for(24)) + " " + std::to_string(WIDTH_Y) +
                  "\npress 1\nwait 20\nmove " + std::to_string(pointer_for(52)) + " " + std::to_string(WIDTH_Y) +
                  "\nwait 100\nrelease\nwait 20");
    tool_test::ScreenShot::start(60);
    gui::send_message(&misc_panel_dialog[MISC_WIDTH_SLIDER], MSG_CLICK, 0);
    tool_test::ScreenShot::stop();
    ASSERT_TRUE(tool_test::ScreenShot::taken);
    // The display as it must read mid-drag, drawn apart for comparison.
    BITMAP* expected = create_bitmap(screen->w, screen->h);
    clear_to_color(expected, 0);
    gui::text_mode(slot(gui::SLOT_BLUE));
    gui::textout(expected, " 60 x 32  ", 228, 329, slot(gui::SLOT_WHITE));
    int wrong = 0;
    for (int y = 329; y < 329 + text_height(font); ++y)
        for (int x = 228; x < 228 + text_length(font, " 60 x 32  "); ++x)
            if (getpixel(tool_test::ScreenShot::shot, x, y) != getpixel(expected, x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    destroy_bitmap(expected);
    EXPECT_EQ(edited_sprite().sprite_w(), 60);
}

TEST_F(MiscPanel, ADragBackToTheStartResizesNothing) {
    drag(MISC_HEIGHT_SLIDER, HEIGHT_Y, pointer_for(24), {pointer_for(40), pointer_for(24)});
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 32);
    EXPECT_EQ(history_steps_back(), 0);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 24);
    EXPECT_EQ(misc_size.tentative_w, 32);
}

TEST_F(MiscPanel, AHeldArrowResizesOnceWhenReleased) {
    square_bitmap = false;
    const int allocations = allocations_made();
    // The first step at once, then one a retrace after the repeat delay.
    click(MISC_WIDTH_INC, "press 1\nwait 400\nrelease\nwait 30");
    EXPECT_GT(edited_sprite().sprite_w(), 34);
    EXPECT_EQ(edited_sprite().sprite_h(), 32);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), edited_sprite().sprite_w() - 8);
    EXPECT_EQ(allocations_made() - allocations, 2) << "one stretch and its step";
    EXPECT_EQ(history_steps_back(), 1);
}

TEST_F(MiscPanel, ArrowsStopAtTheSliderEnds) {
    square_bitmap = false;
    set_sprite_size(128, 32);
    click(MISC_WIDTH_INC);
    EXPECT_EQ(edited_sprite().sprite_w(), 128);
    EXPECT_EQ(history_steps_back(), 0) << "nothing moved, so nothing was resized";
    set_sprite_size(8, 32);
    click(MISC_WIDTH_DEC);
    EXPECT_EQ(edited_sprite().sprite_w(), 8);
}

TEST_F(MiscPanel, WithoutStretchTheSliderOnlyMovesTheEdge) {
    set_stretch_on_resize(false);
    set_sprite_size(64, 64);
    drag(MISC_WIDTH_SLIDER, WIDTH_Y, pointer_for(56), {pointer_for(24)});
    ASSERT_EQ(edited_sprite().sprite_w(), 32);
    drag(MISC_WIDTH_SLIDER, WIDTH_Y, pointer_for(24), {pointer_for(56)});
    ASSERT_EQ(edited_sprite().sprite_w(), 64);
    EXPECT_EQ(ops_test::area_differences(edited_sprite().work_bitmap(), original, 64, 64), 0);
}

// Pixels of the picture of message n that differ in `shot`: the box's own
// pixels are those its picture has over two different backgrounds.
int message_box_differences(BITMAP* shot, int n, int* box_pixels) {
    BITMAP* saved = harness::copy_screen();
    clear_to_color(screen, 0);
    BITMAP* a = ops_test::screen_during([n] { gui::show_message(n); });
    clear_to_color(screen, 77);
    BITMAP* b = ops_test::screen_during([n] { gui::show_message(n); });
    blit(saved, screen, 0, 0, 0, 0, screen->w, screen->h);
    destroy_bitmap(saved);
    *box_pixels = 0;
    int differing = 0;
    if (a && b) {
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) {
                const int p = getpixel(a, x, y);
                if (p != getpixel(b, x, y)) continue;
                ++*box_pixels;
                if (getpixel(shot, x, y) != p) ++differing;
            }
    }
    if (a) destroy_bitmap(a);
    if (b) destroy_bitmap(b);
    return differing;
}

TEST_F(MiscPanel, AFailedStretchShowsMessageZeroAndKeepsTheSprite) {
    BITMAP* image = edited_sprite().work_bitmap();
    const std::string y = " " + std::to_string(WIDTH_Y);
    harness::play("move " + std::to_string(pointer_for(24)) + y + "\npress 1\nwait 30\nmove " +
                  std::to_string(pointer_for(40)) + y + "\nwait 30\nrelease\nwait 300");
    tool_test::ScreenShot::start(200);  // the box is up by then; the spent script closes it
    fail_allocation(1);                 // the stretched image, and only that
    gui::send_message(&misc_panel_dialog[MISC_WIDTH_SLIDER], MSG_CLICK, 0);
    fail_allocation(0);
    tool_test::ScreenShot::stop();
    gui::gui_running = true;
    ASSERT_TRUE(tool_test::ScreenShot::taken);
    BITMAP* during = ops_test::copy_of(tool_test::ScreenShot::shot);
    int box_pixels = 0;
    EXPECT_EQ(message_box_differences(during, gui::MESSAGE_NO_MEMORY_STRETCH, &box_pixels), 0);
    EXPECT_GT(box_pixels, 1000) << "no message box to compare with";
    destroy_bitmap(during);
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 32);
    EXPECT_EQ(edited_sprite().work_bitmap(), image);
    EXPECT_EQ(history_steps_back(), 0);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 24) << "the sliders go back to the sprite's size";
    EXPECT_EQ(knob_at(WIDTH_Y, 24), slot(gui::SLOT_YELLOW));
    EXPECT_EQ(misc_size.tentative_w, 32);
}

// ---- Square bitmap ----------------------------------------------------------------

TEST_F(MiscPanel, TurningSquareOnWithA32By64SpriteMakesIt64By64) {
    set_sprite_size(32, 64);
    ASSERT_FALSE(square_bitmap);
    ASSERT_FALSE(misc_panel_dialog[MISC_SQUARE_BOX].flags & D_SELECTED);
    click(MISC_SQUARE_BOX);
    EXPECT_TRUE(square_bitmap);
    EXPECT_EQ(edited_sprite().sprite_w(), 64);
    EXPECT_EQ(edited_sprite().sprite_h(), 64);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 56);
    EXPECT_EQ(value(MISC_HEIGHT_SLIDER), 56);
    EXPECT_EQ(misc_size.tentative_w, 64);
    EXPECT_EQ(knob_at(WIDTH_Y, 56), slot(gui::SLOT_YELLOW)) << "the sliders were redrawn";
}

TEST_F(MiscPanel, TurningSquareOffChangesNothingElse) {
    click(MISC_SQUARE_BOX);
    EXPECT_FALSE(square_bitmap);
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(history_steps_back(), 0);
}

TEST_F(MiscPanel, SquareThatCannotBeMadeLeavesTheBoxOff) {
    set_sprite_size(32, 64);
    fail_allocation(1);
    harness::play("move 118 391\npress 1\nwait 30\nrelease\nwait 100\nkey 0x3b1b\nwait 10");
    gui::send_message(&misc_panel_dialog[MISC_SQUARE_BOX], MSG_CLICK, 0);
    fail_allocation(0);
    gui::gui_running = true;
    EXPECT_FALSE(square_bitmap);
    EXPECT_FALSE(misc_panel_dialog[MISC_SQUARE_BOX].flags & D_SELECTED);
    EXPECT_EQ(edited_sprite().sprite_h(), 64);
}

TEST_F(MiscPanel, LoadingA20By30SpriteTurnsSquareOffAndRedrawsTheBox) {
    ASSERT_EQ(getpixel(screen, 120, 393), fake_resources::picture_color(RES_CHECK_ON));
    set_sprite_size(20, 30);
    EXPECT_FALSE(square_bitmap);
    EXPECT_EQ(getpixel(screen, 120, 393), fake_resources::picture_color(RES_CHECK_OFF));
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 12);
    EXPECT_EQ(value(MISC_HEIGHT_SLIDER), 22);
    EXPECT_EQ(knob_at(HEIGHT_Y, 22), slot(gui::SLOT_YELLOW));
}

TEST_F(MiscPanel, SpritesSmallerThanTheSlidersRestTheKnobsAtTheLeft) {
    set_sprite_size(4, 6);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 0);
    EXPECT_EQ(value(MISC_HEIGHT_SLIDER), 0);
    EXPECT_EQ(misc_size.tentative_w, 4);
    EXPECT_EQ(misc_size.tentative_h, 6);
}

TEST_F(MiscPanel, SquareLockOnATinySpriteFollowsTheSliderThatMoved) {
    // A 4 x 4 sprite shows both knobs at value 0 (size 8): one step of the
    // height arrow must give 9 x 9, not be taken for a move of the width.
    set_sprite_size(4, 4);
    ASSERT_TRUE(square_bitmap);
    click(MISC_HEIGHT_INC);
    EXPECT_EQ(edited_sprite().sprite_w(), 9);
    EXPECT_EQ(edited_sprite().sprite_h(), 9);
    EXPECT_EQ(value(MISC_WIDTH_SLIDER), 1);
}

// ---- previews' scale ----------------------------------------------------------------

TEST_F(MiscPanel, TheAspectBoxSetsThePreviewScale) {
    ASSERT_TRUE(settings.preview_aspect);
    click(MISC_ASPECT_BOX);
    EXPECT_FALSE(settings.preview_aspect);
    click(MISC_ASPECT_BOX);
    EXPECT_TRUE(settings.preview_aspect);
}

TEST_F(MiscPanel, F5TurnsTheAspectBoxAndRedrawsIt) {
    ASSERT_EQ(getpixel(screen, 120, 453), fake_resources::picture_color(RES_CHECK_ON));
    EXPECT_EQ(preview_scale_toggle(), D_USED_CHAR);
    EXPECT_FALSE(settings.preview_aspect);
    EXPECT_FALSE(misc_panel_dialog[MISC_ASPECT_BOX].flags & D_SELECTED);
    EXPECT_EQ(getpixel(screen, 120, 453), fake_resources::picture_color(RES_CHECK_OFF));
    preview_scale_toggle();
    EXPECT_EQ(getpixel(screen, 120, 453), fake_resources::picture_color(RES_CHECK_ON));
}

TEST_F(MiscPanel, TheBoxesShowSettingsMadeElsewhere) {
    square_bitmap = false;
    settings.preview_aspect = false;
    gui::dialog_broadcast(misc_panel_dialog, MSG_DRAW, 0);
    EXPECT_EQ(getpixel(screen, 120, 393), fake_resources::picture_color(RES_CHECK_OFF));
    EXPECT_EQ(getpixel(screen, 120, 453), fake_resources::picture_color(RES_CHECK_OFF));
}

}  // namespace
