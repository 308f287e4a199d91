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
#include "model/document_history.h"
#include "model/history_diff.h"
#include "model/history_memory.h"
#include "model/model_events.h"
#include "model/sprite.h"
#include "model/step_lists.h"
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
    // The selection before and after the step, each x1, y1, x2, y2 (0 … 127):
    // going back or forward brings the block the user had selected back.
    uint8_t selection_before[4], selection_after[4];

    unsigned char* difference() { return reinterpret_cast<unsigned char*>(this + 1); }
    char* name_before() { return reinterpret_cast<char*>(difference() + difference_size); }
    char* name_after() { return name_before() + sizeof(NameBuffer); }
    // The whole allocation.
    size_t bytes() const { return step_bytes(difference_size, renamed); }
    static size_t step_bytes(size_t difference_size, bool renamed) {
        return sizeof(HistoryStep) + difference_size + (renamed ? 2 * sizeof(NameBuffer) : 0);
    }
};

void release_step(HistoryStep* s);

namespace {

// The sprite as it was when the open step began.
struct Snapshot {
    EditedSprite* sprite = nullptr;
    int w = 0, h = 0;
    NameBuffer name = "";
    Selection selection{0, 0, 0, 0};
    unsigned char pixels[PICTURE_PIXELS];
    unsigned char* rows[PICTURE_SIDE];
};

// The name field's typing since the last step: the sprite typed on and its
// name before the first change typed.
struct NameTyping {
    EditedSprite* sprite = nullptr;
    NameBuffer before = "";
};

struct HistoryState {
    bool step_open = false;
    NameTyping typing;
    uint64_t gesture = 0;
    Snapshot before;
    unsigned char coded[DIFFERENCE_CAPACITY];
};

HistoryState history;

// ---- the selection ----------------------------------------------------------------

void pack_selection(const Selection& from, uint8_t* to) {
    const int corners[4] = {from.x1, from.y1, from.x2, from.y2};
    for (int i = 0; i < 4; ++i) to[i] = static_cast<uint8_t>(corners[i]);
}

Selection unpack_selection(const uint8_t* from) { return {from[0], from[1], from[2], from[3]}; }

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
    s.selection = sprite.selection();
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
    before.selection = unpack_selection(s->selection_before);
    if (s->renamed) copy_name(before.name, s->name_before());
    unlink_newest(h);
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

    // Nothing is left to go forward to, in this history or the document's.
    drop_steps_ahead(h);
    drop_forward_document_steps();
    void* memory = step_memory(HistoryStep::step_bytes(size, renamed));
    if (!memory) {
        // The change stands, but nothing before it can be reached any more.
        clear_chain(h);
        return;
    }
    HistoryStep* s = new (memory) HistoryStep{nullptr,
                                              nullptr,
                                              next_step_sequence(),
                                              history.gesture,
                                              static_cast<uint32_t>(size),
                                              static_cast<uint8_t>(before.w),
                                              static_cast<uint8_t>(before.h),
                                              static_cast<uint8_t>(w),
                                              static_cast<uint8_t>(ht),
                                              renamed,
                                              {},
                                              {}};
    pack_selection(before.selection, s->selection_before);
    pack_selection(sprite.selection(), s->selection_after);
    std::memcpy(s->difference(), history.coded, size);
    if (renamed) {
        copy_name(s->name_before(), before.name);
        copy_name(s->name_after(), sprite.edit_name());
    }
    append_step(h, s);
    keep_within_limit(s->sequence);
}

// Brings the edited sprite to the state on one side of a step.
int restore(HistoryStep& s, int w, int h, const char* name, const uint8_t* selection) {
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
    // After the size, which selects the whole sprite.
    sprite.set_selection(unpack_selection(selection));
    return changed;
}

// A name typed since the last step becomes a step of its own, renaming the
// sprite typed on from its name before the typing to the one it has now.
void close_name_typing() {
    NameTyping& t = history.typing;
    EditedSprite* sprite = t.sprite;
    t.sprite = nullptr;
    if (!sprite || sprite != &edited_sprite() || !sprite->work_bitmap() || history.step_open) return;
    take_snapshot();
    copy_name(history.before.name, t.before);
    history.gesture = 0;
    record_step();
}

}  // namespace

