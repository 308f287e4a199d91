// The playback loop on the virtual clock: it keeps to anim_fps, ends by itself
// when a run without "Loop" is over, and otherwise on a click or a key, which
// the dialog then handles; "Play anim in grid" lends the canvas the frames and
// gives it back as it was.
#include "edit/tool_test_support.h"
#include "panels/anim_testing.h"

using namespace anim_testing;

namespace {

class AnimPlayback : public AnimTest {
protected:
    // Ticks that arrive after playback ended: none once the timer is gone.
    static int ticks_after_stop() {
        const int before = anim_ticks;
        for (int i = 0; i < 400; ++i) input::pause();
        return anim_ticks - before;
    }
};

TEST_F(AnimPlayback, WithoutLoopItEndsTheTickAfterEndWithEndShown) {
    set_run(0, 3);
    harness::play("wait 5000");
    anim_play();
    EXPECT_FALSE(anim_playing);
    EXPECT_FALSE(input::script_done()) << "playback ended by itself, not by the script's last key";
    EXPECT_EQ(anim_frame, e[3]);
    EXPECT_EQ(shown_frame(), 3);
    EXPECT_EQ(ticks_after_stop(), 0) << "the frame timer is still running";
}

TEST_F(AnimPlayback, PingPongWithoutLoopEndsOnStart) {
    set_run(0, 3);
    set_box(ANIM_PING_PONG_BOX, true);
    harness::play("wait 5000");
    anim_play();
    EXPECT_FALSE(input::script_done());
    EXPECT_EQ(anim_frame, e[0]);
    EXPECT_EQ(shown_frame(), 0);
    EXPECT_EQ(anim_phase, ANIM_FORWARD);
}

TEST_F(AnimPlayback, StartEqualToEndWithoutLoopStopsAtTheFirstTick) {
    set_run(2, 2);
    harness::play("wait 5000");
    anim_play();
    EXPECT_FALSE(input::script_done());
    EXPECT_LT(input::now_ms(), 200) << "one tick at 10 fps is 100 ms";
    EXPECT_EQ(anim_frame, e[2]);
}

TEST_F(AnimPlayback, OneFramePerTickAtTheChosenRate) {
    // Ten a second: ticks at 100 … 900 ms before the key at 950 ms, so nine
    // frames of 2 3 4 1 2 3 4 1 2.
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 950\nkey 0x3300\nwait 100");
    anim_play();
    EXPECT_EQ(anim_frame, e[1]);
    EXPECT_EQ(shown_frame(), 1);
}

TEST_F(AnimPlayback, AKeyEndsLoopingPlaybackAndStaysInTheBuffer) {
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 450\nkey 0x3300\nwait 100");
    anim_play();
    EXPECT_FALSE(anim_playing);
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x3300) << "the key was not taken out of the buffer";
    EXPECT_EQ(ticks_after_stop(), 0);
}

TEST_F(AnimPlayback, AMousePressEndsItToo) {
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 450\npress 1\nwait 100\nrelease");
    anim_play();
    EXPECT_FALSE(anim_playing);
    EXPECT_TRUE(input::mouse_b()) << "the press is left for the dialog";
    EXPECT_EQ(anim_frame, e[0]) << "four ticks: 2 3 4 1";
}

// Between frames the loop sleeps, but never so long that a quick click goes
// unseen: at 2 frames a second a press of 20 ms in the middle of a frame
// still ends playback there.
TEST_F(AnimPlayback, AQuickClickBetweenSlowFramesStillEndsIt) {
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    anim_fps = ANIM_FPS_MIN;
    harness::play("wait 700\npress 1\nwait 20\nrelease\nwait 3000");
    anim_play();
    EXPECT_FALSE(anim_playing);
    EXPECT_LT(input::now_ms(), 730) << "the press was slept through";
    EXPECT_EQ(anim_frame, e[1]) << "one tick, at 500 ms";
}

TEST_F(AnimPlayback, NothingPlaysWithoutEnd) {
    select(1);
    press(ANIM_SET_START_BUTTON);
    anim_ticks = 7;
    harness::play("wait 500");
    anim_play();
    EXPECT_FALSE(anim_playing);
    EXPECT_EQ(anim_ticks, 0);
    EXPECT_EQ(input::now_ms(), 0) << "it returned at once";
}

// The key that ends playback is then handled by the panel as any key: F5
// here, which switches the previews' scale.
TEST_F(AnimPlayback, TheKeyThatEndsPlaybackIsThenHandledByThePanel) {
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    settings.preview_aspect = true;
    const DIALOG& play = anim_panel_dialog[ANIM_PLAY_BUTTON];
    const int px = play.x + play.w / 2, py = play.y + play.h / 2;
    harness::play("move " + std::to_string(px) + " " + std::to_string(py) +
                  "\nwait 20\npress 1\nwait 30\nrelease\nwait 350\nkey 0x3300\nwait 300");
    gui::run_dialog(anim_panel_dialog, -1, false);
    EXPECT_FALSE(anim_playing);
    EXPECT_NE(anim_frame, e[0]) << "playback never advanced";
    EXPECT_FALSE(settings.preview_aspect) << "F5 was not handled after playback";
    EXPECT_EQ(ticks_after_stop(), 0);
}

