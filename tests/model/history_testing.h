// Checks of the history shared by the tests of everything that changes the
// edited sprite: the state it was in, and a step back and forward again.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/alloc.h"
#include "model/history.h"
#include "model/sprite.h"

namespace history_test {

// The edited sprite as the history keeps it: the whole 128 x 128 picture
// (what lies beyond the size comes back when the sprite grows), the size and
// the name.
struct SpriteState {
    BitmapPtr picture;
    int w = 0, h = 0;
    std::string name;
};

inline SpriteState state_of(BITMAP* picture, int w, int h, const char* name) {
    SpriteState s{BitmapPtr(create_bitmap(MAX_SPRITE_SIZE, MAX_SPRITE_SIZE)), w, h, name};
    for (int y = 0; y < MAX_SPRITE_SIZE; ++y) std::memcpy(s.picture->line[y], picture->line[y], MAX_SPRITE_SIZE);
    return s;
}

inline SpriteState edited_state() {
    return state_of(edited_sprite().work_bitmap(), edited_sprite().sprite_w(), edited_sprite().sprite_h(),
                    edited_sprite().edit_name());
}
inline SpriteState spare_state() {
    return state_of(spare_sprite().work_bitmap(), spare_sprite().sprite_w(), spare_sprite().sprite_h(),
                    spare_sprite().edit_name());
}

inline int picture_differences(const BITMAP* a, const BITMAP* b) {
    int n = 0;
    for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
        for (int x = 0; x < MAX_SPRITE_SIZE; ++x) n += a->line[y][x] != b->line[y][x];
    return n;
}

// The edited sprite is exactly `s`.
inline ::testing::AssertionResult is_state(const SpriteState& s) {
    const int wrong = picture_differences(edited_sprite().work_bitmap(), s.picture.get());
    if (wrong) return ::testing::AssertionFailure() << wrong << " pixels differ";
    if (edited_sprite().sprite_w() != s.w || edited_sprite().sprite_h() != s.h)
        return ::testing::AssertionFailure() << "size " << edited_sprite().sprite_w() << " x "
                                             << edited_sprite().sprite_h() << ", wanted " << s.w << " x " << s.h;
    if (s.name != edited_sprite().edit_name())
        return ::testing::AssertionFailure() << "name " << edited_sprite().edit_name() << ", wanted " << s.name;
    return ::testing::AssertionSuccess();
}

// One step back gives `before`, and one step forward `after` again.
inline ::testing::AssertionResult back_then_forward(const SpriteState& before, const SpriteState& after) {
    if (!history_back()) return ::testing::AssertionFailure() << "no step to go back";
    ::testing::AssertionResult back = is_state(before);
    if (!back) return ::testing::AssertionFailure() << "back: " << back.message();
    if (!history_forward()) return ::testing::AssertionFailure() << "no step to go forward";
    ::testing::AssertionResult forward = is_state(after);
    if (!forward) return ::testing::AssertionFailure() << "forward: " << forward.message();
    return ::testing::AssertionSuccess();
}

// The whole picture filled from a seed, different for every seed.
inline void paint_noise(unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
        for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
            edited_sprite().work_bitmap()->line[y][x] = static_cast<unsigned char>(random());
}

// One step that paints a small mark of its own.
inline void mark(int n) {
    record_change([n] { putpixel(edited_sprite().work_bitmap(), n % 32, (n / 32) % 32, 1 + n % 250); });
}

}  // namespace history_test
