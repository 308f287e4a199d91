#include "model/inverse_map.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

namespace {

InverseColorMap the_map;

bool same_colors(const RGB* a, const RGB* b) {
    for (int i = 0; i < PAL_SIZE; ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    return true;
}

// The palette sorted by red, ties in index order, and where each red starts.
void sort_by_red(InverseColorMap& map) {
    int order[PAL_SIZE];
    std::iota(order, order + PAL_SIZE, 0);
    std::stable_sort(order, order + PAL_SIZE, [&map](int a, int b) { return map.palette[a].r < map.palette[b].r; });
    for (int i = 0; i < PAL_SIZE; ++i) {
        const RGB& e = map.palette[order[i]];
        map.sorted_r[i] = e.r;
        map.sorted_g[i] = e.g;
        map.sorted_b[i] = e.b;
        map.sorted_index[i] = static_cast<unsigned char>(order[i]);
    }
    int position = 0;
    for (int r = 0; r <= MAP_SIDE; ++r) {
        while (position < PAL_SIZE && map.sorted_r[position] < r) ++position;
        map.first_with_red[r] = position;
    }
}

void take_palette(InverseColorMap& map, const RGB* palette) {
    std::memcpy(map.palette, palette, sizeof map.palette);
    sort_by_red(map);
    std::memset(map.known, 0, sizeof map.known);
    map.filled_for_some_palette = true;
    map.lookups = map.searches = 0;
}

// The best entry so far: the smallest distance, then the smallest index, which
// is the entry nearest_color's walk in index order keeps.
struct Best {
    int distance = INT_MAX;
    int index = PAL_SIZE;
    void offer(int d, int i) {
        if (d < distance || (d == distance && i < index)) {
            distance = d;
            index = i;
        }
    }
};

}  // namespace

InverseColorMap& inverse_color_map(const RGB* palette) {
    if (!the_map.filled_for_some_palette || !same_colors(the_map.palette, palette)) take_palette(the_map, palette);
    return the_map;
}

void forget_inverse_color_map() { the_map.filled_for_some_palette = false; }

// Outward from the entries of the colour's own red, up and down the sorted
// palette; a direction ends where the red difference alone is farther than the
// best found (an entry as far as the best may still win on its index).
int inverse_color_search(InverseColorMap& map, int key) {
    ++map.searches;
    const int r = key >> 12, g = (key >> 6) & (MAP_SIDE - 1), b = key & (MAP_SIDE - 1);
    Best best;
    const int start = map.first_with_red[r];
    auto offer = [&](int i, int dr) {
        const int dg = map.sorted_g[i] - g, db = map.sorted_b[i] - b;
        best.offer(dr * dr + dg * dg + db * db, map.sorted_index[i]);
    };
    for (int i = start; i < PAL_SIZE; ++i) {
        const int dr = map.sorted_r[i] - r;
        if (dr * dr > best.distance) break;
        offer(i, dr);
    }
    for (int i = start - 1; i >= 0; --i) {
        const int dr = r - map.sorted_r[i];
        if (dr * dr > best.distance) break;
        offer(i, dr);
    }
    map.index[key] = static_cast<unsigned char>(best.index);
    map.known[key >> 6] |= uint64_t{1} << (key & 63);
    return best.index;
}
