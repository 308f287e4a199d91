#include "core/alloc.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
int countdown = 0;      // fails when it reaches zero
bool fail_after = false;  // keep failing once it did
int made = 0;
AllocationRecord record;

void note(size_t bytes) {
    record.bytes += bytes;
    if (bytes > record.largest) record.largest = bytes;
}

size_t bitmap_bytes(int w, int h) { return sizeof(BITMAP) + size_t(h) * sizeof(unsigned char*) + size_t(w) * size_t(h); }

// A refused allocation fails as malloc does, errno included, so that what
// tells the user why a command failed says the same as for memory really
// running out.
bool refuse() {
    ++made;
    if (countdown <= 0) return false;
    if (--countdown > 0) return false;
    if (fail_after) countdown = 1;
    errno = ENOMEM;
    return true;
}
}  // namespace

void fail_allocation(int n) {
    countdown = n;
    fail_after = false;
}

void fail_allocations_from(int n) {
    countdown = n;
    fail_after = n > 0;
}

int allocations_made() { return made; }

void reset_allocation_record() { record = AllocationRecord{}; }
AllocationRecord allocation_record() { return record; }

BITMAP* new_bitmap(int w, int h) {
    if (w <= 0 || h <= 0 || refuse()) return nullptr;
    note(bitmap_bytes(w, h));
    return create_bitmap(w, h);
}

BITMAP* new_sub_bitmap(BITMAP* parent, int x, int y, int w, int h) {
    if (!parent || w <= 0 || h <= 0 || refuse()) return nullptr;
    // Width 0, because a sub-bitmap shares its parent's pixels: only the record and row pointers
    // count.
    note(bitmap_bytes(0, h));
    return create_sub_bitmap(parent, x, y, w, h);
}

void* new_memory(size_t bytes) {
    if (refuse()) return nullptr;
    note(bytes);
    // malloc(0) may return null, which would look like running out of memory.
    return std::malloc(bytes ? bytes : 1);
}

char* new_string(const char* s) {
    size_t n = std::strlen(s) + 1;
    char* copy = static_cast<char*>(new_memory(n));
    if (copy) std::memcpy(copy, s, n);
    return copy;
}
