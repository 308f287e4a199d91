// Colour work by index over every picture that shares the palette: a colour
// replaced over the selection, the sprite and the bank with exact counts;
// entries swapped and runs moved with their pixels, every picture looking
// the same after and every byte back after undo, the states the histories
// bring back included; the bank moved to another palette by nearest colour.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "model/bank.h"
#include "model/color_work.h"
#include "model/document_history.h"
#include "model/history.h"
#include "model/index_tables.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "model/undo_order.h"

namespace {

using model_testing::append;

void add_pixels(std::vector<int>& to, BITMAP* b, const RGB* palette, bool look) {
    if (!b) return;
    to.push_back(b->w);
    to.push_back(b->h);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int i = b->line[y][x];
            const RGB& c = palette[i];
            to.push_back(look ? (c.r << 16 | c.g << 8 | c.b) : i);
        }
}

// Every picture the palette is shared by, as its indices (`look` false) or
// its colours: the bank's entries, both edited sprites (by instance, whatever
// is edited), the clipboard; the palette itself goes with the indices.
std::vector<int> pictures(bool look, EditedSprite* a, EditedSprite* b) {
    std::vector<int> v;
    for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) add_pixels(v, e->bitmap, edit_palette, look);
    add_pixels(v, a->work_bitmap(), edit_palette, look);
    add_pixels(v, b->work_bitmap(), edit_palette, look);
    add_pixels(v, clipboard_bitmap, edit_palette, look);
    if (!look)
        for (const RGB& c : edit_palette) v.insert(v.end(), {c.r, c.g, c.b});
    return v;
}

void fill_noise(BITMAP* b, unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) b->line[y][x] = static_cast<unsigned char>(random());
}

void set_clipboard(int w, int h, unsigned seed) {
    if (clipboard_bitmap) destroy_bitmap(clipboard_bitmap);
    clipboard_bitmap = create_bitmap(w, h);
    fill_noise(clipboard_bitmap, seed);
}

class ColorWork : public model_testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Every entry a colour of its own.
        for (int i = 0; i < PAL_SIZE; ++i)
            edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>(i / 64 * 16),
                                  static_cast<unsigned char>((i * 5) % 64), 0};
        a_ = &edited_sprite();
        b_ = &spare_sprite();
    }
    void TearDown() override {
        if (clipboard_bitmap) destroy_bitmap(clipboard_bitmap);
        clipboard_bitmap = nullptr;
        document_history_clear();
        history_clear();
        ModelTest::TearDown();
    }
    std::vector<int> bytes() { return pictures(false, a_, b_); }
    std::vector<int> look() { return pictures(true, a_, b_); }

    // Three sprites of noise, the edited sprite and the spare each with a
    // pixel step, an entry deleted (its picture held by the document
    // history), a clipboard.
    void make_world() {
        for (int i = 0; i < 4; ++i) fill_noise(append(6 + i, 5 + 2 * i, 0)->bitmap, 10 + i);
        document_history_clear();
        fill_noise(a_->work_bitmap(), 1);
        record_change([] { fill_noise(edited_sprite().work_bitmap(), 2); });
        exchange_sprites();
        fill_noise(b_->work_bitmap(), 3);
        record_change([] { fill_noise(edited_sprite().work_bitmap(), 4); });
        exchange_sprites();
        bank_select(sprite_bank.nth(1));
        BITMAP* d = sprite_bank.nth(1)->bitmap;
        deleted_.reset(create_bitmap(d->w, d->h));
        blit(d, deleted_.get(), 0, 0, 0, 0, d->w, d->h);
        ASSERT_TRUE(bank_delete());
        set_clipboard(7, 3, 5);
    }

    EditedSprite* a_ = nullptr;
    EditedSprite* b_ = nullptr;
    BitmapPtr deleted_;  // the picture of the entry make_world deletes
};

// ---- replacing a colour -----------------------------------------------------------------

struct ReplaceCase {
    const char* what;
    int scope;  // 0 the selection, 1 the sprite, 2 the bank
    long changed;
};

