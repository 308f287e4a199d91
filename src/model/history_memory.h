// What the three lists of steps share: the counter their sequence numbers
// come from, and one bound on the bytes they hold together.  The lists are
// the edited sprite's and the spare's histories (model/history.h) and the
// bank and palette history (model/document_history.h).
// Beyond the bound, and whenever memory runs out, the oldest step of any of
// them goes first, whichever list it is in.
#pragma once

#include <cstddef>
#include <cstdint>

// 64 MB: some four thousand changes of a whole 128 x 128 sprite, and hundreds
// of thousands of pen strokes.
constexpr size_t HISTORY_MEMORY_LIMIT = size_t(64) << 20;

// A number from the counter the steps take theirs from: higher than that of
// every step recorded before.
uint64_t next_step_sequence();

// Memory for a step, made room for by dropping the oldest steps of any list
// when it runs out; null only when there is nothing left to drop.
void* step_memory(size_t bytes);
// Drops the oldest steps while the lists hold more than the bound, but never
// the step numbered `recorded`, which was just made: it stays whatever its size.
void keep_within_limit(uint64_t recorded);

// Bytes held by the three lists, and the bound on them.
size_t history_memory_used();
size_t history_memory_limit();
// Tests and benchmarks: another bound (HISTORY_MEMORY_LIMIT by default).
void set_history_memory_limit(size_t bytes);
