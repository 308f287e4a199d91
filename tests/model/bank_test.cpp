// The sprite bank's operations: insert, delete, store, fetch and the size
// change, with their allocation failures and what they tell their listeners.
// The model alone: what the screen makes of it is tests/edit/bank_buttons_test.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/history_testing.h"
#include "model/model_events.h"
#include "model/model_testing.h"

using namespace model_testing;

namespace {

// What the listeners heard, in order.
std::vector<std::string> heard;
// A null name is heard as "-", since a std::string can't be built from a null pointer. An entry
// emptied by a failed store therefore reads "stored -".
void on_stored(SPRITE_ENTRY* e) { heard.push_back(std::string("stored ") + (e->name ? e->name : "-")); }
void on_removing(SPRITE_ENTRY* e) { heard.push_back(std::string("removing ") + (e->name ? e->name : "-")); }
void on_cleared() { heard.push_back("cleared"); }
void on_size(int w, int h) { heard.push_back("size " + std::to_string(w) + " x " + std::to_string(h)); }

// The model with listeners of the test's own, and none again after it.
class BankOps : public ModelTest {
protected:
    // The base fixture is set up before the listeners go in, so what it does isn't heard. The
    // listeners in force are saved before they are replaced, and the list is emptied because it is
    // a global that outlives a test.
    void SetUp() override {
        ModelTest::SetUp();
        ModelEvents events;
        events.entry_stored = on_stored;
        events.entry_removing = on_removing;
        events.bank_cleared = on_cleared;
        events.sprite_size_changed = on_size;
        saved_ = model_events();
        set_model_events(events);
        heard.clear();
    }
    // The saved listeners go back before the base fixture cleans up, so whatever that does reaches
    // them and not the test's list.
    void TearDown() override {
        set_model_events(saved_);
        ModelTest::TearDown();
    }
    ModelEvents saved_;
};

TEST_F(BankOps, NthCountsFromTheFirstEntry) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    SPRITE_ENTRY* b = append(8, 8, 201);
    EXPECT_EQ(bank_nth(-3), a);
    EXPECT_EQ(bank_nth(0), a);
    EXPECT_EQ(bank_nth(1), b);
    EXPECT_EQ(bank_nth(2), nullptr);
}

