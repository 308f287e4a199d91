// A list of steps, oldest first, and which step the present state follows:
// the one shape shared by the two sprite histories and the bank and palette history
// (model/history.h, model/document_history.h), so that appending, dropping
// the steps ahead and dropping the oldest are written once, with the bytes of
// every list counted in one place (model/history_memory.h).
//
// A Step has the links `older` and `newer`, a `sequence` and `bytes()`, and
// an overload `release_step(Step*)` that frees it and whatever it owns.
#pragma once

#include <cstddef>

void history_bytes_added(size_t bytes);
void history_bytes_removed(size_t bytes);

// `current` is the step the present state follows: the last one done and not
// taken back, or null when every step is taken back (or there are none).
// Steps after it are the ones going forward.
template <class Step>
struct StepChain {
    Step* oldest = nullptr;
    Step* newest = nullptr;
    Step* current = nullptr;
};

template <class Step>
void free_step(Step* s) {
    history_bytes_removed(s->bytes());
    release_step(s);
}

template <class Step>
void free_steps_from(Step* s) {
    while (s) {
        Step* next = s->newer;
        free_step(s);
        s = next;
    }
}

template <class Step>
void clear_chain(StepChain<Step>& c) {
    free_steps_from(c.oldest);
    c = StepChain<Step>();
}

// A new change leaves nothing to go forward to.
template <class Step>
void drop_steps_ahead(StepChain<Step>& c) {
    if (!c.current) {
        clear_chain(c);
        return;
    }
    free_steps_from(c.current->newer);
    c.current->newer = nullptr;
    c.newest = c.current;
}

// Without its oldest step a list cannot go back as far; but when every step
// of it was taken back, the rest only follow from the state before that step,
// so they all go with it.  False when the list is empty.
template <class Step>
bool drop_oldest_step(StepChain<Step>& c) {
    Step* s = c.oldest;
    if (!s) return false;
    if (!c.current) {
        clear_chain(c);
        return true;
    }
    c.oldest = s->newer;
    if (c.oldest) c.oldest->older = nullptr;
    else c.newest = nullptr;
    if (c.current == s) c.current = nullptr;
    free_step(s);
    return true;
}

// The newest step is taken off, as a step joined to the next one is.
template <class Step>
void unlink_newest(StepChain<Step>& c) {
    Step* s = c.newest;
    c.newest = s->older;
    if (c.current == s) c.current = c.newest;
    if (c.newest) c.newest->newer = nullptr;
    else c.oldest = nullptr;
}

template <class Step>
void append_step(StepChain<Step>& c, Step* s) {
    s->older = c.newest;
    s->newer = nullptr;
    if (c.newest) c.newest->newer = s;
    else c.oldest = s;
    c.newest = c.current = s;
    history_bytes_added(s->bytes());
}

// The step a move back / forward would take, or null.
template <class Step>
Step* step_back(const StepChain<Step>& c) {
    return c.current;
}
template <class Step>
Step* step_forward(const StepChain<Step>& c) {
    return c.current ? c.current->newer : c.oldest;
}

template <class Step>
int steps_back(const StepChain<Step>& c) {
    int n = 0;
    for (const Step* s = step_back(c); s; s = s->older) ++n;
    return n;
}
template <class Step>
int steps_forward(const StepChain<Step>& c) {
    int n = 0;
    for (const Step* s = step_forward(c); s; s = s->newer) ++n;
    return n;
}
