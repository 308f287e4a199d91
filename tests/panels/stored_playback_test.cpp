// A stored animation on the virtual clock: each frame shows for its own time
// from the moment the one before it ended, the first frame first and at
// once, in reverse and ping-pong order, once or over and over; a run that is
// not stored still plays at the panel's speed.
#include "panels/anim_popup_testing.h"

using namespace anim_popup_testing;
using anim_testing::FRAMES;

namespace {

class StoredPlayback : public StoredAnimTest {
protected:
    // A B C held 100, 300 and 200 ms, chosen to play.
    void store(AnimationDirection direction, bool loop) {
        Animation a;
        a.name = "WALK";
        a.frames = {{"A", 100}, {"B", 300}, {"C", 200}};
        a.direction = direction;
        a.loop = loop;
        animations.list = {a};
        anim_chosen = "WALK";
    }
    // The frame on show when a key ends playback at `ms`.  A frame is due on
    // the millisecond; its showing waits for the retrace (up to 14 ms), so
    // the cases stay 20 ms clear of the changes.
    int shown_at(int ms) {
        harness::play("wait " + std::to_string(ms) + "\nkey 0x3300\nwait 100");
        anim_play();
        EXPECT_TRUE(input::keypressed());
        input::clear_keybuf();
        EXPECT_EQ(shown_frame(), frame_number(anim_frame)) << "the preview shows another frame";
        return frame_number(anim_frame);
    }
};

TEST_F(StoredPlayback, EachFrameForItsOwnTimeInTheOrderOfItsDirection) {
    using D = AnimationDirection;
    const struct {
        D direction;
        int ms, frame;
    } cases[] = {
        {D::forward, 1, 0},     {D::forward, 99, 0},    {D::forward, 121, 1},   {D::forward, 399, 1},
        {D::forward, 421, 2},   {D::forward, 599, 2},   {D::forward, 621, 0},   {D::forward, 721, 1},
        {D::reverse, 1, 2},     {D::reverse, 199, 2},   {D::reverse, 221, 1},   {D::reverse, 521, 0},
        {D::reverse, 621, 2},   {D::ping_pong, 99, 0},  {D::ping_pong, 450, 2}, {D::ping_pong, 700, 1},
        {D::ping_pong, 950, 0}, {D::ping_pong, 1050, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.direction)) + " at " + std::to_string(c.ms) + " ms");
        store(c.direction, true);
        EXPECT_EQ(shown_at(c.ms), c.frame);
    }
}

// Without "loop" it ends by itself when the last frame's time is over: C for
// forward, A for reverse, and A again after the way back of ping-pong.
TEST_F(StoredPlayback, WithoutLoopItEndsAfterTheLastFramesTime) {
    using D = AnimationDirection;
    const struct {
        D direction;
        long ends_at;
        int last;
    } cases[] = {{D::forward, 600, 2}, {D::reverse, 600, 0}, {D::ping_pong, 1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        store(c.direction, false);
        harness::play("wait 5000");
        const long start = input::now_ms();
        anim_play();
        EXPECT_FALSE(anim_playing);
        EXPECT_FALSE(input::script_done()) << "it ended by itself";
        EXPECT_EQ(input::now_ms() - start, c.ends_at);
        EXPECT_EQ(frame_number(anim_frame), c.last);
    }
}

TEST_F(StoredPlayback, FramesFollowTheirSpritesWhereverTheBankHasThem) {
    store(AnimationDirection::forward, true);
    animations.list[0].frames = {{"d", 100}, {"GONE", 100}, {"a", 100}};
    const std::vector<StoredFrame> frames = anim_stored_sequence(animations.list[0]);
    ASSERT_EQ(frames.size(), 2u) << "a frame whose sprite the bank lacks is left out";
    EXPECT_EQ(frames[0].entry, e[3]) << "names match in either case";
    EXPECT_EQ(frames[1].entry, e[0]);
}

// With no animation chosen the run plays as it always did: a frame a tick at
// the panel's speed, the first tick showing the frame after START.
TEST_F(StoredPlayback, TheRunThatIsNotStoredStillPlaysAtTheSpeed) {
    store(AnimationDirection::forward, true);
    anim_chosen.clear();
    set_run(0, 3);
    set_box(ANIM_LOOP_BOX, true);
    anim_fps = 4;
    EXPECT_EQ(shown_at(100), 0);
    EXPECT_EQ(shown_at(260), 1) << "one tick at 4 fps is 250 ms";
    EXPECT_EQ(shown_at(760), 3);
}

}  // namespace
