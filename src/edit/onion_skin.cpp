// The pixels the onion skin's frames cover, worked out again only when what
// they come from changed, and the colour and dither the renderers give them.
#include "edit/onion_skin.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "edit/canvas_parts.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/bank.h"
#include "model/sprite.h"
#include "shell/settings.h"

namespace {

constexpr int MIN_FRONT_CELL = 3;
constexpr size_t PIXELS = MAX_SPRITE_SIZE * MAX_SPRITE_SIZE;

// What the frames were worked out from: when none of it changed, neither did
// the frames (the pictures' changes are told by onion_skin_stale).
struct Origin {
    const SPRITE_ENTRY* first = nullptr;
    const SPRITE_ENTRY* current = nullptr;
    int count = -1;
    int reach = 0;
    bool new_frame = false;
    AnimationSet animations;
};

bool same_animations(const AnimationSet& a, const AnimationSet& b) {
    return std::equal(a.list.begin(), a.list.end(), b.list.begin(), b.list.end(), [](const Animation& x, const Animation& y) {
        return std::equal(x.frames.begin(), x.frames.end(), y.frames.begin(), y.frames.end(),
                          [](const AnimationFrame& f, const AnimationFrame& g) { return f.sprite == g.sprite; });
    });
}

bool same_origin(const Origin& o) {
    return o.first == sprite_bank.first && o.current == sprite_bank.current_sprite && o.count == sprite_bank.count &&
           o.reach == settings.onion.reach && o.new_frame == edited_sprite().is_new_frame() &&
           same_animations(o.animations, animations);
}

// A byte for each pixel of the largest sprite, 0xFF under a frame of the
// skin and 0 elsewhere: the renderers mask whole rows with it.
using Cover = std::array<unsigned char, PIXELS>;
constexpr unsigned char COVERED = 0xFF;

struct Skin {
    Origin origin;
    bool stale = true;
    Cover covered{};
    bool any = false;  // some pixel is covered
    unsigned generation = 1;
};
Skin skin;

size_t place(int x, int y) { return static_cast<size_t>(y) * MAX_SPRITE_SIZE + static_cast<size_t>(x); }

// Frames of any size lie from the sprite's top-left corner, as far as the
// largest sprite reaches.
void cover(Cover& covered, const BITMAP* frame) {
    if (!frame) return;
    const int w = std::min(frame->w, MAX_SPRITE_SIZE), h = std::min(frame->h, MAX_SPRITE_SIZE);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = frame->line[y];
        for (int x = 0; x < w; ++x)
            if (row[x]) covered[place(x, y)] = COVERED;
    }
}

Cover covered_by(const OnionFrames& frames) {
    Cover covered{};
    for (const BITMAP* f : frames.before) cover(covered, f);
    for (const BITMAP* f : frames.after) cover(covered, f);
    return covered;
}

bool cells_large_enough() {
    canvas_geometry();
    return std::min(zoom_x, zoom_y) >= MIN_FRONT_CELL;
}

void redraw_if_on_canvas() {
    if (!canvas_object()) return;
    input::wait_retrace();
    gui::redraw_object(canvas_object());
}

}  // namespace

bool onion_skin_shown() {
    if (!settings.onion.on || !display_source().being_drawn) return false;
    return settings.onion.place == OnionPlace::behind || cells_large_enough();
}

bool refresh_onion_skin() {
    // Off, nothing is worked out: naming a large bank's sprites at every
    // change of its current entry would cost the bank list for nothing.  The
    // skin is worked out afresh when it is turned on.
    if (!settings.onion.on) {
        skin.stale = true;
        return false;
    }
    if (!skin.stale && same_origin(skin.origin)) return false;
    skin.stale = false;
    const bool new_frame = edited_sprite().is_new_frame();
    skin.origin = Origin{sprite_bank.first, sprite_bank.current_sprite, sprite_bank.count, settings.onion.reach,
                         new_frame, animations};
    const Cover covered = covered_by(onion_frames(sprite_bank, animations, settings.onion.reach, new_frame));
    const bool changed = covered != skin.covered;
    skin.covered = covered;
    skin.any = std::find(covered.begin(), covered.end(), COVERED) != covered.end();
    if (changed) ++skin.generation;
    return changed;
}

