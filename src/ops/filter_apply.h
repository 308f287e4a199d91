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

// ---- the colour cache ----------------------------------------------------------
constexpr int COLOR_CACHE_SLOTS = 997;
constexpr int EMPTY_SLOT = -1;

// Nearest palette entries of colours met during one application.  The first
// colour to take a slot keeps it; a colour meeting an occupied slot is
// searched every time.  Counters say how well it served (for measurements).
struct COLOR_CACHE {
    int key[COLOR_CACHE_SLOTS];
    unsigned char index[COLOR_CACHE_SLOTS];
    long lookups;
    long hits;  // answered from a slot without a search
};

void clear_color_cache(COLOR_CACHE& cache);
// The entry of `palette` (256 entries) nearest to (r, g, b), components 0…63.
int cached_nearest_color(COLOR_CACHE& cache, const RGB* palette, int r, int g, int b);
// The cache of the last application.
const COLOR_CACHE& filter_color_cache();

// ---- the filter's arithmetic -------------------------------------------------------
// Where the source colours come from.
struct FILTER_SOURCE {
    BITMAP* image;       // the sprite at its top-left corner
    int width, height;   // the sprite's size: wrapping follows it, not the block's
    const RGB* palette;  // 256 entries
    bool wrap;
};

struct FILTER_COLOR {
    int r, g, b;
};

// The divisor the sums are divided by.  A divisor of 0 stands for the sum of
// the coefficients (the usual "normalise" meaning), and for 1 when that sum is
// 0 too.
int effective_divisor(const FILTER& f);

// The filtered colour of sprite pixel (x, y) before the nearest-colour search:
// each weighted sum divided by the divisor (truncated toward zero), made
// positive, and held to MAX_COMPONENT.
FILTER_COLOR filtered_color(const FILTER& f, const FILTER_SOURCE& src, int x, int y);

// Called before each row of the block is computed, with the row's number from
// the block's top (0 …).
using FilterRowHook = void (*)(int row);

// Puts the filtered values of the block's pixels into `dest` (at least the
// block's size, block pixel (0, 0) at its top-left).  The source is only read.
void filter_block(const FILTER& f, const FILTER_SOURCE& src, const Selection& s, BITMAP* dest,
                  COLOR_CACHE& cache, FilterRowHook row_hook = nullptr);

// Applies the filter to the selection of the edited sprite (the caller makes
// it a step of the history): one status line per row, the result copied back in one go, the block's cells
// and the preview redrawn.  Without memory for the result it shows message 1
// and changes nothing; the answer is then false.
bool apply_filter(const FILTER* filter);
