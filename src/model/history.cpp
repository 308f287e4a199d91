// The two histories: doubly linked lists of steps, oldest first, each step one
// allocation holding its difference, and a note of which step the sprite's
// present state follows.
#include "model/history.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "core/alloc.h"
#include "model/history_diff.h"
#include "model/model_events.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"

using NameBuffer = char[NAME_LENGTH + 1];

// A step, followed in the same allocation by its difference and, for a step
// that renamed the sprite, the name before and the name after.
// The header is kept small: most steps are pen strokes of a few dozen pixels.
struct HistoryStep {
    HistoryStep* older;
    HistoryStep* newer;
    uint64_t sequence;  // from the one counter of every history's steps
    uint64_t gesture;  // EditStep's gesture, 0 for none
    uint32_t difference_size;
    uint8_t w_before, h_before, w_after, h_after;  // 1 … 128
    bool renamed;

    unsigned char* difference() { return reinterpret_cast<unsigned char*>(this + 1); }
    char* name_before() { return reinterpret_cast<char*>(difference() + difference_size); }
    char* name_after() { return name_before() + sizeof(NameBuffer); }
    // The whole allocation.
    size_t bytes() const { return step_bytes(difference_size, renamed); }
    static size_t step_bytes(size_t difference_size, bool renamed) {
        return sizeof(HistoryStep) + difference_size + (renamed ? 2 * sizeof(NameBuffer) : 0);
    }
};

namespace {

// The sprite as it was when the open step began.
struct Snapshot {
    EditedSprite* sprite = nullptr;
    int w = 0, h = 0;
    NameBuffer name = "";
    unsigned char pixels[PICTURE_PIXELS];
    unsigned char* rows[PICTURE_SIDE];
};

struct HistoryState {
    size_t bytes = 0;
    size_t limit = HISTORY_MEMORY_LIMIT;
    uint64_t next_sequence = 1;
    bool step_open = false;
    uint64_t gesture = 0;
    Snapshot before;
    unsigned char coded[DIFFERENCE_CAPACITY];
};

HistoryState history;

// ---- the lists ------------------------------------------------------------------

void free_step(HistoryStep* s) {
    history.bytes -= s->bytes();
    std::free(s);
}

void free_from(HistoryStep* s) {
    while (s) {
        HistoryStep* next = s->newer;
        free_step(s);
        s = next;
    }
}

void clear(SpriteHistory& h) {
    free_from(h.oldest);
    h = SpriteHistory();
}

// A new change leaves nothing to go forward to.
void drop_steps_ahead(SpriteHistory& h) {
    if (!h.current) {
        clear(h);
        return;
    }
    free_from(h.current->newer);
    h.current->newer = nullptr;
    h.newest = h.current;
}

// The oldest step of either history, and whose it is.
HistoryStep* oldest_step(SpriteHistory** owner) {
    SpriteHistory* a = &edited_sprite().history();
    SpriteHistory* b = &spare_sprite().history();
    if (!a->oldest || (b->oldest && b->oldest->sequence < a->oldest->sequence)) std::swap(a, b);
    *owner = a;
    return a->oldest;
}

// Without its oldest step a history cannot go back as far; but when every
// step of it was taken back, the rest only follow from the state before that
// step, so they all go with it.
bool drop_oldest() {
    SpriteHistory* h;
    HistoryStep* s = oldest_step(&h);
    if (!s) return false;
    if (!h->current) {
        clear(*h);
        return true;
    }
    h->oldest = s->newer;
    if (h->oldest) h->oldest->older = nullptr;
    else h->newest = nullptr;
    if (h->current == s) h->current = nullptr;
    free_step(s);
    return true;
}

void append(SpriteHistory& h, HistoryStep* s) {
    s->older = h.newest;
    s->newer = nullptr;
    if (h.newest) h.newest->newer = s;
    else h.oldest = s;
    h.newest = h.current = s;
    history.bytes += s->bytes();
}

// Memory for a step, made room for by dropping the oldest steps when it runs
// out; null only when there is nothing left to drop.
void* step_memory(size_t bytes) {
    void* memory;
    while (!(memory = new_memory(bytes)))
        if (!drop_oldest()) return nullptr;
    return memory;
}

// The step just recorded always stays, whatever its size.
void keep_within_limit(const HistoryStep* recorded) {
    SpriteHistory* owner;
    while (history.bytes > history.limit && oldest_step(&owner) != recorded) drop_oldest();
}

// ---- the sprites ------------------------------------------------------------------

void copy_name(char* to, const char* from) {
    const size_t n = strnlen(from, NAME_LENGTH);
    std::memcpy(to, from, n);
    to[n] = 0;
}

void take_snapshot() {
    Snapshot& s = history.before;
    EditedSprite& sprite = edited_sprite();
    s.sprite = &sprite;
    s.w = sprite.sprite_w();
    s.h = sprite.sprite_h();
    copy_name(s.name, sprite.edit_name());
    for (int y = 0; y < PICTURE_SIDE; ++y) {
        s.rows[y] = s.pixels + y * PICTURE_SIDE;
        std::memcpy(s.rows[y], sprite.work_bitmap()->line[y], PICTURE_SIDE);
    }
}

// A step of the same gesture goes on from where the previous one began: the
// snapshot goes back to that state and the previous step is taken off.
void join_previous_step(SpriteHistory& h) {
    HistoryStep* s = h.current;
    if (!history.gesture || !s || s != h.newest || s->gesture != history.gesture) return;
    Snapshot& before = history.before;
    apply_difference(s->difference(), s->difference_size, before.rows);
    before.w = s->w_before;
    before.h = s->h_before;
    if (s->renamed) copy_name(before.name, s->name_before());
    h.newest = h.current = s->older;
    if (h.newest) h.newest->newer = nullptr;
    else h.oldest = nullptr;
    free_step(s);
}

// Every step of either sprite is recorded here, and only here.
void record_step() {
    Snapshot& before = history.before;
    EditedSprite& sprite = *before.sprite;
    SpriteHistory& h = sprite.history();
    join_previous_step(h);
    const size_t size = encode_difference(before.rows, sprite.work_bitmap()->line, history.coded);
    const bool renamed = std::strcmp(before.name, sprite.edit_name()) != 0;
    const int w = sprite.sprite_w(), ht = sprite.sprite_h();
    if (size == 0 && w == before.w && ht == before.h && !renamed) return;
    note_sprite_changed();

    drop_steps_ahead(h);
    void* memory = step_memory(HistoryStep::step_bytes(size, renamed));
    if (!memory) {
        // The change stands, but nothing before it can be reached any more.
        clear(h);
        return;
    }
    HistoryStep* s = new (memory) HistoryStep{nullptr,
                                              nullptr,
                                              history.next_sequence++,
                                              history.gesture,
                                              static_cast<uint32_t>(size),
                                              static_cast<uint8_t>(before.w),
                                              static_cast<uint8_t>(before.h),
                                              static_cast<uint8_t>(w),
                                              static_cast<uint8_t>(ht),
                                              renamed};
    std::memcpy(s->difference(), history.coded, size);
    if (renamed) {
        copy_name(s->name_before(), before.name);
        copy_name(s->name_after(), sprite.edit_name());
    }
    append(h, s);
    keep_within_limit(s);
}

// Typing in the name field is no step of its own, so a name typed since a
// renaming step (a fetch) was done or undone belongs to the side being left:
// it is kept there, and going back to that side shows it again instead of the
// name the step first recorded.
void keep_typed_name(char* side_left) { copy_name(side_left, edited_sprite().edit_name()); }

// Brings the edited sprite to the state on one side of a step.
int restore(HistoryStep& s, int w, int h, const char* name) {
    EditedSprite& sprite = edited_sprite();
    int changed = 0;
    if (s.difference_size) {
        apply_difference(s.difference(), s.difference_size, sprite.work_bitmap()->line);
        changed |= HISTORY_PIXELS;
    }
    if (w != sprite.sprite_w() || h != sprite.sprite_h()) {
        sprite.set_size(w, h);
        changed |= HISTORY_SIZE;
    }
    if (s.renamed) {
        sprite.set_name(name);
        changed |= HISTORY_NAME;
    }
    return changed;
}

}  // namespace

