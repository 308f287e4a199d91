// The free memory the Misc panel shows: physical memory is what the kernel
// counts as available (MemAvailable), virtual memory that plus the free swap.
#pragma once

#include <allegro.h>

struct FreeMemory {
    long long physical;  // bytes
    long long virtual_memory;  // bytes
};

// Reads a file in the layout of /proc/meminfo.  False when it cannot be read
// or holds no free-memory count; `out` is left alone then.
bool read_free_memory(const char* meminfo_path, FreeMemory* out);

// The file the panel reads: /proc/meminfo unless a test points elsewhere
// (null restores it).
void set_meminfo_path(const char* path);

// The amounts last shown by the panel's two memory lines.
extern FreeMemory free_memory_shown;

// The end of start-up: both amounts are read once, so the panel has figures
// to draw before it ever runs.
void take_free_memory_snapshot();

// The system is asked again at most this often while the panel runs: reading
// the kernel's counters on every idle pass would cost more than it shows.
constexpr int FREE_MEMORY_REREAD_MS = 250;

enum FreeMemoryKind { FREE_PHYSICAL = 0, FREE_VIRTUAL = 1 };
// One memory line, "%7d Ko"; d1 names the kind.  Redrawn on an idle pass only
// when the amount in units of 1024 bytes has changed.
int memory_value_proc(int msg, DIALOG* d, int c);
