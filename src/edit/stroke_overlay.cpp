// The stroke's dots, one colour (or none) per pixel of the largest sprite.
#include "edit/stroke_overlay.h"

#include <array>
#include <bitset>
#include <cstdint>

#include "model/model_events.h"
#include "model/sprite.h"

namespace {

constexpr size_t PIXELS = MAX_SPRITE_SIZE * MAX_SPRITE_SIZE;

// A colour byte and a flag per pixel: half the memory of one wider value,
// which a moving preview reads and writes at every dot.
std::array<std::uint8_t, PIXELS> dot_colors{};
std::bitset<PIXELS> has_dot;

// Dots beyond the sprite but inside the largest one are kept and told; the
// canvas shows only what lies inside the sprite.
bool inside_dots(int x, int y) { return x >= 0 && y >= 0 && x < MAX_SPRITE_SIZE && y < MAX_SPRITE_SIZE; }

BITMAP* picture = nullptr;

size_t place(int x, int y) { return static_cast<size_t>(y * MAX_SPRITE_SIZE + x); }

}  // namespace

void set_overlay_picture(BITMAP* preview) { picture = preview; }
BITMAP* overlay_picture() { return picture; }

void overlay_dot(int x, int y, int color) {
    if (!inside_dots(x, y)) return;
    const size_t i = place(x, y);
    has_dot[i] = color >= 0;
    if (color >= 0) dot_colors[i] = static_cast<std::uint8_t>(color);
    notify(&ModelEvents::stroke_cells_changed, x, y, x, y);
}

void overlay_dot_2x2(int x, int y, int color) {
    overlay_dot(x, y, color);
    overlay_dot(x + 1, y, color);
    overlay_dot(x + 1, y + 1, color);
    overlay_dot(x, y + 1, color);
}

int overlay_shown_color(int x, int y) {
    const size_t i = place(x, y);
    return has_dot[i] ? dot_colors[i] : getpixel(edited_sprite().work_bitmap(), x, y);
}

void clear_overlay() { has_dot.reset(); }
