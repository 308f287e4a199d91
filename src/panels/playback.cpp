// Playback of the animation run.  The frame sequence is a plain function of
// the run, advanced one tick at a time; the loop around it counts the frame
// timer's ticks, shows each frame and sleeps until the next one is due.
#include "panels/playback.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

#include "codec/gif_frame_order.h"
#include "edit/canvas.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/animation_names.h"
#include "model/bank.h"
#include "panels/anim_edits.h"
#include "panels/anim_panel.h"
#include "panels/anim_run.h"
#include "panels/anim_ticks.h"
#include "shell/settings.h"

AnimPhase anim_phase = ANIM_FORWARD;
bool anim_playing = false;
int anim_fps = ANIM_FPS_START;

namespace {

SPRITE_ENTRY* step(SPRITE_ENTRY* entry, int direction) {
    if (!entry) return nullptr;
    SPRITE_ENTRY* to = direction > 0 ? entry->next : (direction < 0 ? entry->prev : entry);
    return to ? to : entry;
}

// Forward: on to END, then back to START with "Loop"; "Ping pong" turns
// round on END.  A step that cannot move (the bank ended before END, which a
// consistent run never does) ends playback rather than show one frame forever.
AnimTick advance_forward(PlaybackRun& run, bool loop, bool ping_pong) {
    if (run.frame == run.end) {
        if (!loop) return {false, true};
        run.frame = run.start;
        return {true, false};
    }
    SPRITE_ENTRY* next = anim_step_forward(run.frame, run.direction);
    if (next == run.frame) return {false, true};
    run.frame = next;
    if (run.frame == run.end && ping_pong) run.phase = ANIM_BACKWARD;
    return {true, false};
}

// Backward: down to START, where "Loop" turns forward again and its absence
// ends playback with START on show.
AnimTick advance_backward(PlaybackRun& run, bool loop) {
    SPRITE_ENTRY* previous = anim_step_backward(run.frame, run.direction);
    if (previous == run.frame) {
        run.phase = ANIM_FORWARD;
        return {false, true};
    }
    run.frame = previous;
    if (run.frame != run.start) return {true, false};
    run.phase = ANIM_FORWARD;
    return {true, !loop};
}

// ---- playing inside the editing canvas -------------------------------------

// The frames take the edited sprite's place on the canvas and the main
// preview; the sprite itself, its size and its history stay as they were.
void give_back_canvas() {
    show_frame_instead(nullptr);
    input::wait_retrace();
    gui::PointerHidden hidden;
    redraw_whole_canvas();
}

// An empty entry has no picture to show: the canvas keeps the last frame
// rather than be given no image at all.
void show_in_canvas(const SPRITE_ENTRY* frame, bool retrace_done) {
    BITMAP* picture = frame ? frame->bitmap : nullptr;
    if (!picture) return;
    show_frame_instead(picture);
    if (!retrace_done) input::wait_retrace();
    gui::PointerHidden hidden;
    redraw_whole_canvas();
}

// True when it waited for the retrace.
bool refresh_preview() {
    if (!anim_panel_shown()) return false;
    input::wait_retrace();
    gui::PointerHidden hidden;
    anim_draw_preview();
    return true;
}

void play_one_tick(bool in_canvas) {
    PlaybackRun run{anim_start, anim_end, anim_frame, anim_direction, anim_phase};
    const AnimTick tick = anim_advance(run, anim_loop_on(), anim_ping_pong_on());
    anim_frame = run.frame;
    anim_phase = run.phase;
    if (tick.show) {
        const bool waited = refresh_preview();
        if (in_canvas) show_in_canvas(anim_frame, waited);
    }
    if (tick.stop) anim_stop_playback();
}

// When the frame timer's ticks are due: the timer was started at `start` and
// ticks every `period_ms`.
struct FrameClock {
    long start;
    double period_ms;
    long ticks_taken;
};

// Between frames the loop sleeps until the next tick is due instead of polling
// for it, but never longer than this: a button pressed and released while it
// slept would go unseen.  A tick a little late after the wake (the timer runs
// on a thread of its own) costs a millisecond's wait.
constexpr int LONGEST_SLEEP_MS = 15;

int time_to_next_tick(const FrameClock& c) {
    const long due = c.start + static_cast<long>(std::ceil((c.ticks_taken + 1) * c.period_ms));
    return static_cast<int>(std::clamp(due - input::now_ms(), 1L, static_cast<long>(LONGEST_SLEEP_MS)));
}

// ---- a stored animation ----------------------------------------------------

GifDirection order_of(AnimationDirection d) {
    switch (d) {
    case AnimationDirection::reverse: return GifDirection::reverse;
    case AnimationDirection::ping_pong: return GifDirection::ping_pong;
    case AnimationDirection::forward: break;
    }
    return GifDirection::forward;
}

// Shows one frame of a stored animation where the run's frames show.
void show_stored(SPRITE_ENTRY* entry, bool in_canvas) {
    anim_frame = entry;
    const bool waited = refresh_preview();
    if (in_canvas) show_in_canvas(entry, waited);
}

// Each frame is due when the one before has had its own time, counted from
// when the first showed, so that late wakes never add up.  The first frame
// shows at once.
void play_stored(const Animation& a, bool in_canvas) {
    const std::vector<StoredFrame> frames = anim_stored_sequence(a);
    if (frames.empty()) return;
    anim_playing = true;
    size_t at = 0;
    // Counted from before the first frame's wait for the retrace, as every
    // later frame's time is counted from when it was due, not shown.
    long due = input::now_ms() + frames[0].duration;
    show_stored(frames[0].entry, in_canvas);
    while (anim_playing && !input::mouse_b() && !input::keypressed()) {
        const long now = input::now_ms();
        if (now < due) {
            input::sleep_ms(static_cast<int>(std::min(due - now, static_cast<long>(LONGEST_SLEEP_MS))));
            continue;
        }
        if (++at == frames.size()) {
            if (!a.loop) break;
            at = 0;
        }
        show_stored(frames[at].entry, in_canvas);
        due += frames[at].duration;
    }
    anim_playing = false;
}

}  // namespace