// The click that ends playback reaches the play button afterwards, so a
// new playback starts from START.
TEST_F(AnimPlayback, AClickOnPlayDuringPlaybackStartsAgainFromStart) {
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    const DIALOG& play = anim_panel_dialog[ANIM_PLAY_BUTTON];
    const std::string at = std::to_string(play.x + play.w / 2) + " " + std::to_string(play.y + play.h / 2);
    // Released at 50: ticks at 150 and 250 show frames 2 and 3.  Pressed
    // again at 300, released at 330: one tick at 430 shows frame 2 again.
    harness::play("move " + at + "\nwait 20\npress 1\nwait 30\nrelease\nwait 250\npress 1\nwait 30\nrelease" +
                  "\nwait 150\nkey 0x3300\nwait 300");
    gui::run_dialog(anim_panel_dialog, -1, false);
    EXPECT_EQ(anim_frame, e[1]);
    EXPECT_FALSE(anim_playing);
}

TEST_F(AnimPlayback, ClearingTheBankStopsPlaybackAndItsTimer) {
    set_run(0, 3);
    harness::play("wait 5000");
    anim_playing = true;
    anim_phase = ANIM_BACKWARD;
    input::install_timer_hw(anim_tick_proc, BPS_TO_TIMER(anim_fps));
    bank_clear();
    EXPECT_FALSE(anim_playing);
    EXPECT_EQ(anim_phase, ANIM_FORWARD);
    EXPECT_EQ(ticks_after_stop(), 0);
}

// ---- "Play anim in grid" -----------------------------------------------------------

class AnimInGrid : public AnimPlayback {
protected:
    static constexpr int CANVAS_CX = 54 + 132, CANVAS_CY = 12 + 132;
    BITMAP* own = nullptr;

    void SetUp() override {
        AnimPlayback::SetUp();
        settings.play_anim_in_grid = true;
        // Frames of different sizes, so the size is lent and given back too.
        const int sides[FRAMES] = {8, 12, 16, 20};
        for (int i = 0; i < FRAMES; ++i) {
            destroy_bitmap(e[i]->bitmap);
            e[i]->bitmap = create_bitmap(sides[i], sides[i]);
            clear_to_color(e[i]->bitmap, color_of(i));
        }
        sprite_w = 32;
        sprite_h = 24;
        clip_to_sprite();
        bank_testing::paint_pattern(5);
        selection = {2, 3, 9, 7};
        own = work_bitmap;
    }
    void TearDown() override {
        tool_test::ScreenShot::stop();
        AnimPlayback::TearDown();
    }
};

TEST_F(AnimInGrid, TheCanvasShowsTheFramesWhilePlaying) {
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 250\nkey 0x3300\nwait 10");
    tool_test::ScreenShot::start(230);  // after the ticks at 100 and 200: frame 3
    anim_play();
    ASSERT_TRUE(tool_test::ScreenShot::taken);
    // Inside a cell, clear of the grid lines.
    EXPECT_EQ(getpixel(tool_test::ScreenShot::shot, CANVAS_CX + 3, CANVAS_CY + 3), color_of(2));
}

TEST_F(AnimInGrid, TheCanvasGetsItsOwnSpriteBackAfterwards) {
    const int centre = getpixel(work_bitmap, 16, 12);
    set_run(0, 3);
    set_box(ANIM_PING_PONG_BOX, true);
    harness::play("wait 5000");
    anim_play();
    EXPECT_EQ(work_bitmap, own);
    EXPECT_EQ(sprite_w, 32);
    EXPECT_EQ(sprite_h, 24);
    EXPECT_EQ(selection.x1, 2);
    EXPECT_EQ(selection.y1, 3);
    EXPECT_EQ(selection.x2, 9);
    EXPECT_EQ(selection.y2, 7);
    int cl, ct, cr, cb;
    get_clip_rect(work_bitmap, &cl, &ct, &cr, &cb);
    EXPECT_EQ(cr, 31) << "the sprite is clipped to its size again";
    EXPECT_EQ(cb, 23);
    canvas_geometry();
    const int cx = canvas_x0 + 16 * zoom_x + zoom_x / 2, cy = canvas_y0 + 12 * zoom_y + zoom_y / 2;
    EXPECT_EQ(getpixel(screen, cx, cy), centre) << "the canvas shows the sprite again";
    for (int i = 0; i < FRAMES; ++i)
        EXPECT_EQ(getpixel(e[i]->bitmap, 3, 3), color_of(i)) << "frame " << i << " was drawn on";
}

TEST_F(AnimInGrid, AnEmptyEntryLeavesTheLastPictureInTheCanvas) {
    destroy_bitmap(e[1]->bitmap);
    e[1]->bitmap = nullptr;
    const int pattern = getpixel(own, 3, 3);
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 130\nkey 0x3300\nwait 10");
    tool_test::ScreenShot::start(120, &work_bitmap);  // after the tick that reached the empty frame
    anim_play();
    ASSERT_TRUE(tool_test::ScreenShot::taken);
    EXPECT_EQ(getpixel(tool_test::ScreenShot::shot, 3, 3), pattern) << "the canvas lost its picture";
    EXPECT_EQ(shown_frame(), -1) << "the preview shows the empty frame as empty";
}

}  // namespace
