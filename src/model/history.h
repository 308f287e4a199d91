// The history of the edited sprite and of the spare: every change of a
// sprite's pixels, size or (when fetching) name is one step, which can be
// taken back and forward again.  Each of the two sprites keeps its own history
// (EditedSprite::history), which goes with it through the spare exchange, so
// the two never mix.  Every step of either takes a sequence number from one
// counter, which other histories may draw from too: the newest step of all is
// then the one with the highest number.
//
// A step keeps only the difference between the sprite before and after the
// change (history_diff.h), so it costs about as many bytes as it changed.  The
// two histories together hold at most history_memory_limit() bytes; beyond
// that, and whenever memory runs out, the oldest steps of either go first.
// The change itself always happens: a step that cannot be kept at all only
// means there is nothing to go back to.
//
// This is part of the model: it reads and changes the edited sprite
// (edited_sprite()) and draws nothing.  The caller shows the result.
#pragma once

#include <cstddef>
#include <cstdint>

class EditedSprite;

// 64 MB: some four thousand changes of a whole 128 x 128 sprite, and hundreds
// of thousands of pen strokes.
constexpr size_t HISTORY_MEMORY_LIMIT = size_t(64) << 20;

// Around every change of the edited sprite: the sprite as it was is noted
// when the step is made, and the step is recorded when it ends, whichever way
// the change ended.  A change that left the sprite as it was records nothing.
// Steps made while another is open belong to the outer one.
//
// `gesture` joins steps: a step made with the same non-zero gesture as the
// step just recorded (and not taken back) extends that step instead of adding
// one, so that a button held down to repeat an operation is one step.
class EditStep {
public:
    explicit EditStep(uint64_t gesture = 0);
    ~EditStep();
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

private:
    bool open_;
};

// Runs `change` as one step (see EditStep) and answers what it answered.
template <class Change>
auto record_change(Change&& change, uint64_t gesture = 0) {
    EditStep step(gesture);
    return change();
}

// What a move through the history changed, as bits.
enum HistoryChange { HISTORY_PIXELS = 1, HISTORY_SIZE = 2, HISTORY_NAME = 4 };

// One step back / forward in the edited sprite's history; 0 when there is
// none, else HistoryChange bits, which model_events().history_moved is then
// given.  A change of size also selects the whole sprite and clips the
// picture to it.
int history_back();
int history_forward();

// Steps that history_back / history_forward can take now.
int history_steps_back();
int history_steps_forward();

// The sequence number of the step history_back / history_forward would take
// on `sprite` now, 0 when there is none.
uint64_t history_back_sequence(const EditedSprite& sprite);
uint64_t history_forward_sequence(const EditedSprite& sprite);
// A number from the counter the steps take theirs from: higher than that of
// every step recorded before.
uint64_t next_step_sequence();

// Forgets both histories (start-up, new editing bitmaps, shutdown).
void history_clear();

// Bytes held by both histories, and the bound on them.
size_t history_memory_used();
size_t history_memory_limit();
// Tests and benchmarks: another bound (HISTORY_MEMORY_LIMIT by default).
void set_history_memory_limit(size_t bytes);
