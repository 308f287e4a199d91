// Store, insert and delete as steps of the bank and palette history.
#include "model/bank_steps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "model/animation_steps.h"
#include "model/bank.h"
#include "model/document_history.h"
#include "model/index_tables.h"
#include "model/model_events.h"
#include "model/unsaved_changes.h"

namespace {

// Where `e` stands in the bank, 0 the first.
int position_of(const SPRITE_ENTRY* e) {
    int n = 0;
    for (const SPRITE_ENTRY* x = sprite_bank.first; x && x != e; x = x->next) ++n;
    return n;
}

// Whatever points at the entry moves off it while its links still tell where
// its neighbours are, as for a delete.
void take_out(SPRITE_ENTRY* e) {
    notify(&ModelEvents::entry_removing, e);
    sprite_bank.unlink(e);
}

// The bank as a step leaves it: the current entry of that side, and the
// listeners and the unsaved mark told.  Any undo or redo of the bank is a
// bank action: a later store goes into the current entry.
void show_bank(SPRITE_ENTRY* current) {
    if (current) sprite_bank.select(current);
    bank_forget_insert_place();
    note_bank_changed();
    notify(&ModelEvents::bank_rearranged);
}

// The animations on the other side of a bank step that renamed or dropped
// frames (model/animation_names.h); nothing for a step that left them alone.
class KeptAnimations {
public:
    explicit KeptAnimations(AnimationSet* before) : held_(before != nullptr) {
        if (before) set_ = std::move(*before);
    }
    void exchange() {
        if (held_) exchange_animations(set_);
    }

private:
    AnimationSet set_;
    bool held_;
};

void remap_table_into(BITMAP* picture, const unsigned char* table) {
    IndexTable t;
    std::copy(table, table + PAL_SIZE, t.begin());
    remap_bitmap(picture, t);
}

// A store: the entry and what it held on the other side of the step.
class StoreStep : public DocumentStep {
public:
    StoreStep(SPRITE_ENTRY* entry, BITMAP* picture, char* name, int serial, SPRITE_ENTRY* current_before, bool made,
              AnimationSet* animations_before)
        : animations_(animations_before),
          entry_(entry),
          picture_(picture),
          name_(name),
          serial_(serial),
          current_before_(current_before),
          current_after_(sprite_bank.current_sprite),
          made_(made) {}
    ~StoreStep() override {
        if (picture_) destroy_bitmap(picture_);
        std::free(name_);
        if (made_ && !linked_) free_sprite_entry(entry_);
    }
    // The picture the entry held on the other side of the store; an entry
    // the store made and its undo took out is mapped too.
    void remap_held_pictures(const unsigned char* table) override {
        remap_table_into(picture_, table);
        if (made_ && !linked_) remap_table_into(entry_->bitmap, table);
    }
    void undo() override {
        exchange();
        if (made_) {
            take_out(entry_);
            linked_ = false;
        }
        show_bank(current_before_);
    }
    void redo() override {
        if (made_) {
            sprite_bank.link_after(entry_, nullptr);
            linked_ = true;
        }
        exchange();
        show_bank(current_after_);
    }

private:
    void exchange() {
        std::swap(entry_->bitmap, picture_);
        std::swap(entry_->name, name_);
        std::swap(entry_->file_serial, serial_);
        notify(&ModelEvents::entry_changed, position_of(entry_));
        notify(&ModelEvents::entry_stored, entry_);
        animations_.exchange();
    }

    KeptAnimations animations_;
    SPRITE_ENTRY* entry_;
    BITMAP* picture_;
    char* name_;
    int serial_;
    SPRITE_ENTRY* current_before_;
    SPRITE_ENTRY* current_after_;
    bool made_;
    bool linked_ = true;
};

// An insert, a duplicate (done: linked) or a delete (done: unlinked): the
// entry, its place and the current entry on each side.  While the entry is
// out of the bank, the step owns it.
class LinkStep : public DocumentStep {
public:
    LinkStep(SPRITE_ENTRY* entry, SPRITE_ENTRY* before, SPRITE_ENTRY* current_before, bool linked,
             AnimationSet* animations_before)
        : animations_(animations_before),
          entry_(entry),
          before_(before),
          current_before_(current_before),
          current_after_(sprite_bank.current_sprite),
          linked_when_done_(linked),
          linked_(linked) {}
    ~LinkStep() override {
        if (!linked_) free_sprite_entry(entry_);
    }
    // An entry out of the bank, deleted or its insert undone.
    void remap_held_pictures(const unsigned char* table) override {
        if (!linked_) remap_table_into(entry_->bitmap, table);
    }
    void undo() override { move(!linked_when_done_, current_before_); }
    void redo() override { move(linked_when_done_, current_after_); }

private:
    void move(bool link, SPRITE_ENTRY* current) {
        if (link) sprite_bank.link_after(entry_, before_);
        else take_out(entry_);
        linked_ = link;
        animations_.exchange();
        show_bank(current);
    }

    KeptAnimations animations_;
    SPRITE_ENTRY* entry_;
    SPRITE_ENTRY* before_;
    SPRITE_ENTRY* current_before_;
    SPRITE_ENTRY* current_after_;
    bool linked_when_done_;
    bool linked_;
};

size_t picture_bytes(const BITMAP* b) { return b ? static_cast<size_t>(b->w) * b->h : 0; }
size_t name_bytes(const char* name) { return name ? std::strlen(name) + 1 : 0; }

}  // namespace

size_t entry_bytes(const SPRITE_ENTRY* e) { return sizeof(SPRITE_ENTRY) + picture_bytes(e->bitmap) + name_bytes(e->name); }

namespace {

size_t kept_bytes(const AnimationSet* set) { return set ? animation_set_bytes(*set) : 0; }

}  // namespace

bool record_store_step(SPRITE_ENTRY* entry, BITMAP* picture, char* name, int file_serial,
                       SPRITE_ENTRY* current_before, bool made, AnimationSet* animations_before) {
    return add_document_step<StoreStep>(picture_bytes(picture) + name_bytes(name) + kept_bytes(animations_before),
                                        entry, picture, name, file_serial, current_before, made, animations_before);
}

bool record_insert_step(SPRITE_ENTRY* entry, SPRITE_ENTRY* before, SPRITE_ENTRY* current_before,
                        AnimationSet* animations_before) {
    return add_document_step<LinkStep>(entry_bytes(entry) + kept_bytes(animations_before), entry, before,
                                       current_before, true, animations_before);
}

bool record_delete_step(SPRITE_ENTRY* entry, SPRITE_ENTRY* before, AnimationSet* animations_before) {
    return add_document_step<LinkStep>(entry_bytes(entry) + kept_bytes(animations_before), entry, before, entry,
                                       false, animations_before);
}