// bank_nth remembers where it found the last entry and walks on from there;
// whatever the bank went through since, it answers as a walk from the first
// entry does: after inserts and deletes before, at and after the entry it
// remembers, a clear, and a bank put in place whole as a load does.
TEST_F(BankOps, NthAnswersAsAWalkFromTheFirstEntryAfterEveryChange) {
    // The plain answer that bank_nth is held against: it lists the entries anew at each call and
    // remembers nothing, so no earlier change can mislead it.
    auto walked = [this](int position) -> SPRITE_ENTRY* {
        const std::vector<SPRITE_ENTRY*> v = entries();
        if (v.empty()) return nullptr;
        if (position <= 0) return v.front();
        return position < static_cast<int>(v.size()) ? v[position] : nullptr;
    };
    unsigned seed = 7;
    // Gives 0 to range - 1, so range must not be zero. The multiplication may wrap, which is
    // defined for unsigned. The lowest eight bits are dropped because in a generator of this kind,
    // taken modulo a power of two, they repeat after short cycles.
    auto next_random = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 40; ++i) append(4, 4, i);
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        // Up to three changes between two questions: an insert and a delete
        // leave the count as it was.
        for (int change = next_random(4); change > 0; --change) {
            // Even values insert, 1, 3 and 5 delete, and 7 clears the bank about once in 30 times,
            // so the bank tends to grow and is emptied now and then. Values 0 to 3 and 8 first
            // pick a current entry; 4 to 7 work on the one the last change left.
            const int op = next_random(9);
            // The position may equal the count; walked then gives null and the current entry stays
            // as it is.
            if (op < 4 || op > 7) {
                // Often at or around the entry asked for last.
                if (SPRITE_ENTRY* at = walked(next_random(sprite_bank.count + 1))) sprite_bank.current_sprite = at;
            }
            // Selecting through bank_nth makes the entry it remembers the current one too, so the
            // insert that follows, as 8 is even, falls right at the remembered place. The count is
            // tested first because a range of zero would divide by zero.
            if (op == 8 && sprite_bank.count > 0) sprite_bank.current_sprite = bank_nth(next_random(sprite_bank.count));
            if (op % 2 == 0) ASSERT_TRUE(bank_insert());
            else if (op != 7) bank_delete();
            else if (next_random(30) == 0) bank_clear();
        }
        // Read after the changes, so the positions fit the bank as it is now. With 40 entries the
        // first question lies in -1 to 41, the second in 38 to 40 and the third in 0 to 4.
        const int size = sprite_bank.count;
        // Positions near the last one asked for, far from it, and past the end.
        for (int ask : {next_random(size + 3) - 1, next_random(3) + size - 2, next_random(5)}) {
            ASSERT_EQ(bank_nth(ask), walked(ask)) << ask;
        }
    }
    expect_consistent();

    // A bank put in place whole: another first entry and count.
    bank_clear();
    for (int i = 0; i < 10; ++i) append(4, 4, i);
    EXPECT_EQ(bank_nth(7), walked(7));
    // The first entry is unlinked by hand, with none of the bank's own operations, so only the
    // changed first link and count show that the list is another. Ten entries become nine, and
    // what stood at 8 now stands at 7; an answer from the old memory would give the entry that is
    // now at 6.
    SPRITE_ENTRY* kept_first = sprite_bank.first->next;
    SPRITE_ENTRY* dropped = sprite_bank.first;
    sprite_bank.first = kept_first;
    kept_first->prev = nullptr;
    --sprite_bank.count;
    if (sprite_bank.current_sprite == dropped) sprite_bank.current_sprite = kept_first;
    EXPECT_EQ(bank_nth(7), walked(7));
    EXPECT_EQ(bank_nth(6), walked(6));
    // The unlinked entry is out of the bank's reach, so the test has to release it: the name and
    // the entry with free, the picture with Allegro's own call.
    std::free(dropped->name);
    if (dropped->bitmap) destroy_bitmap(dropped->bitmap);
    std::free(dropped);
}

TEST_F(BankOps, InsertOnEmptyBankMakesOneEmptyCurrentEntry) {
    ASSERT_TRUE(bank_insert());
    ASSERT_EQ(sprite_bank.count, 1);
    SPRITE_ENTRY* e = sprite_bank.first;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(sprite_bank.current_sprite, e);
    EXPECT_EQ(e->bitmap, nullptr);
    EXPECT_EQ(e->name, nullptr);
    expect_consistent();
}

TEST_F(BankOps, InsertAddsAfterTheCurrentEntryWithoutMovingTheSelection) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    SPRITE_ENTRY* b = append(8, 8, 201);
    SPRITE_ENTRY* c = append(8, 8, 202);
    sprite_bank.current_sprite = a;
    ASSERT_TRUE(bank_insert());
    std::vector<SPRITE_ENTRY*> v = entries();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], a);
    EXPECT_EQ(v[1]->bitmap, nullptr);
    EXPECT_EQ(v[2], b);
    EXPECT_EQ(v[3], c);
    EXPECT_EQ(sprite_bank.current_sprite, a);
    expect_consistent();

    // After the last entry too.
    sprite_bank.current_sprite = c;
    ASSERT_TRUE(bank_insert());
    EXPECT_EQ(c->next->bitmap, nullptr);
    EXPECT_EQ(sprite_bank.current_sprite, c);
    expect_consistent();
}

TEST_F(BankOps, InsertFailingAddsNothing) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    // The first allocation from here on is made to fail. The count and the link of the last entry
    // must then be as before, with no half-made entry in the list.
    fail_allocation(1);
    EXPECT_FALSE(bank_insert());
    EXPECT_EQ(sprite_bank.count, 1);
    EXPECT_EQ(a->next, nullptr);
    expect_consistent();
}

