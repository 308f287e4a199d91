// The bank and palette history, the model alone: every kind of bank step and the
// palette's steps undone and redone exactly, the order of undo and redo across
// the edited sprite's history and the document's, with the spare exchange
// between them, a new step dropping the steps ahead, the store after an
// insert, the bound on the memory of all three lists, and a load starting
// anew.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/bank.h"
#include "model/document_history.h"
#include "model/history.h"
#include "model/history_testing.h"
#include "model/model_testing.h"
#include "model/palette.h"
#include "model/palette_steps.h"
#include "model/sprite.h"
#include "model/undo_order.h"

namespace {

using model_testing::append;

// ---- the bank as the tests compare it ---------------------------------------------

struct EntryState {
    const SPRITE_ENTRY* identity;
    std::string name;
    int w, h;
    std::vector<unsigned char> pixels;
    int serial;
    bool operator==(const EntryState& o) const {
        return identity == o.identity && name == o.name && w == o.w && h == o.h && pixels == o.pixels &&
               serial == o.serial;
    }
};

struct BankState {
    std::vector<EntryState> entries;
    int current;  // -1 for none
    bool operator==(const BankState& o) const { return entries == o.entries && current == o.current; }
};

BankState bank_state() {
    BankState s{{}, -1};
    int i = 0;
    for (const SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next, ++i) {
        EntryState es{e, e->name ? e->name : "(none)", 0, 0, {}, e->file_serial};
        if (e->bitmap) {
            es.w = e->bitmap->w, es.h = e->bitmap->h;
            for (int y = 0; y < es.h; ++y) es.pixels.insert(es.pixels.end(), e->bitmap->line[y], e->bitmap->line[y] + es.w);
        }
        s.entries.push_back(es);
        if (e == sprite_bank.current_sprite) s.current = i;
    }
    return s;
}

std::string describe(const BankState& s) {
    std::ostringstream out;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        const EntryState& e = s.entries[i];
        out << (static_cast<int>(i) == s.current ? "[" : "") << e.name << " " << e.w << "x" << e.h << " #"
            << e.serial << " @" << e.identity << (static_cast<int>(i) == s.current ? "]" : "") << "; ";
    }
    return out.str();
}

::testing::AssertionResult bank_is(const BankState& wanted) {
    model_testing::expect_consistent();
    const BankState now = bank_state();
    if (now == wanted) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bank " << describe(now) << " wanted " << describe(wanted);
}

// A bank of three named entries of 8 x 8, 10 x 6 and 4 x 4, the second
// current, read from a file (serials 1 to 3).
void make_bank() {
    const char* names[] = {"ONE", "TWO", "THREE"};
    const int sizes[][2] = {{8, 8}, {10, 6}, {4, 4}};
    for (int i = 0; i < 3; ++i) append(sizes[i][0], sizes[i][1], 40 + i, names[i])->file_serial = i + 1;
    bank_select(sprite_bank.first->next);
    document_history_clear();
}

class DocumentHistory : public model_testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (int i = 0; i < PAL_SIZE; ++i) edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), 0, 9, 0};
    }
    void TearDown() override {
        set_history_memory_limit(HISTORY_MEMORY_LIMIT);
        ModelTest::TearDown();
        history_clear();
    }
};

// ---- every kind of bank step ------------------------------------------------------------

struct BankStepCase {
    const char* what;
    bool filled_bank;  // make_bank first, else an empty bank
    std::function<void()> change;
    int selected = 1;  // the entry selected before the change (of make_bank's three)
};

class BankStep : public DocumentHistory, public ::testing::WithParamInterface<BankStepCase> {};

