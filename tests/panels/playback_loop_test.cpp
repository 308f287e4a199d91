// The playback loop on the virtual clock: it keeps to anim_fps, ends by itself
// when a run without "Loop" is over, and otherwise on a click or a key, which
// the dialog then handles; "Play anim in grid" lends the canvas the frames and
// gives it back as it was.
#include <cstdint>
#include <vector>

#include "edit/canvas.h"
#include "edit/tool_test_support.h"
#include "model/history.h"
#include "model/sprite.h"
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
        edited_sprite().set_size(32, 24);
        clip_to_sprite();
        bank_testing::paint_pattern(5);
        edited_sprite().set_selection({2, 3, 9, 7});
        own = edited_sprite().work_bitmap();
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
    const int centre = getpixel(edited_sprite().work_bitmap(), 16, 12);
    set_run(0, 3);
    set_box(ANIM_PING_PONG_BOX, true);
    harness::play("wait 5000");
    anim_play();
    EXPECT_EQ(edited_sprite().work_bitmap(), own);
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
    EXPECT_EQ(edited_sprite().sprite_h(), 24);
    EXPECT_EQ(edited_sprite().selection().x1, 2);
    EXPECT_EQ(edited_sprite().selection().y1, 3);
    EXPECT_EQ(edited_sprite().selection().x2, 9);
    EXPECT_EQ(edited_sprite().selection().y2, 7);
    int cl, ct, cr, cb;
    get_clip_rect(edited_sprite().work_bitmap(), &cl, &ct, &cr, &cb);
    EXPECT_EQ(cr, 31) << "the sprite is clipped to its size again";
    EXPECT_EQ(cb, 23);
    canvas_geometry();
    const int cx = canvas_x0 + 16 * zoom_x + zoom_x / 2, cy = canvas_y0 + 12 * zoom_y + zoom_y / 2;
    EXPECT_EQ(getpixel(screen, cx, cy), centre) << "the canvas shows the sprite again";
    for (int i = 0; i < FRAMES; ++i)
        EXPECT_EQ(getpixel(e[i]->bitmap, 3, 3), color_of(i)) << "frame " << i << " was drawn on";
}

// The edited sprite as far as playback could touch it.
struct SpriteState {
    std::vector<int> pixels;  // the whole 128 x 128 picture
    int w, h;
    Selection selection;
    int steps_back, steps_forward;
    uint64_t back_sequence;

    static SpriteState of_edited() {
        const EditedSprite& s = edited_sprite();
        SpriteState state{{}, s.sprite_w(), s.sprite_h(), s.selection(), history_steps_back(),
                          history_steps_forward(), history_back_sequence(s)};
        for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
            for (int x = 0; x < MAX_SPRITE_SIZE; ++x) state.pixels.push_back(s.work_bitmap()->line[y][x]);
        return state;
    }
    bool operator==(const SpriteState& o) const {
        return pixels == o.pixels && w == o.w && h == o.h && selection.x1 == o.selection.x1 &&
               selection.y1 == o.selection.y1 && selection.x2 == o.selection.x2 && selection.y2 == o.selection.y2 &&
               steps_back == o.steps_back && steps_forward == o.steps_forward && back_sequence == o.back_sequence;
    }
};

// Taken from the frame timer's side while the frames are on show.
struct StateDuringPlayback {
    static inline SpriteState seen{};
    static inline bool taken = false;
    static void tick() {
        if (taken || input::now_ms() < 230) return;  // after the ticks at 100 and 200: frame 3
        seen = SpriteState::of_edited();
        taken = true;
    }
};

TEST_F(AnimInGrid, PlaybackLeavesTheEditedSpritesBytesSizeAndHistoryAlone) {
    // Two steps, one of them taken back, so that both directions are checked.
    record_change([] { putpixel(edited_sprite().work_bitmap(), 1, 1, 77); });
    record_change([] { putpixel(edited_sprite().work_bitmap(), 2, 2, 78); });
    ASSERT_EQ(history_back(), HISTORY_PIXELS);
    const SpriteState before = SpriteState::of_edited();
    ASSERT_EQ(before.steps_back, 1);
    ASSERT_EQ(before.steps_forward, 1);
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 250\nkey 0x3300\nwait 10");
    StateDuringPlayback::taken = false;
    input::install_timer_ms(StateDuringPlayback::tick, 1);
    anim_play();
    input::remove_timer(StateDuringPlayback::tick);
    ASSERT_TRUE(StateDuringPlayback::taken);
    EXPECT_TRUE(StateDuringPlayback::seen == before) << "the edited sprite changed while the frames were shown";
    EXPECT_TRUE(SpriteState::of_edited() == before) << "the edited sprite changed after playback";
    EXPECT_EQ(history_forward(), HISTORY_PIXELS) << "the step taken back is still there to go forward to";
}

TEST_F(AnimInGrid, AnEmptyEntryLeavesTheLastPictureInTheCanvas) {
    destroy_bitmap(e[1]->bitmap);
    e[1]->bitmap = nullptr;
    const int pattern = getpixel(own, 3, 3);
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    harness::play("wait 130\nkey 0x3300\nwait 10");
    tool_test::ScreenShot::start(
        120, [] { return display_source().picture; });  // after the tick that reached the empty frame
    anim_play();
    ASSERT_TRUE(tool_test::ScreenShot::taken);
    EXPECT_EQ(getpixel(tool_test::ScreenShot::shot, 3, 3), pattern) << "the canvas lost its picture";
    EXPECT_EQ(shown_frame(), -1) << "the preview shows the empty frame as empty";
}

}  // namespace
