#include "model/index_tables.h"

#include <algorithm>

#include "model/nearest_color.h"
#include "model/sprite_bank.h"

IndexTable identity_table() {
    IndexTable t{};
    for (int i = 0; i < PAL_SIZE; ++i) t[i] = static_cast<unsigned char>(i);
    return t;
}

IndexTable swap_table(int a, int b) {
    IndexTable t = identity_table();
    std::swap(t[a], t[b]);
    return t;
}

IndexTable move_table(int first, int last, int to) {
    // The order after the move, then where each entry landed in it.
    IndexTable order = identity_table();
    const int length = last - first + 1;
    if (to < first) std::rotate(order.begin() + to, order.begin() + first, order.begin() + last + 1);
    else if (to > first) std::rotate(order.begin() + first, order.begin() + last + 1, order.begin() + to + length);
    IndexTable t{};
    for (int place = 0; place < PAL_SIZE; ++place) t[order[place]] = static_cast<unsigned char>(place);
    return t;
}

IndexTable replace_table(int a, int b) {
    IndexTable t = identity_table();
    t[a] = static_cast<unsigned char>(b);
    return t;
}

IndexTable nearest_table(const RGB* from, const RGB* to, bool keep_zero) {
    IndexTable t{};
    const int skip = keep_zero ? 1 : 0;
    if (keep_zero) t[0] = 0;
    for (int i = skip; i < PAL_SIZE; ++i)
        t[i] = static_cast<unsigned char>(skip + nearest_color(to + skip, PAL_SIZE - skip, from[i].r, from[i].g, from[i].b));
    return t;
}

bool is_permutation(const IndexTable& table) {
    bool seen[PAL_SIZE] = {};
    for (unsigned char v : table) {
        if (seen[v]) return false;
        seen[v] = true;
    }
    return true;
}

IndexTable inverse_table(const IndexTable& table) {
    IndexTable t{};
    for (int i = 0; i < PAL_SIZE; ++i) t[table[i]] = static_cast<unsigned char>(i);
    return t;
}

void permute_palette(const IndexTable& table, const RGB* colors, RGB* out) {
    for (int i = 0; i < PAL_SIZE; ++i) out[table[i]] = colors[i];
}

long remap_area(BITMAP* picture, const IndexTable& table, int x1, int y1, int x2, int y2) {
    if (!picture) return 0;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, picture->w - 1);
    y2 = std::min(y2, picture->h - 1);
    long changed = 0;
    for (int y = y1; y <= y2; ++y) {
        unsigned char* row = picture->line[y];
        for (int x = x1; x <= x2; ++x) {
            const unsigned char v = table[row[x]];
            changed += v != row[x];
            row[x] = v;
        }
    }
    return changed;
}

long remap_bitmap(BITMAP* picture, const IndexTable& table) {
    return picture ? remap_area(picture, table, 0, 0, picture->w - 1, picture->h - 1) : 0;
}

long remap_pictures(SPRITE_BANK& bank, const RGB* from, const RGB* to, bool keep_zero) {
    const IndexTable table = nearest_table(from, to, keep_zero);
    long changed = 0;
    for (SPRITE_ENTRY* e = bank.first; e; e = e->next) changed += remap_bitmap(e->bitmap, table);
    return changed;
}
