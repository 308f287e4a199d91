// The bank and palette history's list of steps.
#include "model/document_history.h"

#include <cstdlib>

#include "model/history.h"
#include "model/history_memory.h"
#include "model/step_chain.h"
#include "model/step_lists.h"

void release_step(DocumentStep* s);

namespace {

StepChain<DocumentStep> document;

}  // namespace

void release_step(DocumentStep* s) {
    s->~DocumentStep();
    std::free(s);
}

void begin_document_step() {
    end_name_typing();
    drop_steps_ahead(document);
    drop_forward_sprite_steps();
}

void* document_step_memory(size_t bytes) {
    void* memory = step_memory(bytes);
    if (!memory) document_history_clear();
    return memory;
}

void record_document_step(DocumentStep* step, size_t bytes) {
    step->sequence = next_step_sequence();
    step->size = bytes;
    append_step(document, step);
    keep_within_limit(step->sequence);
}

bool document_back() {
    end_name_typing();
    DocumentStep* s = step_back(document);
    if (!s) return false;
    document.current = s->older;
    s->undo();
    return true;
}

bool document_forward() {
    end_name_typing();
    DocumentStep* s = step_forward(document);
    if (!s) return false;
    document.current = s;
    s->redo();
    return true;
}

int document_steps_back() { return steps_back(document); }
int document_steps_forward() { return steps_forward(document); }

uint64_t document_back_sequence() {
    const DocumentStep* s = step_back(document);
    return s ? s->sequence : 0;
}

uint64_t document_forward_sequence() {
    const DocumentStep* s = step_forward(document);
    return s ? s->sequence : 0;
}

void remap_document_pictures(const unsigned char* table) {
    for (DocumentStep* s = document.oldest; s; s = s->newer) s->remap_held_pictures(table);
}

void document_history_clear() { clear_chain(document); }

uint64_t oldest_document_step() { return document.oldest ? document.oldest->sequence : 0; }
void drop_oldest_document_step() { drop_oldest_step(document); }
void drop_forward_document_steps() { drop_steps_ahead(document); }
