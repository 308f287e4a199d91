// Free memory for the Misc panel, read from the kernel's meminfo file.
#include "ops/free_memory.h"

#include <cstdio>
#include <cstring>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "gui/text.h"

FreeMemory free_memory_shown = {0, 0};

namespace {

constexpr const char* SYSTEM_MEMINFO = "/proc/meminfo";
constexpr long long BYTES_PER_KB = 1024;
constexpr const char* VALUE_FORMAT = "%7lld Ko";

const char* meminfo_path = SYSTEM_MEMINFO;

// The last reading and when it was taken (for the re-read interval).
struct Reading {
    FreeMemory amounts;
    long taken_ms;
    bool valid;
};
Reading reading = {{0, 0}, 0, false};

// "Name:   1234 kB": the count of the line that starts with `name`.
bool line_value(const char* line, const char* name, long long* kb) {
    const size_t n = std::strlen(name);
    if (std::strncmp(line, name, n) != 0 || line[n] != ':') return false;
    long long v = 0;
    if (std::sscanf(line + n + 1, "%lld", &v) != 1 || v < 0) return false;
    *kb = v;
    return true;
}

long long amount_of(const FreeMemory& m, int kind) {
    return kind == FREE_VIRTUAL ? m.virtual_memory : m.physical;
}

long long& shown_amount(int kind) {
    return kind == FREE_VIRTUAL ? free_memory_shown.virtual_memory : free_memory_shown.physical;
}

// The reading of at most FREE_MEMORY_REREAD_MS ago; false when the system
// could not be asked.
bool recent_reading(FreeMemory* out) {
    const long now = input::now_ms();
    if (!reading.valid || now - reading.taken_ms >= FREE_MEMORY_REREAD_MS || now < reading.taken_ms) {
        reading.valid = read_free_memory(meminfo_path, &reading.amounts);
        reading.taken_ms = now;
    }
    if (reading.valid) *out = reading.amounts;
    return reading.valid;
}

void draw_value(const DIALOG* d) {
    char text[32];
    std::snprintf(text, sizeof text, VALUE_FORMAT, shown_amount(d->d1) / BYTES_PER_KB);
    gui::text_mode(gui::slot_color(gui::SLOT_BLUE));
    gui::textout(screen, text, d->x, d->y, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLUE));
}

// Only a change the line can show redraws it: the stored amount keeps its
// bytes while the figure in units of 1024 stays the same.
void follow_system(DIALOG* d) {
    FreeMemory now;
    if (!recent_reading(&now)) return;
    const long long amount = amount_of(now, d->d1);
    long long& shown = shown_amount(d->d1);
    if (amount / BYTES_PER_KB == shown / BYTES_PER_KB) return;
    shown = amount;
    gui::redraw_object(d);
}

}  // namespace

// Kernels before 3.14 have no MemAvailable; their free count is the next best.
bool read_free_memory(const char* path, FreeMemory* out) {
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    long long available = -1, free_kb = -1, swap_free = 0, v = 0;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (line_value(line, "MemAvailable", &v)) available = v;
        else if (line_value(line, "MemFree", &v)) free_kb = v;
        else if (line_value(line, "SwapFree", &v)) swap_free = v;
    }
    std::fclose(f);
    const long long physical_kb = available >= 0 ? available : free_kb;
    if (physical_kb < 0) return false;
    out->physical = physical_kb * BYTES_PER_KB;
    out->virtual_memory = (physical_kb + swap_free) * BYTES_PER_KB;
    return true;
}

void set_meminfo_path(const char* path) {
    meminfo_path = path ? path : SYSTEM_MEMINFO;
    reading.valid = false;
}

void take_free_memory_snapshot() {
    reading.valid = read_free_memory(meminfo_path, &reading.amounts);
    reading.taken_ms = input::now_ms();
    free_memory_shown = reading.valid ? reading.amounts : FreeMemory{0, 0};
}

int memory_value_proc(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: draw_value(d); break;
    case MSG_IDLE: follow_system(d); break;
    default: break;
    }
    return D_O_K;
}
