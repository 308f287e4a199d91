// Two kinds of document step: a table that is a permutation is undone by its
// inverse, applied to everything again; any other table (a colour replaced,
// a move to another palette) cannot be, so its step keeps what it changed.
#include "model/color_work.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/alloc.h"
#include "model/bank.h"
#include "model/document_history.h"
#include "model/history.h"
#include "model/history_diff.h"
#include "model/model_events.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"

namespace {

// The pixels of an edited sprite inside its size are counted; those outside
// (kept for a size made larger again) are mapped all the same.
long remap_edited(EditedSprite& sprite, const IndexTable& table) {
    BITMAP* b = sprite.work_bitmap();
    if (!b) return 0;
    const int w = sprite.sprite_w(), h = sprite.sprite_h();
    const long inside = remap_area(b, table, 0, 0, w - 1, h - 1);
    remap_area(b, table, w, 0, b->w - 1, b->h - 1);
    remap_area(b, table, 0, h, w - 1, b->h - 1);
    return inside;
}

// Every picture that shares the palette, with the states the histories hold.
long remap_everything(const IndexTable& table, bool held_pictures) {
    long changed = 0;
    for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) changed += remap_bitmap(e->bitmap, table);
    for (EditedSprite* s : {&edited_sprite(), &spare_sprite()}) {
        remap_history(*s, table.data());
        changed += remap_edited(*s, table);
    }
    changed += remap_bitmap(clipboard_bitmap, table);
    if (held_pictures) remap_document_pictures(table.data());
    return changed;
}

// What the screen shows of every picture and the palette is told again.
void show_everything(const RGB* colors) {
    set_edit_palette(colors);
    note_palette_changed();
    int index = 0;
    for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) notify(&ModelEvents::entry_changed, index++);
    note_bank_changed();
    note_sprite_changed();
    note_all_pixels_changed();
}

void palette_copy(const RGB* from, RGB* to) { std::copy(from, from + PAL_SIZE, to); }

// ---- a permutation ------------------------------------------------------------------

class PermutationStep : public DocumentStep {
public:
    explicit PermutationStep(const IndexTable& table) : table_(table), inverse_(inverse_table(table)) {}
    void undo() override { apply(inverse_); }
    void redo() override { apply(table_); }

private:
    static void apply(const IndexTable& table) {
        PALETTE colors;
        permute_palette(table, edit_palette, colors);
        remap_everything(table, true);
        show_everything(colors);
    }

    IndexTable table_, inverse_;
};

long apply_permutation(const IndexTable& table) {
    begin_document_step();
    PALETTE colors;
    permute_palette(table, edit_palette, colors);
    const long changed = remap_everything(table, true);
    show_everything(colors);
    add_document_step<PermutationStep>(0, table);
    return changed;
}

// ---- any other table ----------------------------------------------------------------

struct KeptPicture {
    BITMAP* where;  // the picture changed (an entry's, the clipboard)
    BitmapPtr before;
};

// An edited sprite (either instance) as it was: its picture and the
// differences of its history.
struct KeptSprite {
    EditedSprite* sprite;
    BitmapPtr before;
    HistoryDifferences differences;
};

// Row by row, not by blit: an edited sprite's picture is clipped to its size,
// and the pixels beyond it are kept too.
void copy_pixels(BITMAP* from, BITMAP* to) {
    for (int y = 0; y < from->h; ++y) std::memcpy(to->line[y], from->line[y], from->w);
}

BitmapPtr copy_of(BITMAP* b) {
    BitmapPtr copy(b ? new_bitmap(b->w, b->h) : nullptr);
    if (copy) copy_pixels(b, copy.get());
    return copy;
}

bool same_pixels(BITMAP* a, BITMAP* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(a->line[y], b->line[y], a->w) != 0) return false;
    return true;
}

// The picture as the table makes it from `before`: what a picture left alone
// since the step holds.
bool still_mapped(BITMAP* now, BITMAP* before, const IndexTable& table) {
    BitmapPtr mapped = copy_of(before);
    if (!mapped) return false;
    remap_bitmap(mapped.get(), table);
    return same_pixels(now, mapped.get());
}

size_t picture_bytes(const BITMAP* b) { return b ? static_cast<size_t>(b->w) * b->h : 0; }