TEST_F(BankOps, DeleteMovesTheSelectionToTheNextEntryElseThePrevious) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    SPRITE_ENTRY* b = append(8, 8, 201);
    SPRITE_ENTRY* c = append(8, 8, 202);

    sprite_bank.current_sprite = b;
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(sprite_bank.current_sprite, c);
    expect_consistent();

    // The last entry of the list: the selection goes back.
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(sprite_bank.current_sprite, a);
    EXPECT_EQ(sprite_bank.count, 1);
    expect_consistent();
}

TEST_F(BankOps, DeleteOfTheFirstEntryMovesTheFirstLink) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    SPRITE_ENTRY* b = append(8, 8, 201);
    sprite_bank.current_sprite = a;
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(sprite_bank.first, b);
    EXPECT_EQ(sprite_bank.current_sprite, b);
    expect_consistent();
}

TEST_F(BankOps, DeleteOfTheOnlyEntryLeavesAnEmptyBank) {
    append(8, 8, 200, "ONLY");
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(sprite_bank.first, nullptr);
    EXPECT_EQ(sprite_bank.current_sprite, nullptr);
    EXPECT_EQ(sprite_bank.count, 0);
    // Deleting from an empty bank answers false and doesn't take the count below zero.
    EXPECT_FALSE(bank_delete());
    EXPECT_EQ(sprite_bank.count, 0);
}

TEST_F(BankOps, ClearEmptiesTheBank) {
    for (int i = 0; i < 5; ++i) append(8, 8, 200, "X");
    bank_clear();
    EXPECT_EQ(sprite_bank.first, nullptr);
    EXPECT_EQ(sprite_bank.current_sprite, nullptr);
    EXPECT_EQ(sprite_bank.count, 0);
}

// The name is stored as an upper-case copy, so the field keeps its own text. A store also moves
// the unsaved mark from the sprite to the bank: the drawing is kept there now, but the bank itself
// has yet to be saved.
TEST_F(BankOps, StoreOnEmptyBankCreatesAndFillsTheFirstEntry) {
    paint_pattern(3);
    std::strcpy(edited_sprite().edit_name(), "hero_2");
    EXPECT_TRUE(bank_store());
    ASSERT_EQ(sprite_bank.count, 1);
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    ASSERT_EQ(e, sprite_bank.first);
    ASSERT_NE(e->bitmap, nullptr);
    EXPECT_EQ(e->bitmap->w, 32);
    EXPECT_EQ(e->bitmap->h, 32);
    EXPECT_TRUE(same_pixels(e->bitmap, 0, 0, edited_sprite().work_bitmap(), 0, 0, 32, 32));
    ASSERT_NE(e->name, nullptr);
    EXPECT_STREQ(e->name, "HERO_2");
    EXPECT_STREQ(edited_sprite().edit_name(), "hero_2") << "the field keeps its lower-case text";
    EXPECT_EQ(heard, std::vector<std::string>{"stored HERO_2"});
    EXPECT_FALSE(unsaved_changes.sprite);
    EXPECT_TRUE(unsaved_changes.bank);
    expect_consistent();
}

TEST_F(BankOps, StoreReplacesTheCurrentEntryWithTheSpriteAreaOnly) {
    append(50, 50, 200, "OLD");
    set_sprite_size(20, 10);
    paint_pattern(9);
    std::strcpy(edited_sprite().edit_name(), "new");
    bank_store();
    ASSERT_EQ(sprite_bank.count, 1);
    SPRITE_ENTRY* e = sprite_bank.current_sprite;
    EXPECT_EQ(e->bitmap->w, 20);
    EXPECT_EQ(e->bitmap->h, 10);
    EXPECT_TRUE(same_pixels(e->bitmap, 0, 0, edited_sprite().work_bitmap(), 0, 0, 20, 10));
    EXPECT_STREQ(e->name, "NEW");
}

// One row of the failure table; count_after tells a failure before the entry exists (0) from one
// after it (1).
struct StoreFailure {
    bool empty_bank;
    int failing;       // which allocation of the store fails
    int count_after;   // entries in the bank afterwards
};

