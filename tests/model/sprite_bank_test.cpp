// A bank that owns its entries, on its own: the list work the editor's bank,
// a load's entries and the command line's bank share.  A bank of the test's
// own tells no listener and marks nothing unsaved; only the editor's
// operations on sprite_bank (tests/model/bank_test.cpp) do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_events.h"
#include "model/model_testing.h"
#include "model/sprite_bank.h"
#include "model/unsaved_changes.h"

namespace {

// The names in bank order, "-" for an unnamed entry, the current one in [].
std::string shown(const SPRITE_BANK& bank) {
    std::string out;
    for (const SPRITE_ENTRY* e = bank.first; e; e = e->next) {
        const std::string name = e->name ? e->name : "-";
        out += (out.empty() ? "" : " ") + (e == bank.current_sprite ? "[" + name + "]" : name);
    }
    return out;
}

// Forward and backward links agree and the count matches.
void expect_linked(const SPRITE_BANK& bank) {
    int n = 0;
    const SPRITE_ENTRY* prev = nullptr;
    for (const SPRITE_ENTRY* e = bank.first; e; prev = e, e = e->next, ++n) EXPECT_EQ(e->prev, prev) << n;
    EXPECT_EQ(n, bank.count);
}

bool add_named(SpriteBank& bank, const char* name, int w = 1) {
    BitmapPtr picture(create_bitmap(w, 1));
    return bank.add(name, picture);
}

class SpriteBankTest : public model_testing::ModelTest {};

// Each step of a script: a letter adds a sprite of that name at the end;
// "+" inserts an empty entry after the current one; "x" removes the current
// one; "<" and ">" select the first and the last entry; "T" moves the bank into a second bank
// and back, the last entry current.  Adding at the end after the other steps
// shows that the bank still knows its last entry.
struct Script {
    const char* steps;
    const char* expected;
};
const Script SCRIPTS[] = {
    {"ABC", "[A] B C"},
    {"+", "[-]"},
    {"A+B", "[A] - B"},
    {"AB<x", "[B]"},
    {"ABxC", "[B] C"},
    {"AB>xC", "[A] C"},  // removing the last entry makes the one before it current
    {"AB>+xC", "A [-] C"},
    {"Ax+B", "[-] B"},
    {"AB<xxC", "[C]"},
    {"ABTC", "A [B] C"},
    {"AxB", "[B]"},
};

TEST_F(SpriteBankTest, ScriptsOfAddInsertRemoveAndTake) {
    for (const Script& s : SCRIPTS) {
        SCOPED_TRACE(s.steps);
        SpriteBank bank;
        for (const char* c = s.steps; *c; ++c) {
            const char name[2] = {*c, 0};
            if (*c == '+') ASSERT_TRUE(bank.insert());
            else if (*c == 'x') ASSERT_TRUE(bank.remove_current());
            else if (*c == '<') bank.select(bank.first);
            else if (*c == '>') bank.select(bank.nth(bank.count - 1));
            else if (*c == 'T') {
                SpriteBank other;
                other.take(bank, false);
                EXPECT_EQ(shown(bank), "");
                bank.take(other, false);
            } else ASSERT_TRUE(add_named(bank, name));
            expect_linked(bank);
        }
        EXPECT_EQ(shown(bank), s.expected);
    }
}

TEST_F(SpriteBankTest, AnEmptyBankHasNothingToRemove) {
    SpriteBank bank;
    EXPECT_FALSE(bank.remove_current());
    ASSERT_TRUE(add_named(bank, "A"));
    ASSERT_TRUE(bank.remove_current());
    EXPECT_EQ(bank.first, nullptr);
    EXPECT_EQ(bank.current_sprite, nullptr);
    EXPECT_FALSE(bank.remove_current());
}

TEST_F(SpriteBankTest, AddTakesThePictureTheNameAndTheSerial) {
    SpriteBank bank;
    BitmapPtr picture(create_bitmap(3, 2)), none;
    BITMAP* taken = picture.get();
    ASSERT_TRUE(bank.add("HERO", picture, 7));
    ASSERT_TRUE(bank.add("", none));
    ASSERT_TRUE(bank.add(nullptr, none, 2));
    EXPECT_FALSE(picture) << "the entry took it";
    const SPRITE_ENTRY* e = bank.first;
    EXPECT_EQ(e->bitmap, taken);
    EXPECT_STREQ(e->name, "HERO");
    EXPECT_EQ(e->file_serial, 7);
    EXPECT_STREQ(e->next->name, "") << "an empty name is a name";
    EXPECT_EQ(e->next->bitmap, nullptr);
    EXPECT_EQ(e->next->next->name, nullptr);
    EXPECT_EQ(e->next->next->file_serial, 2);
    EXPECT_EQ(bank.sprites(), std::vector<SPRITE_ENTRY*>{bank.first}) << "only entries with a picture";
}

// Out of memory for the entry or for its name: the bank and the picture stay
// as they were.  An entry without a name needs one allocation only.
TEST_F(SpriteBankTest, AddWithoutMemoryChangesNothing) {
    struct Case {
        const char* name;
        int failing;
        bool added;
    };
    const Case cases[] = {{"HERO", 1, false}, {"HERO", 2, false}, {nullptr, 1, false}, {nullptr, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "unnamed") + " allocation " + std::to_string(c.failing));
        SpriteBank bank;
        ASSERT_TRUE(add_named(bank, "OLD"));
        BitmapPtr picture(create_bitmap(2, 2));
        fail_allocation(c.failing);
        const bool added = bank.add(c.name, picture);
        fail_allocation(0);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(static_cast<bool>(picture), !c.added) << "a picture no entry took stays the caller's";
        EXPECT_EQ(shown(bank), c.added ? "[OLD] -" : "[OLD]");
        expect_linked(bank);
        ASSERT_TRUE(add_named(bank, "NEXT")) << "the bank goes on after it";
        EXPECT_EQ(bank.count, c.added ? 3 : 2);
        expect_linked(bank);
    }
}

