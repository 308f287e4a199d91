// The two sprite instances, which of them is edited, and the clipboard.
#include "model/sprite.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/history.h"
#include "model/model_events.h"

namespace {

constexpr int START_SIZE = 32;

// The exchange swaps the two pointers; the instances themselves never move,
// so a name buffer the name field points at stays where it is.
struct EditedSprites {
    EditedSprite first{"sprite_000"};
    EditedSprite second{"sprite_001"};
    EditedSprite* edited = &first;
    EditedSprite* spare = &second;
};

// Made once and never destroyed: the pictures are released by
// destroy_editing_bitmaps before Allegro shuts down, never by a destructor
// running after it.
EditedSprites& sprites() {
    static EditedSprites* s = new EditedSprites;
    return *s;
}

// The histories go with the pictures they describe.
void destroy_both() {
    history_clear();
    edited_sprite().release_picture();
    spare_sprite().release_picture();
}

}  // namespace

BITMAP* clipboard_bitmap = nullptr;

EditedSprite::EditedSprite(const char* name)
    : w_(START_SIZE), h_(START_SIZE), selection_{0, 0, START_SIZE - 1, START_SIZE - 1} {
    set_name(name);
}

Selection EditedSprite::whole_sprite() const { return {0, 0, w_ - 1, h_ - 1}; }

bool EditedSprite::selection_is_whole_sprite() const {
    const Selection w = whole_sprite();
    return selection_.x1 == w.x1 && selection_.y1 == w.y1 && selection_.x2 == w.x2 && selection_.y2 == w.y2;
}

void EditedSprite::clip_to_sprite() {
    if (picture_) set_clip_rect(picture_.get(), 0, 0, w_ - 1, h_ - 1);
}

bool EditedSprite::make_picture() {
    BitmapPtr made(new_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE));
    if (!made) return false;
    clear_to_color(made.get(), 0);
    picture_ = std::move(made);
    clip_to_sprite();
    return true;
}

void EditedSprite::set_size(int width, int height) {
    w_ = std::clamp(width, 1, MAX_SPRITE_SIZE);
    h_ = std::clamp(height, 1, MAX_SPRITE_SIZE);
    selection_ = whole_sprite();
    clip_to_sprite();
}

void EditedSprite::set_name(const char* name) {
    std::strncpy(name_, name, NAME_LENGTH);
    name_[NAME_LENGTH] = 0;
}

EditedSprite& edited_sprite() { return *sprites().edited; }
EditedSprite& spare_sprite() { return *sprites().spare; }

// A block selected on the other sprite would mean nothing here: the sprite
// taken in comes with the whole of it selected.
void exchange_sprites() {
    end_name_typing();
    EditedSprites& s = sprites();
    std::swap(s.edited, s.spare);
    s.edited->set_selection(s.edited->whole_sprite());
    notify(&ModelEvents::sprites_exchanged);
}

// Both or none: a half-made pair would leave the editor with a sprite it
// cannot exchange.  Pictures made earlier are replaced.
bool create_editing_bitmaps() {
    destroy_both();
    if (edited_sprite().make_picture() && spare_sprite().make_picture()) return true;
    destroy_both();
    return false;
}

// The clipboard goes too: it is part of the edited state and must be released
// before Allegro shuts down.
void destroy_editing_bitmaps() {
    destroy_both();
    if (clipboard_bitmap) destroy_bitmap(clipboard_bitmap);
    clipboard_bitmap = nullptr;
}

Selection whole_sprite() { return edited_sprite().whole_sprite(); }
bool selection_is_whole_sprite() { return edited_sprite().selection_is_whole_sprite(); }
void clip_to_sprite() { edited_sprite().clip_to_sprite(); }

void set_sprite_size(int width, int height) {
    EditedSprite& s = edited_sprite();
    s.set_size(width, height);
    notify(&ModelEvents::sprite_size_changed, s.sprite_w(), s.sprite_h());
}

void set_selection(const Selection& s) {
    const Selection before = edited_sprite().selection();
    edited_sprite().set_selection(s);
    notify(&ModelEvents::selection_changed, before);
}

void rename_edited_sprite(const char* name) {
    edited_sprite().set_name(name);
    notify(&ModelEvents::name_changed);
}

void note_pixels_changed(int x1, int y1, int x2, int y2) { notify(&ModelEvents::pixels_changed, x1, y1, x2, y2); }

void note_all_pixels_changed() {
    const EditedSprite& s = edited_sprite();
    note_pixels_changed(0, 0, s.sprite_w() - 1, s.sprite_h() - 1);
}

void set_sprite_picture(BITMAP* picture, int w, int h) {
    EditStep step;
    BITMAP* work = edited_sprite().work_bitmap();
    set_clip_rect(work, 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    if (w == picture->w && h == picture->h) blit(picture, work, 0, 0, 0, 0, w, h);
    else stretch_blit(picture, work, 0, 0, picture->w, picture->h, 0, 0, w, h);
    set_sprite_size(w, h);
}

void new_blank_sprite() {
    EditedSprite& s = edited_sprite();
    {
        EditStep step;
        BITMAP* work = s.work_bitmap();
        set_clip_rect(work, 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
        clear_to_color(work, 0);
        s.clip_to_sprite();
        s.set_selection(s.whole_sprite());
    }
    s.set_new_frame(true);
    note_all_pixels_changed();
}
