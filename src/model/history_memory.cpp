// The counter and the bound shared by the sprite histories and the document
// history.
#include "model/history_memory.h"

#include <initializer_list>

#include "core/alloc.h"
#include "model/sprite.h"
#include "model/step_chain.h"
#include "model/step_lists.h"

namespace {

struct HistoryMemory {
    size_t bytes = 0;
    size_t limit = HISTORY_MEMORY_LIMIT;
    uint64_t next_sequence = 1;
};

HistoryMemory memory;

// The lowest sequence number of all three lists (0 when every list is
// empty), and the sprite whose history holds it (null for the document's).
uint64_t oldest_of_all(EditedSprite** owner) {
    uint64_t oldest = oldest_document_step();
    *owner = nullptr;
    for (EditedSprite* s : {&edited_sprite(), &spare_sprite()}) {
        const uint64_t n = oldest_sprite_step(*s);
        if (n && (!oldest || n < oldest)) {
            oldest = n;
            *owner = s;
        }
    }
    return oldest;
}

// False when every list is empty.
bool drop_oldest_of_all() {
    EditedSprite* owner;
    if (!oldest_of_all(&owner)) return false;
    if (owner) drop_oldest_sprite_step(*owner);
    else drop_oldest_document_step();
    return true;
}

}  // namespace

void history_bytes_added(size_t bytes) { memory.bytes += bytes; }
void history_bytes_removed(size_t bytes) { memory.bytes -= bytes; }

uint64_t next_step_sequence() { return memory.next_sequence++; }

void* step_memory(size_t bytes) {
    void* made;
    while (!(made = new_memory(bytes)))
        if (!drop_oldest_of_all()) return nullptr;
    return made;
}

void keep_within_limit(uint64_t recorded) {
    while (memory.bytes > memory.limit) {
        EditedSprite* owner;
        const uint64_t oldest = oldest_of_all(&owner);
        if (!oldest || oldest == recorded) return;
        drop_oldest_of_all();
    }
}

size_t history_memory_used() { return memory.bytes; }
size_t history_memory_limit() { return memory.limit; }
void set_history_memory_limit(size_t bytes) { memory.limit = bytes; }