EditStep::EditStep(uint64_t gesture) : open_(false) {
    if (history.step_open || !edited_sprite().work_bitmap()) return;
    take_snapshot();
    history.gesture = gesture;
    history.step_open = open_ = true;
}

EditStep::~EditStep() {
    if (!open_) return;
    record_step();
    history.step_open = false;
}

int history_back() {
    SpriteHistory& h = edited_sprite().history();
    HistoryStep* s = h.current;
    if (!s) return 0;
    if (s->renamed) keep_typed_name(s->name_after());
    const int changed = restore(*s, s->w_before, s->h_before, s->renamed ? s->name_before() : nullptr);
    h.current = s->older;
    note_sprite_changed();
    if (changed) notify(&ModelEvents::history_moved, changed);
    return changed;
}

int history_forward() {
    SpriteHistory& h = edited_sprite().history();
    HistoryStep* s = h.current ? h.current->newer : h.oldest;
    if (!s) return 0;
    if (s->renamed) keep_typed_name(s->name_before());
    const int changed = restore(*s, s->w_after, s->h_after, s->renamed ? s->name_after() : nullptr);
    h.current = s;
    note_sprite_changed();
    if (changed) notify(&ModelEvents::history_moved, changed);
    return changed;
}

int history_steps_back() {
    int n = 0;
    for (const HistoryStep* s = edited_sprite().history().current; s; s = s->older) ++n;
    return n;
}

int history_steps_forward() {
    const SpriteHistory& h = edited_sprite().history();
    int n = 0;
    for (const HistoryStep* s = h.current ? h.current->newer : h.oldest; s; s = s->newer) ++n;
    return n;
}

uint64_t history_back_sequence(const EditedSprite& sprite) {
    const HistoryStep* s = sprite.history().current;
    return s ? s->sequence : 0;
}

uint64_t history_forward_sequence(const EditedSprite& sprite) {
    const SpriteHistory& h = sprite.history();
    const HistoryStep* s = h.current ? h.current->newer : h.oldest;
    return s ? s->sequence : 0;
}

uint64_t next_step_sequence() { return history.next_sequence++; }

void history_clear() {
    clear(edited_sprite().history());
    clear(spare_sprite().history());
}

size_t history_memory_used() { return history.bytes; }
size_t history_memory_limit() { return history.limit; }
void set_history_memory_limit(size_t bytes) { history.limit = bytes; }