class BankStoreFailure : public BankOps, public ::testing::WithParamInterface<StoreFailure> {};

// Empty bank: 1 the entry, 2 the name, 3 the picture.  Otherwise: 1 the name,
// 2 the picture.  Every one answers false and leaves the entry empty; the
// listeners hear of the emptied entry (not of one that was never made).
TEST_P(BankStoreFailure, AnswersFalseAndLeavesTheBankConsistent) {
    const StoreFailure f = GetParam();
    if (!f.empty_bank) append(8, 8, 200, "KEPT");
    // Armed only after append, whose own allocations would otherwise be counted.
    fail_allocation(f.failing);
    EXPECT_FALSE(bank_store());
    fail_allocation(0);
    // Only {true, 1, 0} expects silence, because the entry itself couldn't be made. In {true, 2,
    // 1} the entry is in the bank when its name fails, so "stored -" is heard.
    EXPECT_EQ(heard, f.count_after ? std::vector<std::string>{"stored -"} : std::vector<std::string>{});
    EXPECT_EQ(sprite_bank.count, f.count_after);
    expect_consistent();
    if (f.count_after > 0) {
        SPRITE_ENTRY* e = sprite_bank.current_sprite;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->bitmap, nullptr);
        EXPECT_EQ(e->name, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAllocation, BankStoreFailure,
                         ::testing::Values(StoreFailure{true, 1, 0}, StoreFailure{true, 2, 1},
                                           StoreFailure{true, 3, 1}, StoreFailure{false, 1, 1},
                                           StoreFailure{false, 2, 1}));

// ---- fetch -------------------------------------------------------------------

struct EditorState {
    BITMAP* work;
    int steps;
    int w, h;
    // A copy of the text, because edit_name gives a buffer that is written in place; a kept
    // pointer would show the new text on both sides of the comparison.
    std::string name;
    Selection sel;
};

EditorState snapshot() {
    return {edited_sprite().work_bitmap(), history_steps_back(),        edited_sprite().sprite_w(),
            edited_sprite().sprite_h(),    edited_sprite().edit_name(), edited_sprite().selection()};
}

void expect_unchanged(const EditorState& s) {
    EXPECT_EQ(edited_sprite().work_bitmap(), s.work);
    EXPECT_EQ(history_steps_back(), s.steps) << "a step was recorded";
    EXPECT_EQ(edited_sprite().sprite_w(), s.w);
    EXPECT_EQ(edited_sprite().sprite_h(), s.h);
    EXPECT_EQ(std::string(edited_sprite().edit_name()), s.name);
    EXPECT_EQ(edited_sprite().selection().x2, s.sel.x2);
    EXPECT_EQ(edited_sprite().selection().y2, s.sel.y2);
}

TEST_F(BankOps, FetchOfAnEmptyEntryOrAnEmptyBankChangesNothing) {
    edited_sprite().set_selection({2, 3, 10, 12});
    const EditorState before = snapshot();
    EXPECT_EQ(bank_fetch(), BankFetch::nothing);
    expect_unchanged(before);
    append(0, 0, -1, "NAMED");
    EXPECT_EQ(bank_fetch(), BankFetch::nothing);
    expect_unchanged(before);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BankOps, FetchLoadsTheEntryAsOneStepThatUndoTakesBackWithSizeAndName) {
    set_sprite_size(40, 50);
    paint_pattern(5);
    // Taken before the fetch as the state an undo has to reach. The selection is set later and is
    // checked by itself further down.
    const history_test::SpriteState previous = history_test::edited_state();
    SPRITE_ENTRY* e = append(100, 20, 0, "Walker_3");
    // Column x gets colour 1 + x in row x % 20, so the colours 1 to 100 are drawn once each and a
    // shifted or cut copy shows up.
    for (int x = 0; x < 100; ++x) putpixel(e->bitmap, x, x % 20, 1 + x);
    edited_sprite().set_selection({4, 4, 8, 8});
    heard.clear();

    EXPECT_EQ(bank_fetch(), BankFetch::fetched);
    EXPECT_EQ(heard, std::vector<std::string>{"size 100 x 20"});
    EXPECT_EQ(edited_sprite().sprite_w(), 100);
    EXPECT_EQ(edited_sprite().sprite_h(), 20);
    EXPECT_EQ(edited_sprite().selection().x1, 0);
    EXPECT_EQ(edited_sprite().selection().y1, 0);
    // The selection's far edges are inclusive, so 100 x 20 ends at 99 and 19, while the bitmap's
    // clip edges cr and cb lie one past the last pixel and are 100 and 20.
    EXPECT_EQ(edited_sprite().selection().x2, 99);
    EXPECT_EQ(edited_sprite().selection().y2, 19);
    EXPECT_TRUE(same_pixels(edited_sprite().work_bitmap(), 0, 0, e->bitmap, 0, 0, 100, 20));
    EXPECT_STREQ(edited_sprite().edit_name(), "walker_3");
    // Drawing outside the fetched sprite has no effect.
    EXPECT_EQ(edited_sprite().work_bitmap()->cr, 100);
    EXPECT_EQ(edited_sprite().work_bitmap()->cb, 20);

    const history_test::SpriteState fetched = history_test::edited_state();
    EXPECT_EQ(history_steps_back(), 1);
    EXPECT_TRUE(history_test::back_then_forward(previous, fetched));
    history_back();
    EXPECT_EQ(edited_sprite().work_bitmap()->cr, 40) << "the picture is clipped to the old size again";
    EXPECT_EQ(edited_sprite().selection().x1, 4) << "the block selected before the fetch comes back";
    EXPECT_EQ(edited_sprite().selection().y2, 8);
    history_forward();
    EXPECT_TRUE(selection_is_whole_sprite()) << "the fetch selected the whole sprite";
}

TEST_F(BankOps, FetchClearsTheSpriteAreaBeforeCopying) {
    // The picture held an old picture beyond the sprite too.
    set_clip_rect(edited_sprite().work_bitmap(), 0, 0, 127, 127);
    // clear_to_color keeps to the clip rectangle, so this fills the whole bitmap only because the
    // clip was opened first.
    clear_to_color(edited_sprite().work_bitmap(), 77);
    clip_to_sprite();
    append(10, 10, 200);
    bank_fetch();
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 5, 5), 200);
    // This pixel lay inside the sprite before the fetch but lies outside the fetched 10 x 10: the
    // new size bounds the clearing, not the old one.
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 12, 5), 77);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 40, 40), 77) << "only the sprite area is cleared";
}

