// Timed playback of the animation run: the frame sequence, one tick at a time,
// and the loop that plays it at anim_fps until a click or a key.
#pragma once

#include <vector>

struct SPRITE_ENTRY;
struct Animation;

constexpr int ANIM_FPS_MIN = 2;
constexpr int ANIM_FPS_MAX = 32;
constexpr int ANIM_FPS_START = 10;

enum AnimPhase { ANIM_FORWARD, ANIM_BACKWARD };

extern AnimPhase anim_phase;  // backward only on the way back of "Ping pong"
extern bool anim_playing;
extern int anim_fps;          // ANIM_FPS_MIN … ANIM_FPS_MAX

// The run as the frame sequence sees it.
struct PlaybackRun {
    SPRITE_ENTRY* start;
    SPRITE_ENTRY* end;
    SPRITE_ENTRY* frame;
    int direction;  // +1 next links, -1 previous links, 0 stay
    AnimPhase phase;
};

// What one tick did: whether a frame is to be shown, whether playback ends.
struct AnimTick {
    bool show;
    bool stop;
};

// One step from `entry` toward END (forward) or toward START (backward).
// Stays on the entry with direction 0, and when the bank ends first.
SPRITE_ENTRY* anim_step_forward(SPRITE_ENTRY* entry, int direction);
SPRITE_ENTRY* anim_step_backward(SPRITE_ENTRY* entry, int direction);

// Advances the run by one tick.  Nothing but `run` changes, so the sequence can
// be followed tick by tick without a clock or a screen.
AnimTick anim_advance(PlaybackRun& run, bool loop, bool ping_pong);

// Whether `entry` lies on the run from START to END (both included).
bool anim_in_run(const SPRITE_ENTRY* entry);

// One pass of a stored animation as it plays: each frame's bank entry and
// time, reverse and ping-pong unrolled; a ping-pong that plays once ends on
// its first frame again.  Frames whose sprite the bank lacks are left out.
struct StoredFrame {
    SPRITE_ENTRY* entry;
    int duration;
};
std::vector<StoredFrame> anim_stored_sequence(const Animation& a);

// With an animation chosen (panels/anim_edits.h), the play button plays it
// instead, each frame for its own time starting with its first frame, until
// a mouse button or a key, or the end of an animation that does not loop.
// The play button: plays from START until a mouse button or a key (left in the
// buffer for the dialog to handle), or until a run without "Loop" ends.  A
// second call while playing stops playback.
void anim_play();
// Ends playback at once: the frame timer goes, the phase is forward again.
void anim_stop_playback();
