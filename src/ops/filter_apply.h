// Applying a 5 x 5 convolution filter to the block selection: every pixel
// becomes the palette entry nearest to the weighted sum of the colours around
// it, computed through the palette and returned to an index.
#pragma once

#include <allegro.h>

#include "model/sprite.h"
#include "ops/filter_file.h"

// "Wrap Sprite when filtering": what lies beyond the sprite's edges is the
// sprite again (true) or black (false).  Taken from the Tools panel's check box
// each time a filter is applied; saved in the configuration.
extern bool filter_wrap;

// The largest 6-bit colour component.  Sums beyond it are held there.
constexpr int MAX_COMPONENT = 63;

// Where the source colours come from.
struct FilterSource {
    BITMAP* image;       // the sprite at its top-left corner
    int width, height;   // the sprite's size: wrapping follows it, not the block's
    const RGB* palette;  // 256 entries
    bool wrap;
};

// The divisor the sums are divided by.  A divisor of 0 stands for the sum of
// the coefficients (the usual "normalise" meaning), and for 1 when that sum is
// 0 too.
int effective_divisor(const FILTER& f);

// Called before each row of the block is computed, with the row's number from
// the block's top (0 …).
using FilterRowHook = void (*)(int row);

// Puts the filtered values of the block's pixels into `dest` (at least the
// block's size, block pixel (0, 0) at its top-left): each weighted sum divided
// by the divisor (truncated toward zero), made positive, held to
// MAX_COMPONENT, and the palette entry nearest to that colour.  The source is
// only read.
void filter_block(const FILTER& f, const FilterSource& src, const Selection& s, BITMAP* dest,
                  FilterRowHook row_hook = nullptr);

// Applies the filter to the selection of the edited sprite (the caller makes
// it a step of the history): one status line per row, the result copied back in one go, the block's cells
// and the preview redrawn.  Without memory for the result it shows message 1
// and changes nothing; the answer is then false.
bool apply_filter(const FILTER* filter);