TEST_F(BankOps, FetchOfANamelessEntryKeepsTheFieldText) {
    std::strcpy(edited_sprite().edit_name(), "mine");
    append(16, 16, 200);
    bank_fetch();
    EXPECT_EQ(edited_sprite().sprite_w(), 16);
    EXPECT_STREQ(edited_sprite().edit_name(), "mine");
}

TEST_F(BankOps, LongNamesFromFilesAreCutToSixteenLowerCaseCharacters) {
    append(8, 8, 200, "A_VERY_LONG_NAME_FROM_ANOTHER_TOOL");
    bank_fetch();
    // A longer copy could run on into whatever lies behind the field's buffer, which is why the
    // spare's name is checked as well.
    EXPECT_STREQ(edited_sprite().edit_name(), "a_very_long_name");
    EXPECT_STREQ(spare_sprite().edit_name(), "sprite_001") << "the buffer beside it is untouched";
}

// A name longer than the field survives a fetch and a store into its own
// entry while the field still shows its beginning; a new name in the field, or
// a store into another entry, gives the field's name as always.
TEST_F(BankOps, StoreKeepsALongNameWhileTheFieldShowsItsBeginning) {
    // The field shows only the first 16 characters, "a_very_long_spri", so a store that took its
    // name from the field alone would cut the entry's.
    const std::string long_name = "A_VERY_LONG_SPRITE_NAME_OF_FORTY_CHRS";
    const struct {
        const char* what;
        const char* field;  // what the user leaves in the field; null: as the fetch left it
        bool into_other;
        std::string stored;
    } cases[] = {
        {"fetched and stored back", nullptr, false, long_name},
        {"the same beginning typed in capitals", "A_VERY_LONG_SPRI", false, long_name},
        {"a character changed", "a_very_long_sprX", false, "A_VERY_LONG_SPRX"},
        {"a shorter name", "a_very_long", false, "A_VERY_LONG"},
        {"stored into another entry", nullptr, true, "A_VERY_LONG_SPRI"},
    };
    // The short text "a_very_long" is also a beginning of the long name, but not the full 16
    // characters a fetch puts in the field, so it counts as a new name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bank_clear();
        SPRITE_ENTRY* own = append(8, 8, 200, long_name.c_str());
        SPRITE_ENTRY* other = append(8, 8, 201, "OTHER");
        bank_select(own);
        ASSERT_EQ(bank_fetch(), BankFetch::fetched);
        // A null field leaves the lower-case text of the fetch, so the first case also shows that
        // the match with the upper-case name ignores case.
        if (c.field) std::strcpy(edited_sprite().edit_name(), c.field);
        // Selecting after the fetch changes only where the store goes; the field still holds the
        // cut name of the entry fetched.
        bank_select(c.into_other ? other : own);
        ASSERT_TRUE(bank_store());
        EXPECT_EQ(std::string(sprite_bank.current_sprite->name), c.stored);
        if (c.into_other) {
            EXPECT_EQ(std::string(own->name), long_name) << "the entry it came from keeps its name";
        }
    }
}

