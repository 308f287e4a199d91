// Resizing the edited sprite.  The editing bitmaps are always 128 x 128, so a
// size change without stretching only moves the edge of the visible area:
// pixels beyond it stay in the image and come back when the sprite grows.
#include "ops/resize.h"

#include <allegro.h>

#include <algorithm>

#include "core/alloc.h"

#include "model/history.h"
#include "model/model_events.h"
#include "model/sprite.h"

namespace {

constexpr int TRANSPARENT = 0;

int clamp_size(int v) { return std::clamp(v, 1, MAX_SPRITE_SIZE); }

// The sprite scaled into a fresh image, which then replaces the whole
// picture: nothing of the old one is left beyond the new size.
bool stretch_picture(int width, int height) {
    BitmapPtr scaled(new_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE));
    if (!scaled) return false;
    clear_to_color(scaled.get(), TRANSPARENT);
    stretch_blit(edited_sprite().work_bitmap(), scaled.get(), 0, 0, edited_sprite().sprite_w(),
                 edited_sprite().sprite_h(), 0, 0, width, height);
    set_clip_rect(edited_sprite().work_bitmap(), 0, 0, MAX_SPRITE_SIZE - 1, MAX_SPRITE_SIZE - 1);
    blit(scaled.get(), edited_sprite().work_bitmap(), 0, 0, 0, 0, MAX_SPRITE_SIZE, MAX_SPRITE_SIZE);
    return true;
}

}  // namespace

// A failed stretch changes nothing at all, the size included: the user asked
// for a scaled picture, and a cropped one in its place would be a different
// operation than the one asked for.  The caller tells the user.  Either way
// of resizing is one step of the history, which brings back the size and,
// after a stretch, the picture.
bool resize_sprite(int width, int height, bool stretch) {
    width = clamp_size(width);
    height = clamp_size(height);
    if (width == edited_sprite().sprite_w() && height == edited_sprite().sprite_h()) return false;
    EditStep step;
    if (stretch && !stretch_picture(width, height)) return true;
    // The whole sprite is selected and the picture clipped to it again: the
    // stretch left the clipping open to the whole picture, and nothing may
    // ever draw outside the visible sprite.
    edited_sprite().set_size(width, height);
    notify(&ModelEvents::sprite_resized, width, height);
    return false;
}

