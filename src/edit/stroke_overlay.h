// What a tool shows over the edited sprite while its button is held, never in
// the sprite's pixels: the dots of the start dot and of the line and circle
// previews, and the picture of the sprite with a box's or a filled shape's
// preview drawn over it.  The canvas and the main preview show them when
// model_events().stroke_cells_changed or overlay_changed says where.
#pragma once

#include <allegro.h>

// `preview`, a picture of the sprite's size (the sprite with a shape drawn
// over it), is shown in the sprite's place, with the sprite's selection; null
// shows the sprite again.  Nothing is redrawn.
void set_overlay_picture(BITMAP* preview);
BITMAP* overlay_picture();

// Puts a dot of `color` over sprite pixel (x, y), or takes the one there away
// (color < 0) so that the sprite shows again, and tells the listeners.
// Pixels beyond the largest sprite are left alone.
void overlay_dot(int x, int y, int color);
// The same for the 2 x 2 block with its top-left corner at (x, y).
void overlay_dot_2x2(int x, int y, int color);
// What the canvas shows at sprite pixel (x, y), which lies inside the
// sprite: the dot over it, else the sprite's own pixel.
int overlay_shown_color(int x, int y);
// Forgets every dot without telling anyone: at the end of a stroke the screen
// shows the sprite, its final shape included, exactly as the dots left it.
void clear_overlay();