// The step keeps each picture the table changed, before the change; its undo
// puts back those left as the step made them (a clipboard copied afresh or
// a spare drawn on since stays as it is), its redo applies the table again.
class KeptPicturesStep : public DocumentStep {
public:
    KeptPicturesStep(const IndexTable& table, const RGB* before, std::vector<KeptPicture>&& pictures,
                     std::vector<KeptSprite>&& sprites, BITMAP* clipboard)
        : table_(table), pictures_(std::move(pictures)), sprites_(std::move(sprites)), clipboard_(clipboard) {
        palette_copy(before, before_);
        palette_copy(edit_palette, after_);
    }
    void undo() override {
        for (KeptPicture& p : pictures_)
            if (p.where != clipboard_ || still_clipboard(p))
                copy_pixels(p.before.get(), p.where);
        for (KeptSprite& s : sprites_) {
            BITMAP* now = s.sprite->work_bitmap();
            if (!still_mapped(now, s.before.get(), table_)) continue;
            copy_pixels(s.before.get(), now);
            put_history_differences(*s.sprite, s.differences);
        }
        show_everything(before_);
    }
    void redo() override {
        remap_everything(table_, false);
        show_everything(after_);
    }

private:
    // The clipboard the step changed, not one copied since.
    bool still_clipboard(const KeptPicture& p) const {
        return clipboard_bitmap == clipboard_ && still_mapped(clipboard_bitmap, p.before.get(), table_);
    }

    IndexTable table_;
    PALETTE before_, after_;
    std::vector<KeptPicture> pictures_;
    std::vector<KeptSprite> sprites_;
    BITMAP* clipboard_;
};

// Notes every picture the table will change; false when memory ran out.
bool keep_pictures(const IndexTable& table, std::vector<KeptPicture>& pictures, std::vector<KeptSprite>& sprites,
                   size_t& bytes) {
    std::vector<BITMAP*> all;
    for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) all.push_back(e->bitmap);
    all.push_back(clipboard_bitmap);
    for (BITMAP* b : all) {
        if (!b) continue;
        BitmapPtr before = copy_of(b);
        if (!before) return false;
        BitmapPtr probe = copy_of(b);
        if (!probe) return false;
        if (remap_bitmap(probe.get(), table) == 0) continue;
        bytes += picture_bytes(b);
        pictures.push_back({b, std::move(before)});
    }
    for (EditedSprite* s : {&edited_sprite(), &spare_sprite()}) {
        if (!s->work_bitmap()) continue;
        BitmapPtr before = copy_of(s->work_bitmap());
        if (!before) return false;
        HistoryDifferences differences = history_differences(*s);
        for (const auto& d : differences) bytes += d.second.size() + sizeof(d);
        bytes += picture_bytes(before.get());
        sprites.push_back({s, std::move(before), std::move(differences)});
    }
    return true;
}

bool same_entry(const RGB& a, const RGB& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.filler == b.filler; }

// Whether the histories hold the differences they held before.
bool histories_as(const std::vector<KeptSprite>& sprites) {
    for (const KeptSprite& s : sprites)
        if (history_differences(*s.sprite) != s.differences) return false;
    return true;
}

long apply_table(const IndexTable& table, const RGB* colors) {
    begin_document_step();
    std::vector<KeptPicture> pictures;
    std::vector<KeptSprite> sprites;
    size_t bytes = 0;
    const bool kept = keep_pictures(table, pictures, sprites, bytes);
    PALETTE before;
    palette_copy(edit_palette, before);
    const long changed = remap_everything(table, false);
    if (kept && changed == 0 && std::equal(before, before + PAL_SIZE, colors, same_entry) && histories_as(sprites))
        return 0;  // nothing anywhere held colour A: no step
    show_everything(colors);
    if (kept) add_document_step<KeptPicturesStep>(bytes, table, before, std::move(pictures), std::move(sprites),
                                                  clipboard_bitmap);
    else document_history_clear();
    return changed;
}

bool entry(int i) { return i >= 0 && i < PAL_SIZE; }

}  // namespace

long replace_in_sprite(int a, int b, bool whole) {
    EditedSprite& sprite = edited_sprite();
    if (!entry(a) || !entry(b) || !sprite.work_bitmap()) return 0;
    const Selection s = whole ? sprite.whole_sprite() : sprite.selection();
    long changed = 0;
    record_change([&] { changed = remap_area(sprite.work_bitmap(), replace_table(a, b), s.x1, s.y1, s.x2, s.y2); });
    if (changed) note_pixels_changed(s.x1, s.y1, s.x2, s.y2);
    return changed;
}

long replace_in_bank(int a, int b) {
    if (!entry(a) || !entry(b) || a == b) return 0;
    return apply_table(replace_table(a, b), edit_palette);
}

long swap_entries_with_pixels(int a, int b) {
    if (!entry(a) || !entry(b) || a == b) return 0;
    return apply_permutation(swap_table(a, b));
}

long move_entries_with_pixels(int first, int last, int to) {
    if (first > last) std::swap(first, last);
    if (!entry(first) || !entry(last) || to < 0 || to + (last - first) >= PAL_SIZE) return -1;
    if (to == first) return 0;
    return apply_permutation(move_table(first, last, to));
}

long remap_to_palette(const RGB* colors) {
    PALETTE after;
    palette_copy(colors, after);
    return apply_table(nearest_table(edit_palette, after, true), after);
}