EditStep::EditStep(uint64_t gesture) : open_(false) {
    if (history.step_open || !edited_sprite().work_bitmap()) return;
    close_name_typing();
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
    close_name_typing();
    SpriteHistory& h = edited_sprite().history();
    HistoryStep* s = step_back(h);
    if (!s) return 0;
    const int changed =
        restore(*s, s->w_before, s->h_before, s->renamed ? s->name_before() : nullptr, s->selection_before);
    h.current = s->older;
    note_sprite_changed();
    if (changed) notify(&ModelEvents::history_moved, changed);
    return changed;
}

int history_forward() {
    close_name_typing();
    SpriteHistory& h = edited_sprite().history();
    HistoryStep* s = step_forward(h);
    if (!s) return 0;
    const int changed =
        restore(*s, s->w_after, s->h_after, s->renamed ? s->name_after() : nullptr, s->selection_after);
    h.current = s;
    note_sprite_changed();
    if (changed) notify(&ModelEvents::history_moved, changed);
    return changed;
}

int history_steps_back() { return steps_back(edited_sprite().history()); }

int history_steps_forward() { return steps_forward(edited_sprite().history()); }

uint64_t history_back_sequence(const EditedSprite& sprite) {
    const HistoryStep* s = step_back(sprite.history());
    return s ? s->sequence : 0;
}

uint64_t history_forward_sequence(const EditedSprite& sprite) {
    const HistoryStep* s = step_forward(sprite.history());
    return s ? s->sequence : 0;
}

void begin_name_typing() {
    NameTyping& t = history.typing;
    if (t.sprite == &edited_sprite()) return;
    close_name_typing();
    t.sprite = &edited_sprite();
    copy_name(t.before, edited_sprite().edit_name());
}

void end_name_typing() { close_name_typing(); }

void history_clear() {
    history.typing.sprite = nullptr;
    clear_chain(edited_sprite().history());
    clear_chain(spare_sprite().history());
}

// ---- mapping the pictures a history holds ------------------------------------------

void remap_history(EditedSprite& sprite, const unsigned char* table) {
    if (!sprite.work_bitmap()) return;
    SpriteHistory& h = sprite.history();
    static Snapshot work;  // of its own: a step may be open around the change
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < PICTURE_SIDE; ++y) {
            work.rows[y] = work.pixels + y * PICTURE_SIDE;
            std::memcpy(work.rows[y], sprite.work_bitmap()->line[y], PICTURE_SIDE);
        }
        // Back from the present state, then forward from it again.
        HistoryStep* s = pass == 0 ? step_back(h) : step_forward(h);
        for (; s; s = pass == 0 ? s->older : s->newer)
            remap_difference(s->difference(), s->difference_size, work.rows, table);
    }
}

HistoryDifferences history_differences(const EditedSprite& sprite) {
    HistoryDifferences kept;
    for (const HistoryStep* s = sprite.history().oldest; s; s = s->newer) {
        const unsigned char* d = const_cast<HistoryStep*>(s)->difference();
        kept.emplace_back(s->sequence, std::vector<unsigned char>(d, d + s->difference_size));
    }
    return kept;
}

void put_history_differences(EditedSprite& sprite, const HistoryDifferences& kept) {
    auto k = kept.begin();
    for (HistoryStep* s = sprite.history().oldest; s && k != kept.end(); s = s->newer) {
        while (k != kept.end() && k->first < s->sequence) ++k;
        if (k != kept.end() && k->first == s->sequence && k->second.size() == s->difference_size)
            std::memcpy(s->difference(), k->second.data(), s->difference_size);
    }
}

// ---- what the shared bound and the bank and palette history need ---------------------------

void release_step(HistoryStep* s) { std::free(s); }

uint64_t oldest_sprite_step(const EditedSprite& sprite) {
    const HistoryStep* s = sprite.history().oldest;
    return s ? s->sequence : 0;
}

void drop_oldest_sprite_step(EditedSprite& sprite) { drop_oldest_step(sprite.history()); }

void drop_forward_sprite_steps() { drop_steps_ahead(edited_sprite().history()); }
