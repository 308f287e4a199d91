// The onion skin on the canvas: the frames before and after the one being
// drawn (model/onion_frames.h), shown over or under the sprite as the canvas
// draws it from its display source.  Nothing of it reaches the sprite's
// pixels, the history or the previews: the canvas's renderers put it into
// what they draw, and the single-cell updates of the tools do the same cell by
// cell.
//
// Behind the sprite, the skin is a silhouette in one palette colour on the
// sprite's colour-0 pixels: an artist reads the pose and the place of the
// frames around, and a colour of its own never passes for a drawn pixel, as
// the frames' own colours dimmed to the nearest palette colours would
// wherever the sprite uses those colours.  In front, the same colour covers
// every other screen pixel of a cell (a checkerboard), so that each cell
// shows both the sprite's colour and the skin; with cells of fewer than 3
// screen pixels a side half a cell is too little to read, and the skin in
// front is not drawn.
#pragma once

#include <allegro.h>

#include "model/onion_frames.h"

// Whether the canvas shows the skin now: it is on, the canvas shows the
// sprite being drawn (not a playback frame) and, in front, the cells are
// large enough.
bool onion_skin_shown();

// The model may have changed what the skin shows: the bank's current entry,
// the entries around it, the animations or the settings.  Works out the
// frames again when something they come from changed, and redraws the canvas
// when what it shows changed.  The canvas calls it on every idle turn (it
// costs a comparison when nothing changed); a change of the bank's pictures
// is told with onion_skin_stale first.
void follow_onion_skin();
// The same without the redraw, answering whether the pixels the skin covers
// changed: the renderers call it before they draw, so that a redraw of the
// canvas after a change of the current entry already shows its skin.
bool refresh_onion_skin();
// The entries' pictures may have changed (a store, a removal, an undo of the
// bank): the next follow_onion_skin works the frames out again.
void onion_skin_stale();
// F3: the skin on or off, the canvas redrawn; answers D_USED_CHAR.
int onion_skin_toggle();
// A setting of the skin changed (the Prefs panel): the canvas is redrawn.
void onion_settings_changed();

// ---- for the renderers (edit/canvas_render.cpp, edit/pixels.cpp)

// Sprite pixel (x, y) lies under a frame of the skin (a pixel of it that is
// not colour 0).
bool onion_covers(int x, int y);
// The colour a cell of the canvas shows for sprite pixel (x, y) of colour
// `color`: the skin's colour for a colour-0 pixel when the skin lies behind.
int onion_cell_color(int x, int y, int color);
// n pixels of sprite row y from column x, `src`, into `out` with the skin
// behind them: a colour-0 pixel that a frame covers takes the skin's colour.
void onion_behind_row(const unsigned char* src, unsigned char* out, int x, int y, int n);
// The cover of sprite row y from column x: n bytes into `out`, 0xFF for a
// pixel a frame covers and 0 for one it does not (none beyond the largest
// sprite).
void onion_cover_span(int x, int y, int n, unsigned char* out);
// A number that changes whenever the pixels the skin covers change, so that
// what a renderer made of them can be kept until then.
unsigned onion_cover_generation();
// The skin's palette colour.
int onion_color();
// Whether the skin lies in front and is drawn now.
bool onion_in_front();
// The skin in front over the screen pixels x1 … x2, y1 … y2 of `bmp`, whose
// pixel (0, 0) is screen pixel (ox, oy): the skin's colour on every pixel
// whose screen coordinates add up to an even number, within the bitmap's
// clipping rectangle.
void dither_onion(BITMAP* bmp, int ox, int oy, int x1, int y1, int x2, int y2);