TEST_P(BankStep, IsOneStepUndoneAndRedoneExactly) {
    const BankStepCase& c = GetParam();
    if (c.filled_bank) {
        make_bank();
        bank_select(sprite_bank.nth(c.selected));
    }
    history_test::paint_noise(7);
    std::strcpy(edited_sprite().edit_name(), "walker");
    const BankState before = bank_state();
    c.change();
    const BankState after = bank_state();
    ASSERT_FALSE(after == before) << "the change changed the bank";
    EXPECT_EQ(document_steps_back(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo_newest());
        EXPECT_TRUE(bank_is(before)) << "undo, round " << round;
        EXPECT_FALSE(undo_newest()) << "nothing further back";
        ASSERT_TRUE(redo_oldest());
        EXPECT_TRUE(bank_is(after)) << "redo, round " << round;
        EXPECT_FALSE(redo_oldest()) << "nothing further forward";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BankStep,
    ::testing::Values(BankStepCase{"StoreOverAFilledEntry", true, [] { ASSERT_TRUE(bank_store()); }},
                      BankStepCase{"StoreIntoAnEmptyBank", false, [] { ASSERT_TRUE(bank_store()); }},
                      BankStepCase{"InsertAfterTheCurrentEntry", true, [] { ASSERT_TRUE(bank_insert()); }},
                      BankStepCase{"InsertIntoAnEmptyBank", false, [] { ASSERT_TRUE(bank_insert()); }},
                      BankStepCase{"DeleteOfAMiddleEntry", true, [] { ASSERT_TRUE(bank_delete()); }},
                      BankStepCase{"DeleteOfTheLastEntry", true, [] { ASSERT_TRUE(bank_delete()); }, 2},
                      BankStepCase{"DeleteOfTheFirstEntry", true, [] { ASSERT_TRUE(bank_delete()); }, 0},
                      BankStepCase{"StoreOverTheLastEntry", true, [] { ASSERT_TRUE(bank_store()); }, 2},
                      BankStepCase{"Duplicate", true, [] { ASSERT_EQ(bank_duplicate(), BankDuplicate::duplicated); }}),
    [](const ::testing::TestParamInfo<BankStepCase>& info) { return info.param.what; });

// The entry a delete took out comes back itself, not a copy: its serial, and
// so its properties and the place of the kept objects after it, with it.
TEST_F(DocumentHistory, ADeletedEntryComesBackItselfWithItsSerial) {
    make_bank();
    SPRITE_ENTRY* two = sprite_bank.current_sprite;
    ASSERT_TRUE(bank_delete());
    ASSERT_TRUE(bank_delete());  // THREE, now current
    EXPECT_EQ(sprite_bank.count, 1);
    ASSERT_TRUE(undo_newest());
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(sprite_bank.first->next, two);
    EXPECT_EQ(two->file_serial, 2);
    EXPECT_EQ(sprite_bank.current_sprite, two);
    EXPECT_STREQ(two->next->name, "THREE");
}

// A store keeps the entry's name, picture and serial of before.
TEST_F(DocumentHistory, UndoOfAStoreBringsBackTheOldPictureAndName) {
    make_bank();
    history_test::paint_noise(3);
    std::strcpy(edited_sprite().edit_name(), "hero");
    ASSERT_TRUE(bank_store());
    EXPECT_STREQ(sprite_bank.current_sprite->name, "HERO");
    EXPECT_EQ(sprite_bank.current_sprite->bitmap->w, 32);
    ASSERT_TRUE(undo_newest());
    EXPECT_STREQ(sprite_bank.current_sprite->name, "TWO");
    EXPECT_EQ(sprite_bank.current_sprite->bitmap->w, 10);
    EXPECT_EQ(getpixel(sprite_bank.current_sprite->bitmap, 9, 5), 41);
}

TEST_F(DocumentHistory, DuplicateOfNothingIsNoStep) {
    EXPECT_EQ(bank_duplicate(), BankDuplicate::nothing) << "an empty bank";
    ASSERT_TRUE(bank_insert());
    document_history_clear();
    EXPECT_EQ(bank_duplicate(), BankDuplicate::nothing) << "an empty entry";
    EXPECT_EQ(sprite_bank.count, 1);
    EXPECT_EQ(document_steps_back(), 0);
}

TEST_F(DocumentHistory, ADuplicateIsACopyAfterTheCurrentEntryMadeCurrentWithNoSerial) {
    make_bank();
    SPRITE_ENTRY* two = sprite_bank.current_sprite;
    ASSERT_EQ(bank_duplicate(), BankDuplicate::duplicated);
    SPRITE_ENTRY* copy = sprite_bank.current_sprite;
    EXPECT_EQ(two->next, copy);
    EXPECT_STREQ(copy->name, "TWO");
    EXPECT_NE(copy->bitmap, two->bitmap);
    EXPECT_TRUE(model_testing::same_pixels(copy->bitmap, 0, 0, two->bitmap, 0, 0, 10, 6));
    EXPECT_EQ(copy->file_serial, 0) << "the copy is no sprite of the file: it carries none of its properties";
}

// ---- the store after an insert ---------------------------------------------------------

struct PlaceCase {
    const char* what;
    std::function<void()> between;  // after the insert, before the store
    int stored_at;                  // the entry the store fills
};

class StoreAfterInsert : public DocumentHistory, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(StoreAfterInsert, FillsTheNewEntryOnlyWhenNoOtherBankActionCameBetween) {
    make_bank();  // ONE [TWO] THREE
    std::strcpy(edited_sprite().edit_name(), "frame");
    ASSERT_TRUE(bank_insert());  // ONE [TWO] EMPTY THREE
    GetParam().between();
    std::string name = edited_sprite().edit_name();  // a fetch renames the sprite
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(bank_store());
    const std::vector<SPRITE_ENTRY*> v = model_testing::entries();
    ASSERT_GT(static_cast<int>(v.size()), GetParam().stored_at);
    EXPECT_EQ(v[GetParam().stored_at]->name, name);
    EXPECT_EQ(sprite_bank.current_sprite, v[GetParam().stored_at]) << "the entry filled is current";
}

INSTANTIATE_TEST_SUITE_P(
    Between, StoreAfterInsert,
    ::testing::Values(PlaceCase{"Nothing", [] {}, 2},
                      PlaceCase{"ADrawing", [] { history_test::mark(3); }, 2},
                      PlaceCase{"APaletteChange",
                                [] {
                                    PaletteChange change;
                                    edit_palette[5].r = 63;
                                },
                                2},
                      PlaceCase{"ASelection", [] { bank_select(sprite_bank.first); }, 0},
                      PlaceCase{"ASelectionOfTheNewEntry", [] { bank_select(sprite_bank.first->next->next); }, 2},
                      PlaceCase{"AFetch", [] { ASSERT_EQ(bank_fetch(), BankFetch::fetched); }, 1},
                      PlaceCase{"AnotherInsert", [] { ASSERT_TRUE(bank_insert()); }, 2},
                      PlaceCase{"ADelete", [] { ASSERT_TRUE(bank_delete()); }, 1},
                      PlaceCase{"AnUndo", [] { ASSERT_TRUE(undo_newest()); }, 1}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.what; });

// The walk cycle: draw, Ins, Put four times gives four frames in order.
TEST_F(DocumentHistory, DrawInsertStoreFourTimesLeavesFourFramesInOrder) {
    for (int frame = 0; frame < 4; ++frame) {
        record_change([frame] { clear_to_color(edited_sprite().work_bitmap(), 100 + frame); });
        ASSERT_TRUE(bank_insert());
        ASSERT_TRUE(bank_store());
    }
    const std::vector<SPRITE_ENTRY*> v = model_testing::entries();
    ASSERT_EQ(v.size(), 4u);
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(v[frame]->bitmap) << frame;
        EXPECT_EQ(getpixel(v[frame]->bitmap, 3, 3), 100 + frame) << frame;
    }
    EXPECT_EQ(sprite_bank.current_sprite, v[3]);
}

