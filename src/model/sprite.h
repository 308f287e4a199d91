// The edited sprite, the spare sprite, the selection and the clipboard: the
// editor's shared picture state.  The history of both sprites is
// model/history.h.
#pragma once

#include <allegro.h>

constexpr int MAX_SPRITE_SIZE = 128;
constexpr int NAME_LENGTH = 16;  // characters of a name field, without the zero

struct Selection {
    int x1, y1, x2, y2;  // inclusive corners inside the sprite
};

// Each 128 x 128; the sprite is the top-left sprite_w x sprite_h area.
extern BITMAP* work_bitmap;
extern BITMAP* spare_bitmap;
extern int sprite_w, sprite_h;
extern int spare_w, spare_h;
// The name field shows whichever buffer edit_name points at; swap_spare
// exchanges the two pointers, not their contents.
extern char* edit_name;
extern char* spare_name;
extern Selection selection;
// The block last cut or copied, exactly its size; also the brush.  Null at start.
extern BITMAP* clipboard_bitmap;

// Creates the two 128 x 128 editing bitmaps cleared to colour 0, with empty
// histories; false when memory runs out (nothing is left allocated then).
bool create_editing_bitmaps();
void destroy_editing_bitmaps();
// One of the two editing bitmaps (work_bitmap may hold another picture for a
// while: the frames the animation shows in the canvas).
bool is_editing_bitmap(const BITMAP* b);

// The selection covering the whole sprite.
Selection whole_sprite();
bool selection_is_whole_sprite();
// Clipping of work_bitmap to the sprite.
void clip_to_sprite();

// Makes the sprite width x height (each held to 1 … 128: callers pass sizes
// of pictures the editing bitmaps hold), selects the whole of it and clips the
// picture to it; model_events().sprite_size_changed follows.  Used by
// bank_fetch, the spare exchange, the imports and undo.
void set_sprite_size(int width, int height);

// An image from a file becomes the edited sprite, as one step of the history
// with its size: `picture` whole when it is w x h, else stretched to w x h
// (each 1 to 128).  The picture stays the caller's.
void set_sprite_picture(BITMAP* picture, int w, int h);
