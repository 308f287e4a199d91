// Nearest-colour search by the sum of squared differences of the components.
#include "model/nearest_color.h"

#include <climits>

int nearest_color(const RGB* run, int count, int r, int g, int b) {
    int best = 0;
    long best_distance = LONG_MAX;
    for (int i = 0; i < count; ++i) {
        const long dr = r - run[i].r, dg = g - run[i].g, db = b - run[i].b;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance >= best_distance) continue;
        best = i;
        best_distance = distance;
        if (distance == 0) break;
    }
    return best;
}

int nearest_color(const RGB* palette, int r, int g, int b) { return nearest_color(palette, PAL_SIZE, r, g, b); }
