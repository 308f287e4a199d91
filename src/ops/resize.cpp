// Resizing the edited sprite.  The editing bitmaps are always 128 x 128, so a
// size change without stretching only moves the edge of the visible area:
// pixels beyond it stay in the image and come back when the sprite grows.
#include "ops/resize.h"

#include <allegro.h>

#include <algorithm>

#include "app/main_screen.h"
#include "core/alloc.h"
#include "edit/canvas.h"
#include "edit/sprite.h"
#include "edit/unsaved_changes.h"
#include "gui/dialog.h"
#include "ops/misc_panel.h"

namespace {

constexpr int TRANSPARENT = 0;

int clamp_size(int v) { return std::clamp(v, 1, MAX_SPRITE_SIZE); }

// The sprite scaled into a fresh image; the old image becomes the undo copy,
// so undo brings back the picture as it was before the stretch.
bool stretch_into_new_image(int width, int height) {
    BITMAP* scaled = new_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE);
    if (!scaled) return false;
    clear_to_color(scaled, TRANSPARENT);
    stretch_blit(work_bitmap, scaled, 0, 0, sprite_w, sprite_h, 0, 0, width, height);
    destroy_bitmap(undo_bitmap);
    undo_bitmap = work_bitmap;
    work_bitmap = scaled;
    return true;
}

}  // namespace

// A failed stretch changes nothing at all, the size included: the user asked
// for a scaled picture, and a cropped one in its place would be a different
// operation than the one asked for.  The caller tells the user.
bool resize_sprite(int width, int height) {
    width = clamp_size(width);
    height = clamp_size(height);
    if (width == sprite_w && height == sprite_h) return false;
    if (stretch_on_resize() && !stretch_into_new_image(width, height)) return true;
    sprite_w = width;
    sprite_h = height;
    note_sprite_changed();
    selection = whole_sprite();
    // The tools clip through these as well, but a stretched image is new and
    // unclipped, and the old one keeps its old size's rectangle: set both now
    // so that nothing can ever draw outside the visible sprite.
    clip_to_sprite();
    return false;
}

