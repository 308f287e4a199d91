// The stroke's dots, one colour (or none) per pixel of the largest sprite.
#include "edit/stroke_overlay.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/model_events.h"
#include "model/sprite.h"

namespace {

constexpr std::int16_t NO_DOT = -1;

std::array<std::int16_t, MAX_SPRITE_SIZE * MAX_SPRITE_SIZE> dots = [] {
    std::array<std::int16_t, MAX_SPRITE_SIZE * MAX_SPRITE_SIZE> a{};
    a.fill(NO_DOT);
    return a;
}();

bool inside_sprite(int x, int y) {
    const EditedSprite& s = edited_sprite();
    return x >= 0 && y >= 0 && x < s.sprite_w() && y < s.sprite_h();
}

BITMAP* picture = nullptr;

std::int16_t& dot_at(int x, int y) { return dots[static_cast<size_t>(y * MAX_SPRITE_SIZE + x)]; }

}  // namespace

void set_overlay_picture(BITMAP* preview) { picture = preview; }
BITMAP* overlay_picture() { return picture; }

void overlay_dot(int x, int y, int color) {
    if (!inside_sprite(x, y)) return;
    dot_at(x, y) = static_cast<std::int16_t>(color < 0 ? NO_DOT : color);
    notify(&MODEL_EVENTS::stroke_cells_changed, x, y, x, y);
}

void overlay_dot_2x2(int x, int y, int color) {
    overlay_dot(x, y, color);
    overlay_dot(x + 1, y, color);
    overlay_dot(x + 1, y + 1, color);
    overlay_dot(x, y + 1, color);
}

int overlay_shown_color(int x, int y) {
    if (!inside_sprite(x, y)) return NO_DOT;
    const int dot = dot_at(x, y);
    return dot != NO_DOT ? dot : getpixel(edited_sprite().work_bitmap(), x, y);
}

void clear_overlay() { dots.fill(NO_DOT); }
