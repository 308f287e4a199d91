// The nearest-colour search every part of the editor uses to turn a colour
// into an entry of a palette: the colour matching of imports, filters and the
// interface slots all answer the same for the same colour.
#pragma once

#include <allegro.h>

// Position within the run of `count` entries (at least 1) of the entry nearest
// to (r, g, b): smallest sum of squared differences, the first one on a tie; an
// exact match ends the search.
int nearest_color(const RGB* run, int count, int r, int g, int b);
// The same over all 256 entries of `palette`.
int nearest_color(const RGB* palette, int r, int g, int b);