TEST_F(SpriteBankTest, InsertWithoutMemoryChangesNothing) {
    SpriteBank bank;
    ASSERT_TRUE(add_named(bank, "A"));
    fail_allocation(1);
    EXPECT_FALSE(bank.insert());
    fail_allocation(0);
    EXPECT_EQ(shown(bank), "[A]");
    expect_linked(bank);
}

TEST_F(SpriteBankTest, ClearTakeAndReplaceBitmap) {
    SpriteBank bank, other;
    ASSERT_TRUE(add_named(bank, "A"));
    ASSERT_TRUE(add_named(other, "X"));
    ASSERT_TRUE(add_named(other, "Y"));
    bank.take(other, true);
    EXPECT_EQ(shown(bank), "[X] Y") << "the old entries freed, the first taken current";
    EXPECT_EQ(other.count, 0);
    EXPECT_EQ(other.first, nullptr);

    bank.first->file_serial = 4;
    BITMAP* wide = create_bitmap(9, 1);
    bank.replace_bitmap(bank.first, BitmapPtr(wide));
    EXPECT_EQ(bank.first->bitmap, wide);
    EXPECT_STREQ(bank.first->name, "X");
    EXPECT_EQ(bank.first->file_serial, 4);

    bank.clear();
    EXPECT_EQ(shown(bank), "");
    EXPECT_EQ(bank.count, 0);
    ASSERT_TRUE(add_named(bank, "B"));
    EXPECT_EQ(shown(bank), "[B]") << "a cleared bank starts again at the first entry";
}

// A walk that remembers where it stopped must not answer from a bank that
// has changed since.
TEST_F(SpriteBankTest, NthAfterChanges) {
    SpriteBank bank;
    for (const char* n : {"A", "B", "C", "D"}) ASSERT_TRUE(add_named(bank, n));
    EXPECT_STREQ(bank.nth(3)->name, "D");
    bank.select(bank.nth(2));
    ASSERT_TRUE(bank.remove_current());
    EXPECT_STREQ(bank.nth(2)->name, "D");
    EXPECT_EQ(bank.nth(3), nullptr);
    bank.select(bank.first);
    ASSERT_TRUE(bank.insert());
    EXPECT_EQ(bank.nth(1)->name, nullptr);
    EXPECT_STREQ(bank.nth(3)->name, "D");
    EXPECT_STREQ(bank.nth(-1)->name, "A");
}

// Only the editor's own bank tells the listeners and counts as unsaved work:
// a bank made apart from it tells no one.
TEST_F(SpriteBankTest, ABankOfItsOwnTellsNoListenerAndMarksNothingUnsaved) {
    static int heard = 0;
    ModelEvents events;
    events.entry_removing = [](SPRITE_ENTRY*) { ++heard; };
    events.bank_cleared = [] { ++heard; };
    const ModelEvents saved = model_events();
    set_model_events(events);
    heard = 0;
    {
        SpriteBank bank;
        ASSERT_TRUE(add_named(bank, "A"));
        ASSERT_TRUE(bank.insert());
        ASSERT_TRUE(bank.remove_current());
        bank.clear();
    }
    set_model_events(saved);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(unsaved_changes.bank);
    EXPECT_EQ(sprite_bank.count, 0);
}

}  // namespace