class ReplaceColor : public ColorWork, public ::testing::WithParamInterface<ReplaceCase> {};

// Colour 5 lies three times in the selection, twice more in the sprite, four
// times in a bank entry, once in the spare and once in the clipboard.
TEST_P(ReplaceColor, ChangesExactlyTheColorOverItsScopeInOneStep) {
    const ReplaceCase& c = GetParam();
    clear_to_color(append(4, 4, 9)->bitmap, 9);
    rectfill(sprite_bank.first->bitmap, 0, 0, 1, 1, 5);
    document_history_clear();
    clear_to_color(a_->work_bitmap(), 1);
    for (int x : {2, 3, 4}) putpixel(a_->work_bitmap(), x, 2, 5);
    for (int x : {20, 30}) putpixel(a_->work_bitmap(), x, 20, 5);
    putpixel(a_->work_bitmap(), 40, 40, 5);  // beyond the 32 x 32 sprite: not counted
    a_->set_selection({0, 0, 10, 10});
    clear_to_color(b_->work_bitmap(), 1);
    putpixel(b_->work_bitmap(), 0, 0, 5);
    set_clipboard(2, 2, 0);
    clear_to_color(clipboard_bitmap, 5);
    rectfill(clipboard_bitmap, 0, 0, 1, 0, 2);
    putpixel(clipboard_bitmap, 1, 1, 3);

    const std::vector<int> before = bytes();
    const long changed = c.scope == 2 ? replace_in_bank(5, 7) : replace_in_sprite(5, 7, c.scope == 1);
    EXPECT_EQ(changed, c.changed) << c.what;
    EXPECT_EQ(getpixel(a_->work_bitmap(), 3, 2), 7);
    EXPECT_EQ(getpixel(a_->work_bitmap(), 20, 20), c.scope >= 1 ? 7 : 5);
    EXPECT_EQ(getpixel(sprite_bank.first->bitmap, 1, 1), c.scope == 2 ? 7 : 5);
    EXPECT_EQ(getpixel(b_->work_bitmap(), 0, 0), c.scope == 2 ? 7 : 5);
    const std::vector<int> after = bytes();
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(bytes(), before) << c.what << ": undo";
    EXPECT_FALSE(undo_newest()) << "one step";
    ASSERT_TRUE(redo_oldest());
    EXPECT_EQ(bytes(), after) << c.what << ": redo";
}

INSTANTIATE_TEST_SUITE_P(Scopes, ReplaceColor,
                         ::testing::Values(ReplaceCase{"selection", 0, 3}, ReplaceCase{"sprite", 1, 5},
                                           ReplaceCase{"bank", 2, 5 + 4 + 1 + 1}));

TEST_F(ColorWork, ReplacingAColorByItselfOrOffThePaletteOrNowhereChangesNothing) {
    clear_to_color(a_->work_bitmap(), 5);
    EXPECT_EQ(replace_in_bank(6, 8), 0) << "colour 6 is in no picture";
    EXPECT_EQ(replace_in_bank(5, 5), 0);
    EXPECT_EQ(replace_in_sprite(5, 256, true), 0);
    EXPECT_EQ(replace_in_sprite(-1, 5, true), 0);
    EXPECT_FALSE(undo_newest());
}

// Colour 6 only in the state before a pixel step: the present pictures keep
// their pixels, but undoing that step brings back 8 where 6 was.
TEST_F(ColorWork, ReplacingInTheBankReachesTheStatesTheHistoryHolds) {
    clear_to_color(a_->work_bitmap(), 6);
    record_change([] { clear_to_color(edited_sprite().work_bitmap(), 2); });
    EXPECT_EQ(replace_in_bank(6, 8), 0);
    ASSERT_TRUE(undo_newest()) << "the replace is a step";
    ASSERT_TRUE(redo_oldest());
    ASSERT_EQ(history_back(), HISTORY_PIXELS);
    EXPECT_EQ(getpixel(a_->work_bitmap(), 3, 3), 8);
}

