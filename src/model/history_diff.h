// The difference between two states of a 128 x 128 editing picture, kept as
// the exclusive-or of their pixels, run-length coded: the unchanged pixels
// cost next to nothing, so a step of the history holds about as many bytes as
// it changed.  Applying a difference to either state gives the other one, so
// one copy serves for going back and for going forward.
#pragma once

#include <cstddef>

#include "model/sprite.h"

constexpr int PICTURE_SIDE = MAX_SPRITE_SIZE;
constexpr int PICTURE_PIXELS = PICTURE_SIDE * PICTURE_SIDE;

// The PICTURE_SIDE rows of a picture, each PICTURE_SIDE pixels (a BITMAP's
// line array serves).
using PictureRows = unsigned char* const*;

// The most bytes an encoded difference can take: every run of changed pixels
// is at least one pixel and runs are at least three unchanged pixels apart,
// and each run costs at most six bytes of lengths besides its pixels.
constexpr size_t DIFFERENCE_CAPACITY = PICTURE_PIXELS + 6 * (PICTURE_PIXELS / 4 + 1);

// Writes the difference of the two pictures into `out` (DIFFERENCE_CAPACITY
// bytes) and answers its length: 0 when the pictures are equal.
size_t encode_difference(PictureRows before, PictureRows after, unsigned char* out);

// Exclusive-ors an encoded difference into a picture.  A coding that runs
// past the picture is cut at its end.
void apply_difference(const unsigned char* difference, size_t size, PictureRows picture);

// Puts a picture through `table` (index i becomes table[i]) on both sides of
// a difference at once: `picture` holds one side and is turned into the
// other, and the difference is rewritten in place for the two sides mapped.
// The runs stay where they are (a pixel the table makes equal on both sides
// keeps an exclusive-or of 0), so the coding keeps its length and a history
// can be mapped without a new allocation.
void remap_difference(unsigned char* difference, size_t size, PictureRows picture, const unsigned char* table);
