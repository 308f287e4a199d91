#include "core/alloc.h"

#include <cstdlib>
#include <cstring>

namespace {
int countdown = 0;      // fails when it reaches zero
bool fail_after = false;  // keep failing once it did
int made = 0;

bool refuse() {
    ++made;
    if (countdown <= 0) return false;
    if (--countdown > 0) return false;
    if (fail_after) countdown = 1;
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

BITMAP* new_bitmap(int w, int h) {
    if (w <= 0 || h <= 0 || refuse()) return nullptr;
    return create_bitmap(w, h);
}

BITMAP* new_sub_bitmap(BITMAP* parent, int x, int y, int w, int h) {
    if (!parent || w <= 0 || h <= 0 || refuse()) return nullptr;
    return create_sub_bitmap(parent, x, y, w, h);
}

void* new_memory(size_t bytes) {
    if (refuse()) return nullptr;
    return std::malloc(bytes ? bytes : 1);
}

char* new_string(const char* s) {
    size_t n = std::strlen(s) + 1;
    char* copy = static_cast<char*>(new_memory(n));
    if (copy) std::memcpy(copy, s, n);
    return copy;
}