std::vector<StoredFrame> anim_stored_sequence(const Animation& a) {
    const int count = static_cast<int>(a.frames.size());
    std::vector<int> order = gif_frame_order(count, order_of(a.direction));
    // Played once, there and back ends where it began.
    if (!a.loop && a.direction == AnimationDirection::ping_pong && count > 1) order.push_back(0);
    std::vector<StoredFrame> frames;
    for (int i : order) {
        SPRITE_ENTRY* e = entry_by_outside_name(sprite_bank, a.frames[i].sprite);
        if (e) frames.push_back({e, a.frames[i].duration});
    }
    return frames;
}

SPRITE_ENTRY* anim_step_forward(SPRITE_ENTRY* entry, int direction) { return step(entry, direction); }
SPRITE_ENTRY* anim_step_backward(SPRITE_ENTRY* entry, int direction) { return step(entry, -direction); }

AnimTick anim_advance(PlaybackRun& run, bool loop, bool ping_pong) {
    if (!run.start || !run.end) return {false, true};
    if (!run.frame) run.frame = run.start;
    // Backward ends on START; a run that starts backward there goes forward.
    if (run.phase == ANIM_BACKWARD && run.frame == run.start) run.phase = ANIM_FORWARD;
    if (run.phase == ANIM_BACKWARD) return advance_backward(run, loop);
    return advance_forward(run, loop, ping_pong);
}

bool anim_in_run(const SPRITE_ENTRY* entry) {
    if (!entry || !anim_start || !anim_end) return false;
    for (const SPRITE_ENTRY* e = anim_start; e;) {
        if (e == entry) return true;
        if (e == anim_end || anim_direction == 0) return false;
        e = anim_direction > 0 ? e->next : e->prev;
    }
    return false;
}

void anim_stop_playback() {
    anim_playing = false;
    anim_phase = ANIM_FORWARD;
    input::remove_timer(anim_tick_proc);
}

// Nothing else runs while this plays.  A press or a key only ends the loop;
// the key stays in the buffer and the press stays down, so the dialog then
// handles either as it would have without playback.
void anim_play() {
    if (anim_playing) {
        anim_stop_playback();
        return;
    }
    anim_ticks = 0;
    if (const Animation* stored = anim_chosen_animation()) {
        const bool in_canvas = settings.play_anim_in_grid;
        play_stored(*stored, in_canvas);
        if (in_canvas) give_back_canvas();
        anim_stop_playback();
        return;
    }
    if (!anim_start || !anim_end) return;
    anim_fps = std::clamp(anim_fps, ANIM_FPS_MIN, ANIM_FPS_MAX);
    input::install_timer_hw(anim_tick_proc, BPS_TO_TIMER(anim_fps));
    anim_playing = true;
    anim_phase = ANIM_FORWARD;
    anim_frame = anim_start;

    const bool in_canvas = settings.play_anim_in_grid;
    FrameClock clock{input::now_ms(), BPS_TO_TIMER(anim_fps) * 1000.0 / TIMERS_PER_SECOND, 0};
    while (anim_playing && !input::mouse_b() && !input::keypressed()) {
        if (anim_ticks < 1) {
            input::sleep_ms(time_to_next_tick(clock));
            continue;
        }
        --anim_ticks;
        ++clock.ticks_taken;
        play_one_tick(in_canvas);
    }
    if (in_canvas) give_back_canvas();
    anim_stop_playback();
}