// Ctrl+N starts a frame that is no bank entry yet (the onion skin then shows
// the current entry as the frame before it) until it is stored; a fetch makes
// the sprite an entry's picture again.
TEST_F(DocumentHistory, ANewBlankSpriteIsANewFrameUntilStoredOrAnEntryFetched) {
    ASSERT_TRUE(bank_store());
    EXPECT_FALSE(edited_sprite().is_new_frame()) << "a sprite stored";
    new_blank_sprite();
    EXPECT_TRUE(edited_sprite().is_new_frame()) << "after Ctrl+N";
    ASSERT_TRUE(bank_insert());
    EXPECT_TRUE(edited_sprite().is_new_frame()) << "Ins stores nothing";
    ASSERT_TRUE(bank_store());
    EXPECT_FALSE(edited_sprite().is_new_frame()) << "after Put";
    new_blank_sprite();
    ASSERT_EQ(bank_fetch(), BankFetch::fetched);
    EXPECT_FALSE(edited_sprite().is_new_frame()) << "after a fetch";
}

// ---- palette steps -----------------------------------------------------------------------

std::vector<int> palette_bytes() {
    std::vector<int> out;
    for (int i = 0; i < PAL_SIZE; ++i)
        for (int c : {edit_palette[i].r, edit_palette[i].g, edit_palette[i].b, edit_palette[i].filler}) out.push_back(c);
    return out;
}

