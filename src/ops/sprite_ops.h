// The Tools panel's operations on the block selection: one-pixel shifts with
// wrap-around, quarter turns, flips, the outline, Cut, Copy and Paste.
//
// Each operation comes twice: a form that takes the picture and the block as
// arguments and draws nothing (what tests and other code call), and a thin
// button action that runs it on the edited sprite as one step of its history,
// reports a lack of memory and redraws.
#pragma once

#include <allegro.h>

#include "model/sprite.h"

// The picture an operation works on: the image holding the sprite at its
// top-left corner, and the sprite's size.
struct OpTarget {
    BITMAP* image;
    int width, height;
};

// The edited sprite's picture and size.
OpTarget current_target();
// The selection, held inside the sprite (it always is; this only guards the
// blits against a selection left over from another size).
Selection current_block();

enum ShiftDirection { SHIFT_UP, SHIFT_DOWN, SHIFT_LEFT, SHIFT_RIGHT };
enum TurnDirection { TURN_ANTICLOCKWISE, TURN_CLOCKWISE };
enum FlipDirection { FLIP_UPSIDE_DOWN, FLIP_LEFT_TO_RIGHT };

// Moves the block one pixel, the row or column that falls off one side coming
// back on the other.  False when the temporary copy of the block cannot be
// made: then nothing has changed.
bool shift_block(const OpTarget& t, const Selection& s, ShiftDirection dir);

// A quarter turn of the block's content; a block that is not square keeps its
// shape and the turned picture is stretched to fit it.  False when the
// temporary image cannot be made: then nothing has changed.
bool turn_block(const OpTarget& t, const Selection& s, TurnDirection dir);

// Turns the block upside down or mirrors it left to right, background pixels
// included.  False when memory runs out; nothing has changed then.
bool flip_block(const OpTarget& t, const Selection& s, FlipDirection dir);

// Paints in `color` every background pixel of the block that has a
// four-neighbour inside the block holding neither 0 nor `color`: a one-pixel
// border around every shape, never spreading.
void outline_block(const OpTarget& t, const Selection& s, int color);

// Replaces *clipboard with a copy of the block.  The new copy is made before
// the old one is released, so a lack of memory (answer false) leaves the old
// clipboard in place.
bool copy_block(BITMAP* image, const Selection& s, BITMAP** clipboard);
// As copy_block, then empties the block to 0.
bool cut_block(BITMAP* image, const Selection& s, BITMAP** clipboard);
// Stretches the whole clipboard onto the block.  False (nothing done) when
// there is no clipboard.
bool paste_block(BITMAP* image, const Selection& s, const BITMAP* clipboard);

// ---- button actions on the edited sprite -------------------------------------
// Repeated actions of the four shift buttons: one press, however long the
// button is held, is one step of the history.
void shift_up_action(DIALOG* d);
void shift_down_action(DIALOG* d);
void shift_left_action(DIALOG* d);
void shift_right_action(DIALOG* d);
// Release actions of the turn, flip, outline, Cut, Copy and Paste buttons.
void turn_anticlockwise_action(DIALOG* d, int buttons);
void turn_clockwise_action(DIALOG* d, int buttons);
void flip_upside_down_action(DIALOG* d, int buttons);
void flip_left_to_right_action(DIALOG* d, int buttons);
// The left button outlines in current_color, any other in second_color.
void outline_action(DIALOG* d, int buttons);
void cut_action(DIALOG* d, int buttons);
void copy_action(DIALOG* d, int buttons);
void paste_action(DIALOG* d, int buttons);
