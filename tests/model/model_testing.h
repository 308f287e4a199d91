// Shared set-up of the model's tests, and of the tests of everything that
// shows the model: a fresh model (empty bank, nothing unsaved, a 32 x 32
// sprite named "sprite_000" beside a 32 x 32 spare named "sprite_001"), and
// helpers that build bank entries and check the bank's links.  No screen and
// no toolkit: the model's own tests run without either.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/alloc.h"
#include "model/bank.h"
#include "model/sprite.h"
#include "model/unsaved_changes.h"

namespace model_testing {

// The model as the editor starts it.  Editing bitmaps that cannot be made
// fail the test.
inline void reset_model() {
    fail_allocation(0);
    bank_clear();
    reset_unsaved_changes();
    ASSERT_TRUE(create_editing_bitmaps());
    edited_sprite().set_size(32, 32);
        spare_sprite().set_size(32, 32);
    std::strcpy(edited_sprite().edit_name(), "sprite_000");
    std::strcpy(spare_sprite().edit_name(), "sprite_001");
    edited_sprite().set_selection(whole_sprite());
    clip_to_sprite();
}

// Appends an entry holding a w x h picture of one colour (no picture when
// color < 0) and makes it current.
inline SPRITE_ENTRY* append(int w, int h, int color, const char* name = nullptr) {
    while (sprite_bank.current_sprite && sprite_bank.current_sprite->next)
        sprite_bank.current_sprite = sprite_bank.current_sprite->next;
    EXPECT_TRUE(bank_insert());
    if (sprite_bank.current_sprite->next) sprite_bank.current_sprite = sprite_bank.current_sprite->next;
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    if (color >= 0) {
        e->bitmap = create_bitmap(w, h);
        clear_to_color(e->bitmap, color);
    }
    if (name) e->name = new_string(name);
    return e;
}

inline std::vector<SPRITE_ENTRY*> entries() {
    std::vector<SPRITE_ENTRY*> v;
    for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) v.push_back(e);
    return v;
}

// Forward and backward links agree, the count matches and the current
// entry is in the list (or none only when the bank is empty).
inline void expect_consistent() {
    std::vector<SPRITE_ENTRY*> v = entries();
    ASSERT_EQ(static_cast<int>(v.size()), sprite_bank.count);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->prev, i ? v[i - 1] : nullptr);
        EXPECT_EQ(v[i]->next, i + 1 < v.size() ? v[i + 1] : nullptr);
    }
    if (v.empty()) {
        EXPECT_EQ(sprite_bank.current_sprite, nullptr);
    } else {
        bool found = false;
        for (SPRITE_ENTRY* e : v) found = found || e == sprite_bank.current_sprite;
        EXPECT_TRUE(found) << "current entry is not in the bank";
    }
}

// Fills the sprite area of work_bitmap with a pattern that tells every pixel apart.
inline void paint_pattern(int seed) {
    for (int y = 0; y < edited_sprite().sprite_h(); ++y)
        for (int x = 0; x < edited_sprite().sprite_w(); ++x)
            putpixel(edited_sprite().work_bitmap(), x, y, 1 + (x * 7 + y * 13 + seed) % 250);
}

inline bool same_pixels(BITMAP* a, int ax, int ay, BITMAP* b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (getpixel(a, ax + x, ay + y) != getpixel(b, bx + x, by + y)) return false;
    return true;
}

// A fresh model for each test, emptied again after it.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { reset_model(); }
    void TearDown() override {
        fail_allocation(0);
        bank_clear();
    }
};

}  // namespace model_testing