TEST_F(DocumentHistory, APaletteChangeIsOneStepHoweverManyWritesItHad) {
    const std::vector<int> before = palette_bytes();
    {
        PaletteChange drag;
        for (int v = 0; v < 64; ++v) {
            PaletteChange inner;  // each move of a slider writes the colour
            edit_palette[200].r = static_cast<unsigned char>(v);
        }
        edit_palette[3].b = 1;
    }
    const std::vector<int> after = palette_bytes();
    EXPECT_EQ(document_steps_back(), 1);
    { PaletteChange nothing; }
    EXPECT_EQ(document_steps_back(), 1) << "a change that changed nothing is no step";
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(palette_bytes(), before);
    ASSERT_TRUE(redo_oldest());
    EXPECT_EQ(palette_bytes(), after);
}

// ---- the order across the lists ------------------------------------------------------------

// What the model is in after each action: the edited sprite's pixel (0, 0)
// and name, the bank's names, palette entry 9's red.
std::string observed() {
    std::string s = std::to_string(getpixel(edited_sprite().work_bitmap(), 0, 0)) + " " +
                    edited_sprite().edit_name() + " |";
    for (const SPRITE_ENTRY* e = sprite_bank.first; e; e = e->next) s += std::string(" ") + (e->bitmap ? e->name : "-");
    return s + " | " + std::to_string(edit_palette[9].r);
}

void draw(int color) {
    record_change([color] { putpixel(edited_sprite().work_bitmap(), 0, 0, color); });
}
void red(int value) {
    PaletteChange change;
    edit_palette[9].r = static_cast<unsigned char>(value);
}
void type(const char* name) {
    begin_name_typing();
    std::strcpy(edited_sprite().edit_name(), name);
}

struct Action {
    const char* what;
    std::function<void()> act;
    const char* then;  // observed() after it
};

// Runs the actions in order, checking each one's result.
void play(const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        a.act();
        EXPECT_EQ(observed(), a.then) << "after " << a.what;
    }
}

const std::function<void()> ctrl_z = [] { undo_newest(); };
const std::function<void()> ctrl_y = [] { redo_oldest(); };
const std::function<void()> f4 = [] { exchange_sprites(); };

TEST_F(DocumentHistory, UndoTakesTheNewestChangeOfEitherListAndRedoTheOldest) {
    play({
        {"draw 5", [] { draw(5); }, "5 sprite_000 | | 9"},
        {"Put", [] { bank_store(); }, "5 sprite_000 | SPRITE_000 | 9"},
        {"red 30", [] { red(30); }, "5 sprite_000 | SPRITE_000 | 30"},
        {"draw 6", [] { draw(6); }, "6 sprite_000 | SPRITE_000 | 30"},
        {"type hero", [] { type("hero"); }, "6 hero | SPRITE_000 | 30"},
        {"Ctrl+Z (the typing)", ctrl_z, "6 sprite_000 | SPRITE_000 | 30"},
        {"Ctrl+Z (draw 6)", ctrl_z, "5 sprite_000 | SPRITE_000 | 30"},
        {"Ctrl+Z (red 30)", ctrl_z, "5 sprite_000 | SPRITE_000 | 9"},
        {"Ctrl+Z (Put)", ctrl_z, "5 sprite_000 | | 9"},
        {"Ctrl+Y (Put)", ctrl_y, "5 sprite_000 | SPRITE_000 | 9"},
        {"Ctrl+Y (red 30)", ctrl_y, "5 sprite_000 | SPRITE_000 | 30"},
        {"Ctrl+Y (draw 6)", ctrl_y, "6 sprite_000 | SPRITE_000 | 30"},
        {"Ctrl+Y (the typing)", ctrl_y, "6 hero | SPRITE_000 | 30"},
        {"Ctrl+Y (nothing)", ctrl_y, "6 hero | SPRITE_000 | 30"},
    });
}

// A new change of either list drops what could be redone in both.
TEST_F(DocumentHistory, ANewStepOfEitherListDropsTheStepsAheadOfBoth) {
    play({
        {"draw 5", [] { draw(5); }, "5 sprite_000 | | 9"},
        {"red 30", [] { red(30); }, "5 sprite_000 | | 30"},
        {"Ctrl+Z", ctrl_z, "5 sprite_000 | | 9"},
        {"Ctrl+Z", ctrl_z, "0 sprite_000 | | 9"},
        {"Put (a new step)", [] { bank_store(); }, "0 sprite_000 | SPRITE_000 | 9"},
        {"Ctrl+Y: nothing to redo", ctrl_y, "0 sprite_000 | SPRITE_000 | 9"},
    });
    EXPECT_EQ(history_steps_forward(), 0);
    EXPECT_EQ(document_steps_forward(), 0);
    play({
        {"Ctrl+Z (Put)", ctrl_z, "0 sprite_000 | | 9"},
        {"draw 7 (a new step)", [] { draw(7); }, "7 sprite_000 | | 9"},
        {"Ctrl+Y: nothing to redo", ctrl_y, "7 sprite_000 | | 9"},
    });
    EXPECT_EQ(document_steps_forward(), 0);
}

