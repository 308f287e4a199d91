// The magnified editing canvas, the two previews and the pixel primitives
// through which tools update sprite, canvas and preview together.
#pragma once

#include <allegro.h>

#include "model/sprite.h"

struct Cell {
    int x, y;
    bool on_sprite;
};

// What the canvas and the main preview show: a picture, the size of the
// sprite in its top-left corner, and the selection outlined over it.
struct DisplaySource {
    BITMAP* picture;
    int w, h;
    Selection selection;
    // The sprite being drawn (or a tool's picture of it), not a frame shown
    // in its place: the onion skin (edit/onion_skin.h) shows only under it.
    bool being_drawn = false;
};
// The edited sprite, or the picture of a stroke's preview over it
// (edit/stroke_overlay.h), unless a frame is shown in its place.
DisplaySource display_source();
// Shows `frame` whole, as if all of it were selected, instead of the edited
// sprite, which stays as it is; null shows the edited sprite again.  Nothing
// is redrawn.
void show_frame_instead(BITMAP* frame);

// Geometry, recomputed from the display source's size and "Square pixels" on every
// message the canvas gets (canvas_geometry() recomputes on demand).
extern int zoom_x, zoom_y, canvas_x0, canvas_y0;
void canvas_geometry();

// The sprite pixel under the pointer when last looked at (shared with tools).
extern Cell last_cell;
Cell cell_under_pointer();

// A cell of the canvas's grid counted on past the image's edges (negative
// left of it and above it): a stroke follows the pointer off the sprite and
// back without losing its way.
struct CellPlace {
    int x, y;
    bool operator==(const CellPlace& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CellPlace& o) const { return !(*this == o); }
};
CellPlace place_under_pointer();
// Where the button of the click went down, however quickly the pointer moved
// on before the click reached the canvas; the pointer's place when no press
// was seen.
CellPlace place_of_press();
// The sprite pixel at a place, off the sprite where the image does not reach.
Cell cell_at_place(const CellPlace& p);

int canvas_proc(int msg, DIALOG* d, int c);
// The canvas object of the running main screen, or null when none has been
// seen (the geometry then uses the canvas's fixed place on the main screen).
DIALOG* canvas_object();
int preview_proc(int msg, DIALOG* d, int c);

void draw_zoomed(BITMAP* source, int sx, int sy, int px, int py, int w, int h);
void redraw_canvas();
// Redraws the canvas object itself, frame and margins included, and the main
// preview: after a change of size the image moves and can shrink, and only the
// object's own drawing covers what the larger image showed.  The caller waits
// for the retrace and hides the pointer.
void redraw_whole_canvas();
void redraw_preview(int which);  // 0 main preview, 1 spare preview
// After the retrace and with the pointer hidden, the sprite pixels x1 … x2,
// y1 … y2 (inclusive) on the canvas, and the main preview.
void show_changed_pixels(int x1, int y1, int x2, int y2);
// The listeners to a stroke's live feedback: the cells x1 … x2, y1 … y2 as
// they show now (the sprite, with the stroke's dots over it), or that block
// of the display source, on the canvas and the main preview.  No retrace
// wait and no pointer handling: the tool that caused them did both.
void show_stroke_cells(int x1, int y1, int x2, int y2);
void show_overlay_change(int x1, int y1, int x2, int y2);
// With the pointer hidden, the outline of the edited sprite's selection in
// place of the one of `before`.  The caller waits for the retrace when it
// must.
void show_selection_change(const Selection& before);

void plot_pixel(int x, int y, int color);
void plot_pixel_2x2(int x, int y, int color);
void show_pixel(int x, int y, int color);   // color < 0: what the edited sprite holds
void show_pixel_2x2(int x, int y, int color);

// Follows the pointer while Left Shift is held and sets the selection; false
// when a key was typed meanwhile (the Shift was for typing), and the
// selection is then as it was before.
bool select_drag();
