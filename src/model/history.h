// The history of the edited sprite and of the spare: every change of a
// sprite's pixels, size or name (a fetch, or a name typed) is one step, which can be
// taken back and forward again.  Each of the two sprites keeps its own history
// (EditedSprite::history), which goes with it through the spare exchange, so
// the two never mix.  Every step of either takes a sequence number from one
// counter, which other histories may draw from too: the newest step of all is
// then the one with the highest number.
//
// A step keeps only the difference between the sprite before and after the
// change (history_diff.h), so it costs about as many bytes as it changed, and
// the selection before and after it, which going back and forward bring back.
// The two histories and the bank and palette history (model/document_history.h)
// together hold at most history_memory_limit() bytes; beyond that, and
// whenever memory runs out, the oldest steps of any go first
// (model/history_memory.h).
// The change itself always happens: a step that cannot be kept at all only
// means there is nothing to go back to.
//
// This is part of the model: it reads and changes the edited sprite
// (edited_sprite()) and draws nothing.  The caller shows the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/history_memory.h"

class EditedSprite;

// Around every change of the edited sprite: the sprite as it was is noted
// when the step is made, and the step is recorded when it ends, whichever way
// the change ended.  A change that left the sprite as it was records nothing.
// Steps made while another is open belong to the outer one.  A new step drops
// the steps going forward of the edited sprite's history and of the document
// history: after a new change there is nothing to redo.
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
// given.  The sprite's selection becomes the one it had on that side of the
// step (after its size, which clips the picture).
int history_back();
int history_forward();

// Steps that history_back / history_forward can take now.
int history_steps_back();
int history_steps_forward();

// The sequence number of the step history_back / history_forward would take
// on `sprite` now, 0 when there is none.
uint64_t history_back_sequence(const EditedSprite& sprite);
uint64_t history_forward_sequence(const EditedSprite& sprite);

// Typing in the name field: begin_name_typing comes before each change typed
// (it notes the name before the first one), and the typing becomes one step
// of the edited sprite's history, a rename, at end_name_typing (the field
// lost the focus, a store) or before any other step, any move through the
// history and the spare exchange, whichever comes first.
void begin_name_typing();
void end_name_typing();

// Puts every state `sprite`'s history can bring back through `table` (entry
// i becomes table[i]), as a change of the palette's order does to every
// picture: each state is rebuilt from the present picture through the
// differences, mapped and coded again.  The present picture is mapped last,
// so the caller maps it after (or does so itself).  Nothing is allocated.
void remap_history(EditedSprite& sprite, const unsigned char* table);

// The differences of every step of `sprite`'s history, each with its sequence
// number, and the one that puts them back (into the steps that still have
// those numbers; a step dropped since is passed over): a change that cannot
// be reversed by a table keeps them to go back exactly.
using HistoryDifferences = std::vector<std::pair<uint64_t, std::vector<unsigned char>>>;
HistoryDifferences history_differences(const EditedSprite& sprite);
void put_history_differences(EditedSprite& sprite, const HistoryDifferences& kept);

// Forgets both sprite histories (start-up, new editing bitmaps, shutdown).
void history_clear();