// The spare exchange is no step: each sprite keeps its own pixel history, and
// the bank's and the palette's is shared by both.  (The spare is named
// sprite_001 and starts blank.)
TEST_F(DocumentHistory, TheSpareBetweenBankStepsAsTheUserExpects) {
    play({
        {"draw 5 on the main sprite", [] { draw(5); }, "5 sprite_000 | | 9"},
        {"Put", [] { bank_store(); }, "5 sprite_000 | SPRITE_000 | 9"},
        {"F4", f4, "0 sprite_001 | SPRITE_000 | 9"},
        {"draw 8 on the spare", [] { draw(8); }, "8 sprite_001 | SPRITE_000 | 9"},
        {"Ins", [] { bank_insert(); }, "8 sprite_001 | SPRITE_000 - | 9"},
        {"Put (into the new entry)", [] { bank_store(); }, "8 sprite_001 | SPRITE_000 SPRITE_001 | 9"},
        {"F4", f4, "5 sprite_000 | SPRITE_000 SPRITE_001 | 9"},
        {"Ctrl+Z: the spare's Put, the newest change of the bank", ctrl_z, "5 sprite_000 | SPRITE_000 - | 9"},
        {"Ctrl+Z: the spare's Ins", ctrl_z, "5 sprite_000 | SPRITE_000 | 9"},
        {"Ctrl+Z: the main Put (the spare's drawing is the spare's own)", ctrl_z, "5 sprite_000 | | 9"},
        {"Ctrl+Z: the main drawing", ctrl_z, "0 sprite_000 | | 9"},
        {"Ctrl+Z: nothing left here", ctrl_z, "0 sprite_000 | | 9"},
        {"F4", f4, "8 sprite_001 | | 9"},
        {"Ctrl+Z: the spare's drawing", ctrl_z, "0 sprite_001 | | 9"},
        {"Ctrl+Y: the main Put, the oldest step taken back", ctrl_y, "0 sprite_001 | SPRITE_000 | 9"},
        {"Ctrl+Y: the spare's drawing", ctrl_y, "8 sprite_001 | SPRITE_000 | 9"},
        {"Ctrl+Y: the spare's Ins", ctrl_y, "8 sprite_001 | SPRITE_000 - | 9"},
        {"Ctrl+Y: the spare's Put", ctrl_y, "8 sprite_001 | SPRITE_000 SPRITE_001 | 9"},
        {"Ctrl+Y: nothing (the main drawing is the main sprite's)", ctrl_y,
         "8 sprite_001 | SPRITE_000 SPRITE_001 | 9"},
        {"F4", f4, "0 sprite_000 | SPRITE_000 SPRITE_001 | 9"},
        {"Ctrl+Y: the main drawing", ctrl_y, "5 sprite_000 | SPRITE_000 SPRITE_001 | 9"},
    });
}

// ---- memory ---------------------------------------------------------------------------------

// Every step of the three lists counts in one bound, the oldest going first
// whichever list holds it; a store's step counts the picture it keeps.
TEST_F(DocumentHistory, TheBoundCoversAllThreeListsAndDropsTheOldestStepOfAny) {
    set_sprite_size(128, 128);
    history_clear();
    constexpr size_t PICTURE = 128 * 128;
    set_history_memory_limit(4 * PICTURE);
    history_test::paint_noise(1);
    ASSERT_TRUE(bank_store());  // into an empty bank: keeps no picture
    history_test::paint_noise(2);
    ASSERT_TRUE(bank_store());  // keeps the first picture
    const size_t after_two_stores = history_memory_used();
    EXPECT_GT(after_two_stores, PICTURE) << "the kept picture's pixels count";
    record_change([] { history_test::paint_noise(3); });  // about one picture
    exchange_sprites();
    record_change([] { history_test::paint_noise(4); });  // the spare's, about one picture
    exchange_sprites();
    red(20);
    EXPECT_EQ(document_steps_back(), 3);
    EXPECT_LE(history_memory_used(), 4 * PICTURE);

    history_test::paint_noise(5);
    ASSERT_TRUE(bank_store());  // one picture more: the oldest steps go
    EXPECT_LE(history_memory_used(), 4 * PICTURE);
    EXPECT_EQ(document_steps_back(), 2) << "both first stores went, the oldest of all";
    EXPECT_EQ(history_steps_back(), 1) << "the edited sprite's drawing, newer, stays";
    exchange_sprites();
    EXPECT_EQ(history_steps_back(), 1) << "the spare's drawing, newer, stays";
    exchange_sprites();

    // Undo still reaches every step left, the newest first.
    ASSERT_TRUE(undo_newest());  // the last store
    ASSERT_TRUE(undo_newest());  // red 20
    EXPECT_EQ(edit_palette[9].r, 9);
    ASSERT_TRUE(undo_newest());  // the drawing
    EXPECT_FALSE(undo_newest());
}

