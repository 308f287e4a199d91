// The bank and palette history: the steps of the bank (a store, an insert, a delete,
// a duplicate; model/bank_steps.h) and of the palette (model/palette_steps.h),
// one list shared by the edited sprite and the spare, beside their own
// histories (model/history.h).  Its steps take their sequence numbers from
// the same counter as the sprites' steps and count in the same bound
// (model/history_memory.h).  Loading a datafile starts it anew.
//
// Plain model: each step's undo and redo tell the listeners
// (model/model_events.h) as the change itself did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// A step of the document: what it needs to go back and forward, in one
// allocation (step_memory) with whatever it owns besides counted in `size`.
// Going back and forward alternate, each from the state the other left.
struct DocumentStep {
    DocumentStep* older = nullptr;
    DocumentStep* newer = nullptr;
    uint64_t sequence = 0;
    size_t size = 0;

    virtual ~DocumentStep() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Puts the pictures the step holds through `table` (entry i becomes
    // table[i]) when the palette's entries change places with their pixels.
    virtual void remap_held_pictures(const unsigned char* table) { (void)table; }
    size_t bytes() const { return size; }
};

// Before a change of the document that will be a step: the name typed in the
// field becomes its own step first, and the steps going forward of the
// bank and palette history and of the edited sprite's history are dropped (they may
// own entries that are no longer in the bank).
void begin_document_step();

// Memory for a step of `bytes`, the oldest steps of any list dropped to make
// room; null when there is none, and then the bank and palette history is cleared:
// the change stands, but nothing before it can be reached any more.
void* document_step_memory(size_t bytes);
// Records `step`, made in document_step_memory's memory, as the newest step
// of `bytes` in all (itself and what it owns, such as a picture's pixels).
void record_document_step(DocumentStep* step, size_t bytes);

// Makes a Step from `args` and records it, `owned` being the bytes it holds
// besides itself; false when there was no memory for
// it (the history is cleared then, and the caller frees what the step would
// have owned).
template <class Step, class... Args>
bool add_document_step(size_t owned, Args&&... args) {
    void* memory = document_step_memory(sizeof(Step));
    if (!memory) return false;
    record_document_step(new (memory) Step(std::forward<Args>(args)...), sizeof(Step) + owned);
    return true;
}

// One step back / forward in the bank and palette history; false when there is none.
bool document_back();
bool document_forward();
// Steps that document_back / document_forward can take now.
int document_steps_back();
int document_steps_forward();
// The sequence number of the step document_back / document_forward would
// take now, 0 when there is none.
uint64_t document_back_sequence();
uint64_t document_forward_sequence();

// remap_held_pictures for every step of the bank and palette history.
void remap_document_pictures(const unsigned char* table);

// Forgets the bank and palette history (a datafile loaded, the bank emptied, shutdown).
void document_history_clear();
