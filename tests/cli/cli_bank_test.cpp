// The command line's bank: sprites appended as a command reads or imports
// them, and memory that runs out ending the command with std::bad_alloc.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "cli/cli_bank.h"
#include "core/alloc.h"

namespace {

TEST(CliBank, AppendedSpritesKeepTheirNamesAndOrder) {
    SpriteBank bank;
    append_sprite(bank, "HERO", BitmapPtr(create_bitmap(2, 2)), 3);
    append_sprite(bank, "", BitmapPtr(create_bitmap(1, 1)));
    // A numbered file's empty image keeps the name its header gave it, so
    // that the header written back names it again.
    append_sprite(bank, "GONE", nullptr, 0);
    ASSERT_EQ(bank.count, 3);
    const SPRITE_ENTRY* e = bank.first;
    EXPECT_EQ(bank.current_sprite, e);
    EXPECT_EQ(entry_name(e), "HERO");
    EXPECT_EQ(e->file_serial, 3);
    EXPECT_EQ(e->next->name, nullptr) << "an empty name is no name";
    EXPECT_EQ(entry_name(e->next), "");
    EXPECT_STREQ(e->next->next->name, "GONE");
    EXPECT_EQ(e->next->next->bitmap, nullptr);
    EXPECT_EQ(bank.sprites().size(), 2u);
}

TEST(CliBank, AppendWithoutMemoryThrowsAndLeavesTheBankAsItWas) {
    for (int failing = 1; failing <= 2; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing));
        SpriteBank bank;
        append_sprite(bank, "OLD", BitmapPtr(create_bitmap(1, 1)));
        BitmapPtr picture(create_bitmap(2, 2));
        fail_allocation(failing);
        EXPECT_THROW(append_sprite(bank, "NEW", std::move(picture)), std::bad_alloc);
        fail_allocation(0);
        EXPECT_EQ(bank.count, 1);
        EXPECT_EQ(bank.first->next, nullptr);
        append_sprite(bank, "NEXT", BitmapPtr(create_bitmap(1, 1)));
        EXPECT_EQ(entry_name(bank.first->next), "NEXT");
    }
}

}  // namespace
