// Tables from palette entries to palette entries (entry i becomes table[i])
// and their application to pictures: the arithmetic behind replacing a
// colour, moving entries together with their pixels and moving pictures to
// another palette by nearest colour.  Plain functions of their arguments.
#pragma once

#include <allegro.h>

#include <array>

struct SPRITE_BANK;

using IndexTable = std::array<unsigned char, PAL_SIZE>;

// Every entry to itself.
IndexTable identity_table();
// Entry a to b and b to a.
IndexTable swap_table(int a, int b);
// The run first … last (inclusive, 0 … 255, first <= last) moved so that it
// starts at `to` (0 … 256 - run length), the entries between shifting by the
// run's length to make room: the order the palette takes, as a table of where
// each entry goes.
IndexTable move_table(int first, int last, int to);
// Entry a to b, every other to itself.
IndexTable replace_table(int a, int b);
// Each entry of `from` to the nearest colour of `to`; with `keep_zero`,
// entry 0 (the transparent colour) stays 0 and no other entry is sent there.
IndexTable nearest_table(const RGB* from, const RGB* to, bool keep_zero);
// The table that undoes a table that is a permutation.
IndexTable inverse_table(const IndexTable& table);
bool is_permutation(const IndexTable& table);

// The palette after its entries moved by `table` (a permutation): entry i of
// `colors` goes to place table[i].
void permute_palette(const IndexTable& table, const RGB* colors, RGB* out);

// Puts the pixels x1 … x2, y1 … y2 (inclusive, clipped to the picture) of
// `picture` through `table`; answers how many changed.
long remap_area(BITMAP* picture, const IndexTable& table, int x1, int y1, int x2, int y2);
// The whole picture (null: none, 0).
long remap_bitmap(BITMAP* picture, const IndexTable& table);

// Moves every sprite of `bank` from palette `from` to palette `to` by nearest
// colour (with `keep_zero` as nearest_table), so the sprites keep their look
// as nearly as `to` allows; answers how many pixels changed.
long remap_pictures(SPRITE_BANK& bank, const RGB* from, const RGB* to, bool keep_zero);
