// Allocation of Allegro objects through one door, so that tests can make a
// chosen allocation fail and check that the editor copes.
#pragma once

#include <allegro.h>

#include <cstdlib>
#include <memory>

struct BitmapDeleter {
    void operator()(BITMAP* b) const { if (b) destroy_bitmap(b); }
};
using BitmapPtr = std::unique_ptr<BITMAP, BitmapDeleter>;

struct MemoryFree {
    void operator()(void* p) const { std::free(p); }
};
// A buffer from new_memory or a string from new_string.
template <class T = unsigned char>
using MemoryPtr = std::unique_ptr<T, MemoryFree>;

// create_bitmap / create_sub_bitmap, or null when out of memory (or when a test
// asked for this allocation to fail).
BITMAP* new_bitmap(int w, int h);
BITMAP* new_sub_bitmap(BITMAP* parent, int x, int y, int w, int h);
// Heap memory for plain buffers, same failure rules; release with std::free
// (or hold it in a MemoryPtr).
void* new_memory(size_t bytes);
// A heap copy of a C string, or null.
char* new_string(const char* s);

// Tests: the n-th allocation from now (1 = the next one) fails; 0 switches off.
void fail_allocation(int n);
// Tests: every allocation from the n-th on fails, until fail_allocation(0).
void fail_allocations_from(int n);
int allocations_made();

// Tests: what was asked for since the last reset_allocation_record, to show
// that an operation holds no more than it should.  A bitmap counts its pixels,
// its record and its row pointers.
struct AllocationRecord {
    size_t bytes = 0;    // all of it together
    size_t largest = 0;  // the largest single allocation
};
void reset_allocation_record();
AllocationRecord allocation_record();
