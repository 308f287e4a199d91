// The edited sprite's state: two 128 x 128 editing bitmaps made once at
// start-up, the sizes, the two name buffers, the selection and the clipboard.
#include "model/sprite.h"

#include <algorithm>

#include "core/alloc.h"
#include "model/history.h"
#include "model/model_events.h"

namespace {

constexpr int START_SIZE = 32;

// The name field edits whichever buffer edit_name points at; the spare
// exchange swaps the pointers, so neither buffer is ever copied.
char name_buffers[2][NAME_LENGTH + 1] = {"sprite_000", "sprite_001"};

// The two editing bitmaps as made, whichever of work_bitmap and spare_bitmap
// holds each now.
const BITMAP* editing_bitmaps[2] = {nullptr, nullptr};

void destroy(BITMAP*& b) {
    if (b) destroy_bitmap(b);
    b = nullptr;
}

// The histories go with the pictures they describe.
void destroy_both() {
    history_clear();
    destroy(work_bitmap);
    destroy(spare_bitmap);
    editing_bitmaps[0] = editing_bitmaps[1] = nullptr;
}

}  // namespace

BITMAP* work_bitmap = nullptr;
BITMAP* spare_bitmap = nullptr;
int sprite_w = START_SIZE, sprite_h = START_SIZE;
int spare_w = START_SIZE, spare_h = START_SIZE;
char* edit_name = name_buffers[0];
char* spare_name = name_buffers[1];
Selection selection = {0, 0, START_SIZE - 1, START_SIZE - 1};
BITMAP* clipboard_bitmap = nullptr;

// Both or none: a half-made pair would leave the editor with a sprite it
// cannot exchange.  Bitmaps made earlier are replaced.
bool create_editing_bitmaps() {
    destroy_both();
    BitmapPtr work(new_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE));
    BitmapPtr spare(work ? new_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE) : nullptr);
    if (!spare) return false;
    clear_to_color(work.get(), 0);
    clear_to_color(spare.get(), 0);
    work_bitmap = work.release();
    spare_bitmap = spare.release();
    editing_bitmaps[0] = work_bitmap;
    editing_bitmaps[1] = spare_bitmap;
    clip_to_sprite();
    return true;
}

// The clipboard goes too: it is part of the edited state and must be released
// before Allegro shuts down.
void destroy_editing_bitmaps() {
    destroy_both();
    destroy(clipboard_bitmap);
}

bool is_editing_bitmap(const BITMAP* b) { return b && (b == editing_bitmaps[0] || b == editing_bitmaps[1]); }

Selection whole_sprite() { return {0, 0, sprite_w - 1, sprite_h - 1}; }

bool selection_is_whole_sprite() {
    const Selection w = whole_sprite();
    return selection.x1 == w.x1 && selection.y1 == w.y1 && selection.x2 == w.x2 && selection.y2 == w.y2;
}

void clip_to_sprite() {
    if (work_bitmap) set_clip_rect(work_bitmap, 0, 0, sprite_w - 1, sprite_h - 1);
}

void set_sprite_size(int width, int height) {
    sprite_w = std::clamp(width, 1, MAX_SPRITE_SIZE);
    sprite_h = std::clamp(height, 1, MAX_SPRITE_SIZE);
    selection = whole_sprite();
    clip_to_sprite();
    notify(&MODEL_EVENTS::sprite_size_changed, sprite_w, sprite_h);
}

void set_sprite_picture(BITMAP* picture, int w, int h) {
    EditStep step;
    set_clip_rect(work_bitmap, 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    if (w == picture->w && h == picture->h) blit(picture, work_bitmap, 0, 0, 0, 0, w, h);
    else stretch_blit(picture, work_bitmap, 0, 0, picture->w, picture->h, 0, 0, w, h);
    set_sprite_size(w, h);
}