// A bank step that finds no memory at all leaves the change made and the
// bank and palette history empty: nothing before it can be reached.
TEST_F(DocumentHistory, AStepWithoutMemoryClearsTheDocumentHistoryAndTheChangeStands) {
    make_bank();
    ASSERT_TRUE(bank_insert());
    red(11);
    ASSERT_EQ(document_steps_back(), 2);
    fail_allocations_from(1);
    EXPECT_TRUE(bank_delete());
    fail_allocation(0);
    EXPECT_EQ(sprite_bank.count, 3) << "the delete happened";
    EXPECT_EQ(document_steps_back(), 0);
    EXPECT_EQ(history_memory_used(), 0u);
    ASSERT_TRUE(bank_insert());
    EXPECT_EQ(document_steps_back(), 1) << "with memory again, steps are kept again";
}

// A datafile's load replaces the bank and starts the bank and palette history anew;
// the sprites' histories stay.
TEST_F(DocumentHistory, ALoadStartsANewDocumentHistoryAndLeavesTheSpritesOwn) {
    draw(5);
    ASSERT_TRUE(bank_store());
    red(12);
    SpriteBank loaded;
    BitmapPtr picture(create_bitmap(4, 4));
    ASSERT_TRUE(loaded.add("LOADED", picture, 1));
    bank_replace(loaded, true);
    EXPECT_EQ(document_steps_back(), 0);
    EXPECT_EQ(history_steps_back(), 1);
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 0), 0);
    EXPECT_STREQ(sprite_bank.first->name, "LOADED");
}

// ---- the selection ---------------------------------------------------------------------------

TEST_F(DocumentHistory, UndoBringsBackTheSelectionBeforeAStepAndRedoTheOneAfter) {
    edited_sprite().set_selection({2, 2, 9, 9});
    record_change([] {
        putpixel(edited_sprite().work_bitmap(), 3, 3, 1);
        edited_sprite().set_selection({4, 5, 6, 7});
    });
    edited_sprite().set_selection(whole_sprite());
    ASSERT_TRUE(undo_newest());
    EXPECT_EQ(edited_sprite().selection().x1, 2);
    EXPECT_EQ(edited_sprite().selection().y2, 9);
    ASSERT_TRUE(redo_oldest());
    EXPECT_EQ(edited_sprite().selection().x1, 4);
    EXPECT_EQ(edited_sprite().selection().y1, 5);
    EXPECT_EQ(edited_sprite().selection().x2, 6);
    EXPECT_EQ(edited_sprite().selection().y2, 7);
}

// Ctrl+N: the whole picture cleared as one step, name and size kept.
TEST_F(DocumentHistory, ANewBlankSpriteIsOneStepKeepingItsNameAndSize) {
    set_sprite_size(20, 12);
    history_test::paint_noise(9);
    std::strcpy(edited_sprite().edit_name(), "walker");
    const history_test::SpriteState drawn = history_test::edited_state();
    edited_sprite().set_selection({1, 1, 4, 4});
    new_blank_sprite();
    const history_test::SpriteState blank = history_test::edited_state();
    EXPECT_EQ(edited_sprite().sprite_w(), 20);
    EXPECT_STREQ(edited_sprite().edit_name(), "walker");
    EXPECT_TRUE(selection_is_whole_sprite());
    for (int y = 0; y < MAX_SPRITE_SIZE; ++y)
        for (int x = 0; x < MAX_SPRITE_SIZE; ++x)
            ASSERT_EQ(edited_sprite().work_bitmap()->line[y][x], 0) << x << ", " << y;
    EXPECT_TRUE(history_test::back_then_forward(drawn, blank));
}

}  // namespace