// ---- entries moved with their pixels --------------------------------------------------

struct MoveCase {
    const char* what;
    int first, last, to;  // a swap of first and last when to < 0
};

class MoveWithPixels : public ColorWork, public ::testing::WithParamInterface<MoveCase> {
protected:
    long run() {
        const MoveCase& c = GetParam();
        return c.to < 0 ? swap_entries_with_pixels(c.first, c.last)
                        : move_entries_with_pixels(c.first, c.last, c.to);
    }
};

TEST_P(MoveWithPixels, EveryPictureLooksTheSameAndUndoRestoresEveryByte) {
    make_world();
    const std::vector<int> before = bytes(), looked = look();
    const int steps = document_steps_back();
    const long changed = run();
    EXPECT_GT(changed, 0);
    EXPECT_EQ(look(), looked) << "every picture looks the same";
    const std::vector<int> after = bytes();
    EXPECT_NE(after, before) << "the indices moved";
    EXPECT_EQ(document_steps_back(), steps + 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo_newest());
        EXPECT_EQ(bytes(), before) << "undo, round " << round;
        ASSERT_TRUE(redo_oldest());
        EXPECT_EQ(bytes(), after) << "redo, round " << round;
    }
}

// The pixel steps made before, taken back past the change (the edited
// sprite's directly, the spare's after the exchange as the user can), bring
// back pictures that look as they did; after undoing everything, every byte
// is as it was.
TEST_P(MoveWithPixels, StatesTheHistoriesBringBackLookAsTheyDid) {
    make_world();
    std::vector<int> a_before_step, b_before_step;
    const RGB* palette = edit_palette;
    {
        ASSERT_EQ(history_back(), HISTORY_PIXELS);
        add_pixels(a_before_step, a_->work_bitmap(), palette, true);
        ASSERT_EQ(history_forward(), HISTORY_PIXELS);
        exchange_sprites();
        ASSERT_EQ(history_back(), HISTORY_PIXELS);
        add_pixels(b_before_step, b_->work_bitmap(), palette, true);
        ASSERT_EQ(history_forward(), HISTORY_PIXELS);
        exchange_sprites();
    }
    const std::vector<int> first_bytes = bytes();
    run();

    std::vector<int> seen;
    ASSERT_EQ(history_back(), HISTORY_PIXELS);
    add_pixels(seen, a_->work_bitmap(), edit_palette, true);
    EXPECT_EQ(seen, a_before_step) << "the edited sprite's step before the change";
    ASSERT_EQ(history_forward(), HISTORY_PIXELS);
    exchange_sprites();
    seen.clear();
    ASSERT_EQ(history_back(), HISTORY_PIXELS);
    add_pixels(seen, b_->work_bitmap(), edit_palette, true);
    EXPECT_EQ(seen, b_before_step) << "the spare's step before the change";
    ASSERT_EQ(history_forward(), HISTORY_PIXELS);
    exchange_sprites();

    // The change taken back, then the delete: the entry its step held comes
    // back exactly as it was deleted.
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(bytes(), first_bytes);
    ASSERT_TRUE(undo_newest());
    ASSERT_EQ(sprite_bank.count, 4);
    std::vector<int> entry, wanted;
    add_pixels(entry, sprite_bank.nth(1)->bitmap, edit_palette, false);
    add_pixels(wanted, deleted_.get(), edit_palette, false);
    EXPECT_EQ(entry, wanted);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MoveWithPixels,
                         ::testing::Values(MoveCase{"swap", 3, 200, -1}, MoveCase{"swap with 0", 0, 77, -1},
                                           MoveCase{"run forward", 10, 20, 100},
                                           MoveCase{"run back to the start", 100, 120, 0},
                                           MoveCase{"run to the end", 0, 9, 246}));

