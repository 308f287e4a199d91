// What the canvas, preview, pixel and selection files share among themselves;
// the rest of the editor uses edit/canvas.h.
#pragma once

#include <allegro.h>

#include "edit/canvas.h"
#include "gui/fill.h"

// The magnified image never exceeds this many screen pixels either way.
constexpr int IMAGE_SIZE = 256;
// One screen line of the grid renderer: 256 pixels and the closing grid line.
constexpr int LINE_BUFFER_SIZE = IMAGE_SIZE + 1;

void set_canvas_object(DIALOG* d);

// Sprite columns and rows the image shows: the whole sprite for every size the
// editor makes, cut to what fits for a picture wider or taller than 256.
int shown_columns();
int shown_rows();
// Grid on: grid_value below 256.
bool grid_on();
// The colour of the grid lines, or of the border when the grid is off.
int grid_color();

// The memory bitmap the image is put together in before it goes to the screen
// in one blit: made when the canvas starts, released when it ends.  Without it
// the image is drawn on the screen directly.
void start_canvas_image();
void end_canvas_image();

// The canvas's frame outside the image: margins in SLOT_BLACK and, without a
// grid, the border around the image.  The sunken outline is drawn separately.
void draw_canvas_surround(const DIALOG* d);

// "x : %3d  y : %3d" for a cell on the sprite.
void show_readout(const Cell& c);

// The selection outline on the grid lines around the selected pixels, in
// SLOT_WHITE; nothing when the whole sprite is selected.
void draw_selection_outline();

// One record per preview box: 0 the main preview, 1 the spare preview.
struct PreviewRecord {
    BITMAP* area;      // sub-bitmap of the screen over the box's interior
    int x_offset, y_offset;
    DIALOG* object;
};
constexpr int PREVIEW_COUNT = 2;
extern PreviewRecord preview_records[PREVIEW_COUNT];

using gui::fill_if_any;