TEST_F(BankOps, StoreThenFetchShowsTheLowerCaseNameAgain) {
    std::strcpy(edited_sprite().edit_name(), "ship_01");
    bank_store();
    // The field is overwritten in between, so the last check can pass only if the fetch wrote the
    // name back, in lower case, from the stored SHIP_01.
    std::strcpy(edited_sprite().edit_name(), "other");
    bank_fetch();
    EXPECT_STREQ(edited_sprite().edit_name(), "ship_01");
}

// One side is enough: 40 fits, but 200 is beyond the 128 of MAX_SPRITE_SIZE. The picture is
// refused whole, not cut to fit.
TEST_F(BankOps, FetchRefusesAPictureLargerThanTheEditor) {
    SPRITE_ENTRY* e = append(200, 40, 200, "HUGE");
    const EditorState before = snapshot();
    EXPECT_EQ(bank_fetch(), BankFetch::too_big);
    expect_unchanged(before);
    EXPECT_EQ(e->bitmap->w, 200) << "the entry stays whole in the bank";
}

// ---- size --------------------------------------------------------------------

TEST_F(BankOps, SetSpriteSizeClipsThePictureAndResetsTheSelection) {
    edited_sprite().set_selection({1, 1, 2, 2});
    set_sprite_size(40, 40);
    EXPECT_TRUE(selection_is_whole_sprite());
    EXPECT_EQ(edited_sprite().selection().x2, 39);
    EXPECT_EQ(edited_sprite().work_bitmap()->cr, 40);
    EXPECT_EQ(edited_sprite().work_bitmap()->cb, 40);
    // Sizes beyond the editing bitmaps are held at their edges.
    set_sprite_size(0, 500);
    EXPECT_EQ(edited_sprite().sprite_w(), 1);
    EXPECT_EQ(edited_sprite().sprite_h(), MAX_SPRITE_SIZE);
    // The listeners hear the size after it was held at the edges: 0 became 1 and 500 became 128.
    EXPECT_EQ(heard, (std::vector<std::string>{"size 40 x 40", "size 1 x 128"}));
}

TEST_F(BankOps, DeleteAndClearTellTheirListenersFirstAndAfter) {
    append(8, 8, 200, "A");
    SPRITE_ENTRY* b = append(8, 8, 201, "B");
    heard.clear();
    // on_removing reads the entry's name, so it has to be called while the entry still exists.
    ASSERT_TRUE(bank_delete());
    EXPECT_EQ(heard, std::vector<std::string>{"removing B"});
    EXPECT_NE(sprite_bank.current_sprite, b);
    // A clear is told once for the whole bank: A goes without a "removing A".
    bank_clear();
    EXPECT_EQ(heard, (std::vector<std::string>{"removing B", "cleared"}));
}