TEST_F(ColorWork, MoveOffThePaletteIsRefusedAndMovingInPlaceChangesNothing) {
    make_world();
    const std::vector<int> before = bytes();
    const int steps = document_steps_back();
    EXPECT_EQ(move_entries_with_pixels(250, 255, 251), -1);
    EXPECT_EQ(move_entries_with_pixels(0, 3, -1), -1);
    EXPECT_EQ(move_entries_with_pixels(4, 8, 4), 0);
    EXPECT_EQ(swap_entries_with_pixels(9, 9), 0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(document_steps_back(), steps);
}

TEST(IndexTables, MoveTableShiftsTheEntriesBetween) {
    const IndexTable t = move_table(2, 3, 5);  // 0 1 [2 3] 4 5 6 -> 0 1 4 5 6 2 3
    const int wanted[] = {0, 1, 5, 6, 2, 3, 4, 7};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t[i], wanted[i]) << i;
    const IndexTable back = move_table(5, 6, 2);  // and back again
    for (int i = 0; i < PAL_SIZE; ++i) EXPECT_EQ(back[t[i]], i);
    EXPECT_TRUE(is_permutation(t));
    EXPECT_FALSE(is_permutation(replace_table(1, 2)));
}

// ---- another palette ------------------------------------------------------------------

// The new palette holds the old colours in reverse order (entry 0 kept):
// every picture looks the same, each pixel but colour 0 moved, and undo
// brings every byte back.
TEST_F(ColorWork, RemapToAPaletteKeepsTheLookAndUndoesExactly) {
    make_world();
    PALETTE reversed;
    reversed[0] = edit_palette[0];
    for (int i = 1; i < PAL_SIZE; ++i) reversed[i] = edit_palette[PAL_SIZE - i];
    const std::vector<int> before = bytes(), looked = look();
    long zeros = 0, total = 0;
    for (SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next)
        for (int y = 0; y < e->bitmap->h; ++y)
            for (int x = 0; x < e->bitmap->w; ++x, ++total) zeros += e->bitmap->line[y][x] == 0;
    const long changed = remap_to_palette(reversed);
    EXPECT_GT(changed, total - zeros) << "every bank pixel but colour 0, and more in the sprites";
    EXPECT_EQ(look(), looked);
    const std::vector<int> after = bytes();
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(bytes(), before);
    ASSERT_TRUE(redo_oldest());
    EXPECT_EQ(bytes(), after);
}

TEST(RemapPictures, MovesEverySpriteToTheNearestColor) {
    PALETTE from, to;
    for (int i = 0; i < PAL_SIZE; ++i) {
        from[i] = RGB{static_cast<unsigned char>(i / 4), 0, 0, 0};
        to[i] = RGB{0, 0, 63, 0};
    }
    to[0] = RGB{0, 0, 0, 0};
    to[7] = RGB{40, 0, 0, 0};  // the nearest for reds 20 and up but entry 0
    to[9] = RGB{1, 0, 0, 0};   // for the darkest
    SpriteBank bank;
    BitmapPtr picture(create_bitmap(3, 1));
    picture->line[0][0] = 0;    // red 0: stays 0
    picture->line[0][1] = 8;    // red 2: entry 9
    picture->line[0][2] = 200;  // red 50: entry 7
    ASSERT_TRUE(bank.add("A", picture));
    EXPECT_EQ(remap_pictures(bank, from, to, true), 2);
    BITMAP* b = bank.first->bitmap;
    EXPECT_EQ(b->line[0][0], 0);
    EXPECT_EQ(b->line[0][1], 9);
    EXPECT_EQ(b->line[0][2], 7);
    // Red 0 but not entry 0: entry 0 itself when it may be used, else the
    // nearest other, entry 9.
    b->line[0][0] = 1;
    EXPECT_EQ(remap_pictures(bank, from, to, false), 2);  // 1 -> 0 and 7 (red 1) -> 9
    EXPECT_EQ(b->line[0][0], 0);
    b->line[0][0] = 1;
    remap_pictures(bank, from, to, true);
    EXPECT_EQ(b->line[0][0], 9);
}

}  // namespace