void follow_onion_skin() {
    if (refresh_onion_skin() && onion_skin_shown()) redraw_if_on_canvas();
}

void onion_skin_stale() { skin.stale = true; }

int onion_skin_toggle() {
    settings.onion.on = !settings.onion.on;
    onion_settings_changed();
    return D_USED_CHAR;
}

void onion_settings_changed() {
    refresh_onion_skin();
    redraw_if_on_canvas();
}

bool onion_covers(int x, int y) {
    return skin.any && x >= 0 && y >= 0 && x < MAX_SPRITE_SIZE && y < MAX_SPRITE_SIZE && skin.covered[place(x, y)] != 0;
}

int onion_cell_color(int x, int y, int color) {
    if (color != 0 || settings.onion.place != OnionPlace::behind || !onion_skin_shown() || !onion_covers(x, y))
        return color;
    return settings.onion.color;
}

// A colour-0 pixel under the skin takes its colour, 16 pixels at a time
// where the processor can: this runs over every pixel of every redraw.
void onion_behind_row(const unsigned char* src, unsigned char* out, int x, int y, int n) {
    const int covered_end = y < 0 || y >= MAX_SPRITE_SIZE ? 0 : std::clamp(MAX_SPRITE_SIZE - x, 0, n);
    if (!skin.any || covered_end == 0) {
        std::memcpy(out, src, static_cast<size_t>(n));
        return;
    }
    const unsigned char* mask = &skin.covered[place(std::max(x, 0), y)];
    const auto color = static_cast<unsigned char>(settings.onion.color);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), fill = _mm_set1_epi8(static_cast<char>(color));
    for (; i + 16 <= covered_end; i += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        const __m128i hole = _mm_and_si128(_mm_cmpeq_epi8(p, zero), m);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(p, _mm_and_si128(hole, fill)));
    }
#endif
    for (; i < covered_end; ++i) out[i] = src[i] ? src[i] : (mask[i] ? color : 0);
    // Pixels beyond the largest sprite are under no frame.
    if (i < n) std::memcpy(out + i, src + i, static_cast<size_t>(n - i));
}

void onion_cover_span(int x, int y, int n, unsigned char* out) {
    std::memset(out, 0, static_cast<size_t>(std::max(n, 0)));
    if (!skin.any || y < 0 || y >= MAX_SPRITE_SIZE || x < 0) return;
    const int inside = std::clamp(MAX_SPRITE_SIZE - x, 0, n);
    std::memcpy(out, &skin.covered[place(x, y)], static_cast<size_t>(inside));
}

unsigned onion_cover_generation() { return skin.generation; }

int onion_color() { return settings.onion.color; }

bool onion_in_front() { return settings.onion.place == OnionPlace::in_front && onion_skin_shown(); }

void dither_onion(BITMAP* bmp, int ox, int oy, int x1, int y1, int x2, int y2) {
    x1 = std::max(x1 - ox, bmp->cl);
    x2 = std::min(x2 - ox, bmp->cr - 1);
    y1 = std::max(y1 - oy, bmp->ct);
    y2 = std::min(y2 - oy, bmp->cb - 1);
    const int color = settings.onion.color;
    for (int y = y1; y <= y2; ++y) {
        // The first pixel of the row whose screen coordinates add up to an
        // even number, so that the pattern stays put whatever part is drawn.
        int x = x1 + (((x1 + ox) + (y + oy)) & 1);
        if (is_memory_bitmap(bmp) && bmp != screen) {
            unsigned char* row = bmp->line[y];
            for (; x <= x2; x += 2) row[x] = static_cast<unsigned char>(color);
        } else {
            for (; x <= x2; x += 2) putpixel(bmp, x, y, color);
        }
    }
}
