// The edited sprite and the spare: two instances of one type, each with its
// picture, size, name, selection and pixel history.  The spare exchange swaps
// which instance is edited; everything else reaches the edited one through
// edited_sprite().  The clipboard is shared by both.  The history's steps are
// model/history.h.
#pragma once

#include <allegro.h>

#include "core/alloc.h"
#include "model/sprite_history.h"

constexpr int MAX_SPRITE_SIZE = 128;
constexpr int NAME_LENGTH = 16;  // characters of a name field, without the zero

struct Selection {
    int x1, y1, x2, y2;  // inclusive corners inside the sprite
};

// A picture of 128 x 128 of which the sprite is the top-left
// sprite_w() x sprite_h() area, clipped to it.  The name is a buffer of its
// own that the name field edits in place; it moves with its instance, so the
// field follows an exchange by pointing at the other instance's buffer.
class EditedSprite {
public:
    explicit EditedSprite(const char* name);
    EditedSprite(const EditedSprite&) = delete;
    EditedSprite& operator=(const EditedSprite&) = delete;

    BITMAP* work_bitmap() const { return picture_.get(); }
    int sprite_w() const { return w_; }
    int sprite_h() const { return h_; }
    const Selection& selection() const { return selection_; }
    char* edit_name() { return name_; }
    const char* edit_name() const { return name_; }
    SpriteHistory& history() { return history_; }
    const SpriteHistory& history() const { return history_; }

    // The selection covering the whole sprite, and whether it is the one.
    Selection whole_sprite() const;
    bool selection_is_whole_sprite() const;
    // Clipping of the picture to the sprite.
    void clip_to_sprite();

    // A new 128 x 128 picture cleared to colour 0 in place of the old one;
    // false (and the old one kept) when memory runs out.
    bool make_picture();
    void release_picture() { picture_.reset(); }

    // Changes of the state, telling nobody: the functions below that act on
    // the edited sprite tell the model's listeners.
    //
    // The sprite width x height (each held to 1 … 128), the whole of it
    // selected and the picture clipped to it.
    void set_size(int width, int height);
    void set_selection(const Selection& s) { selection_ = s; }
    void set_name(const char* name);
    // A new frame (Ctrl+N) not yet stored: the canvas then shows no bank
    // entry but the next frame after the current one, and the onion skin
    // shows the current entry as the frame before it.
    bool is_new_frame() const { return new_frame_; }
    void set_new_frame(bool on) { new_frame_ = on; }

private:
    BitmapPtr picture_;
    int w_, h_;
    Selection selection_;
    char name_[NAME_LENGTH + 1];
    SpriteHistory history_;
    bool new_frame_ = false;
};

// The instance being edited, and the spare.
EditedSprite& edited_sprite();
EditedSprite& spare_sprite();
// The spare exchange: the two instances change places, each with its
// picture, size, name, selection and history; model_events().sprites_exchanged
// follows.
void exchange_sprites();

// The block last cut or copied, exactly its size; also the brush.  Null at start.
extern BITMAP* clipboard_bitmap;

// Makes both pictures 128 x 128 cleared to colour 0, with empty histories;
// false when memory runs out (nothing is left allocated then).
bool create_editing_bitmaps();
void destroy_editing_bitmaps();

// The edited sprite's whole selection, whether it is selected, and its clipping.
Selection whole_sprite();
bool selection_is_whole_sprite();
void clip_to_sprite();

// Makes the edited sprite width x height (each held to 1 … 128), selects the
// whole of it and clips the picture to it; model_events().sprite_size_changed
// follows.  Used by the imports, resize and tests.
void set_sprite_size(int width, int height);
// Another selection of the edited sprite; model_events().selection_changed
// follows.
void set_selection(const Selection& s);
// Gives the edited sprite `name` (at most NAME_LENGTH characters kept);
// model_events().name_changed follows.  Every change of the name made while
// editing comes through here: the name field's typing and the Disk Op
// panel's naming after an imported file.
void rename_edited_sprite(const char* name);
// Tells the listeners that the edited sprite's pixels x1 … x2, y1 … y2
// (inclusive) were changed (model_events().pixels_changed).
void note_pixels_changed(int x1, int y1, int x2, int y2);
// The same for the whole sprite.
void note_all_pixels_changed();

// A new blank sprite in place of the edited one, as one step of the history:
// the whole picture cleared to colour 0 and selected; its size and name stay.
// It is a new frame until it is stored or an entry is fetched.
void new_blank_sprite();

// An image from a file becomes the edited sprite, as one step of the history
// with its size: `picture` whole when it is w x h, else stretched to w x h
// (each 1 to 128).  The picture stays the caller's.
void set_sprite_picture(BITMAP* picture, int w, int h);