TEST_F(BankOps, SelectMakesAnEntryCurrent) {
    SPRITE_ENTRY* a = append(8, 8, 200, "A");
    append(8, 8, 201, "B");
    bank_select(a);
    EXPECT_EQ(sprite_bank.current_sprite, a);
    expect_consistent();
}

// A load builds its entries beside the bank; only when it is done does the
// bank become them.  Memory running out while building leaves the bank as
// it was.
TEST_F(BankOps, ReplacingTheBankTakesEntriesBuiltBesideIt) {
    SPRITE_ENTRY* old = append(8, 8, 200, "OLD");
    {
        SpriteBank built;
        // Made before the failure is armed, so that the allocation that fails is one of add's.
        BitmapPtr picture(create_bitmap(4, 3));
        fail_allocation(1);
        EXPECT_FALSE(built.add("NEW", picture, 1));
        fail_allocation(0);
        EXPECT_TRUE(picture) << "a picture no entry took stays the caller's";
        EXPECT_EQ(sprite_bank.first, old);
    }
    SpriteBank built;
    // A successful add takes the picture out of its BitmapPtr. The null one gives an entry that
    // has a name but no picture.
    BitmapPtr first(create_bitmap(4, 3)), none, last(create_bitmap(2, 2));
    ASSERT_TRUE(built.add("FIRST", first, 1));
    ASSERT_TRUE(built.add("unused", none, 2));
    ASSERT_TRUE(built.add("LAST", last, 3));
    EXPECT_FALSE(first) << "the entry took it";
    heard.clear();
    // Only "cleared" is heard; the three entries that come in aren't told one by one. The one
    // added last becomes current, and the third argument of add is found again as file_serial.
    bank_replace(built, false);
    EXPECT_EQ(heard, std::vector<std::string>{"cleared"});
    const std::vector<SPRITE_ENTRY*> v = entries();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_STREQ(v[0]->name, "FIRST");
    EXPECT_EQ(v[0]->bitmap->w, 4);
    EXPECT_STREQ(v[1]->name, "unused") << "an empty entry keeps the name it was given";
    EXPECT_EQ(v[1]->bitmap, nullptr);
    EXPECT_EQ(v[2]->file_serial, 3);
    EXPECT_EQ(sprite_bank.current_sprite, v[2]);
    expect_consistent();
}

TEST_F(BankOps, CreateEditingBitmapsIsAllOrNothingAndStartsEmptyHistories) {
    // With 2 the first bitmap has been made when the second fails. It must be given up too, so
    // that both pointers are null after a failure.
    for (int failing = 1; failing <= 2; ++failing) {
        fail_allocation(failing);
        EXPECT_FALSE(create_editing_bitmaps()) << "allocation " << failing;
        EXPECT_EQ(edited_sprite().work_bitmap(), nullptr);
        EXPECT_EQ(spare_sprite().work_bitmap(), nullptr);
    }
    fail_allocation(0);
    ASSERT_TRUE(create_editing_bitmaps());
    EXPECT_EQ(edited_sprite().work_bitmap()->w, 128);
    // Allegro's create_bitmap doesn't clear the memory it hands out, so the far corner is read to
    // see that the picture starts as colour 0.
    EXPECT_EQ(getpixel(spare_sprite().work_bitmap(), 127, 127), 0);

    record_change([] { putpixel(edited_sprite().work_bitmap(), 1, 1, 5); });
    ASSERT_EQ(history_steps_back(), 1);
    ASSERT_TRUE(create_editing_bitmaps());
    EXPECT_EQ(history_steps_back(), 0) << "the old steps describe pictures that are gone";
    EXPECT_EQ(history_memory_used(), 0u);
}

}  // namespace
