// The bank list: cells, thumbnails, names, scrolling, clicks and the four
// bank buttons, checked on the screen's pixels.
#include <string>

#include "edit/bank_testing.h"
#include "shell/status_line.h"

using namespace bank_testing;

namespace {

class BankList : public BankTest {
protected:
    DATAFILE* small_font_entry = nullptr;
    void* saved_small_font = nullptr;

    void SetUp() override {
        BankTest::SetUp();
        // Names in solid 4 x 6 blocks (see block_font).
        small_font_entry = &res_data[RES_FONT_SMALL];
        saved_small_font = small_font_entry->dat;
        small_font_entry->dat = block_font();
    }
    void TearDown() override {
        small_font_entry->dat = saved_small_font;
        BankTest::TearDown();
    }

    // First and last x of the white run in row y that contains x_inside, or
    // {-1, -1} when that pixel is not white.
    std::pair<int, int> white_run(int x_inside, int y) const {
        const int white = slot(gui::SLOT_WHITE);
        if (getpixel(screen, x_inside, y) != white) return {-1, -1};
        int a = x_inside, b = x_inside;
        while (getpixel(screen, a - 1, y) == white) --a;
        while (getpixel(screen, b + 1, y) == white) ++b;
        return {a, b};
    }
};

// ---- thumbnails ------------------------------------------------------------

struct Thumb {
    int w, h;    // sprite
    int tw, th;  // as shown
};

class BankListThumbnail : public BankList, public ::testing::WithParamInterface<Thumb> {};

TEST_P(BankListThumbnail, IsScaledCentredAndSurroundedByColorZero) {
    const Thumb t = GetParam();
    constexpr int COLOR = 200;
    append(t.w, t.h, COLOR);  // no name: nothing is written under it
    draw_list();

    const int x = cell_x(0), y = cell_y(0);
    int count = 0, other = 0;
    int left = 9999, top = 9999, right = -1, bottom = -1;
    for (int py = y; py <= y + 68; ++py)
        for (int px = x; px <= x + 63; ++px) {
            const int c = getpixel(screen, px, py);
            if (c == COLOR) {
                ++count;
                left = std::min(left, px), right = std::max(right, px);
                top = std::min(top, py), bottom = std::max(bottom, py);
            } else if (c != 0) {
                ++other;
            }
        }
    EXPECT_EQ(count, t.tw * t.th);
    EXPECT_EQ(other, 0) << "the area around the thumbnail is colour 0";
    EXPECT_EQ(left, x + 32 - t.tw / 2);
    EXPECT_EQ(top, y + 32 - t.th / 2);
    EXPECT_EQ(right - left + 1, t.tw);
    EXPECT_EQ(bottom - top + 1, t.th);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BankListThumbnail,
    ::testing::Values(Thumb{16, 16, 32, 32}, Thumb{40, 40, 40, 40}, Thumb{100, 50, 50, 25},
                      Thumb{32, 20, 64, 40}, Thumb{33, 10, 33, 10}, Thumb{64, 64, 64, 64},
                      Thumb{65, 10, 32, 5}, Thumb{128, 128, 64, 64}, Thumb{1, 1, 2, 2},
                      // Larger than the editor (from another tool's file): still fits.
                      Thumb{200, 100, 50, 25}));

// ---- cells -------------------------------------------------------------------

TEST_F(BankList, UsedVacantAndCurrentCellsAreFramedAsDrawn) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    append(8, 8, 201);
    sprite_bank.current_sprite = a;
    draw_list();
    const int grey = slot(gui::SLOT_DARK_GREY), black = slot(gui::SLOT_BLACK), white = slot(gui::SLOT_WHITE);

    // Cell 1, used: its right and bottom edges, and its top edge (row 0).
    const int x1 = cell_x(1), y1 = cell_y(1);
    EXPECT_EQ(getpixel(screen, x1 + 64, y1 + 20), grey);
    EXPECT_EQ(getpixel(screen, x1 + 20, y1 + 69), grey);
    EXPECT_EQ(getpixel(screen, x1 + 20, y1 - 1), grey);

    // Cell 0, current: the white rectangle around it.
    const int x0 = cell_x(0), y0 = cell_y(0);
    EXPECT_EQ(getpixel(screen, x0 - 1, y0 + 20), white);
    EXPECT_EQ(getpixel(screen, x0 + 64, y0 + 20), white);
    EXPECT_EQ(getpixel(screen, x0 + 20, y0 - 1), white);
    EXPECT_EQ(getpixel(screen, x0 + 20, y0 + 69), white);

    // Cells 2 to 7 are vacant: black, with the left edge of column 0.
    for (int i = 2; i < 8; ++i) EXPECT_EQ(getpixel(screen, cell_x(i) + 30, cell_y(i) + 30), black) << i;
    EXPECT_EQ(getpixel(screen, cell_x(2) - 1, cell_y(2) + 30), black);
    // The list's own sunken outline.
    EXPECT_EQ(getpixel(screen, LIST_X, LIST_Y + 10), slot(gui::SLOT_DARK_BLUE));
}

TEST_F(BankList, AnEmptyEntryShowsEmptyCentredUnderItsArea) {
    append(0, 0, -1);
    draw_list();
    const int x = cell_x(0), y = cell_y(0);
    // "EMPTY": 5 blocks of 4 pixels centred on x + 32.
    EXPECT_EQ(white_run(x + 32, y + 66), std::make_pair(x + 22, x + 41));
    EXPECT_EQ(getpixel(screen, x + 32, y + 30), 0);
}

TEST_F(BankList, NamesAreDrawnCentredInTheSmallFontAndTheFontIsRestored) {
    append(8, 8, 200, "ABCD");
    FONT* before = font;
    draw_list();
    const int x = cell_x(0), y = cell_y(0);
    EXPECT_EQ(white_run(x + 32, y + 64), std::make_pair(x + 24, x + 39));
    EXPECT_EQ(getpixel(screen, x + 32, y + 63), 0) << "the name starts at y + 64";
    EXPECT_EQ(font, before);
}

// Long names side by side used to print over each other: each is cut to
// the characters that fit under its own picture.
TEST_F(BankList, LongNamesSideBySideEachStayInsideTheirOwnCell) {
    const std::string name(24, 'W');  // 96 pixels: more than a cell
    append(8, 8, 200, name.c_str());
    append(8, 8, 201, name.c_str());
    append(8, 8, 202, "SHORT");
    append(8, 8, 203, name.c_str());
    append(8, 8, 204);  // current: its white frame is two rows down
    draw_list();
    const int y = cell_y(0) + 66;
    // Sixteen 4-pixel blocks fill the 64 pixels under each picture exactly.
    EXPECT_EQ(white_run(cell_x(0) + 40, y), std::make_pair(cell_x(0), cell_x(0) + 63));
    EXPECT_EQ(white_run(cell_x(1) + 40, y), std::make_pair(cell_x(1), cell_x(1) + 63));
    EXPECT_EQ(white_run(cell_x(3) + 40, cell_y(3) + 66), std::make_pair(cell_x(3), cell_x(3) + 63));
    EXPECT_EQ(white_run(cell_x(2) + 32, cell_y(2) + 66), std::make_pair(cell_x(2) + 22, cell_x(2) + 41))
        << "a name that fits is centred";
}

TEST_F(BankList, ANameWiderThanTheListNeverDrawsOutsideIt) {
    clear_to_color(screen, 250);
    const std::string name(40, 'W');  // 160 pixels
    append(8, 8, 200, name.c_str());
    append(8, 8, 201);
    append(8, 8, 202);  // current: its white frame is a row down
    draw_list();
    const int y = cell_y(0) + 66;
    EXPECT_EQ(white_run(cell_x(0) + 40, y), std::make_pair(cell_x(0), cell_x(0) + 63));
    EXPECT_EQ(getpixel(screen, LIST_X - 1, y), 250);
    EXPECT_EQ(getpixel(screen, LIST_X + LIST_W + 1, y), 250);
}

// The whole name on the status line while the pointer is on a named entry,
// and the line cleared when it leaves, whatever is under it then.
TEST_F(BankList, ThePointerOnAnEntryShowsItsWholeNameOnTheStatusLine) {
    append(8, 8, 200, "A_SIXTEEN_LETTER");
    append(8, 8, 201, "SECOND");
    append(0, 0, -1);  // empty
    auto idle_at = [&](int x, int y) {
        harness::play("move " + std::to_string(x) + " " + std::to_string(y));
        sprite_list_proc(MSG_IDLE, &list, 0);
        return std::string(status_text());
    };
    EXPECT_EQ(idle_at(cell_x(0) + 10, cell_y(0) + 10), "A_SIXTEEN_LETTER        ");
    EXPECT_EQ(idle_at(cell_x(1) + 50, cell_y(1) + 60), "SECOND                  ");
    EXPECT_EQ(idle_at(cell_x(2) + 10, cell_y(2) + 10), "") << "an empty entry has no name";
    EXPECT_EQ(idle_at(cell_x(0) + 10, cell_y(0) + 10), "A_SIXTEEN_LETTER        ");
    EXPECT_EQ(idle_at(cell_x(5) + 10, cell_y(5) + 10), "") << "a vacant cell";
    EXPECT_EQ(idle_at(cell_x(1) + 10, cell_y(1) + 10), "SECOND                  ");
    sprite_list_proc(MSG_LOSTMOUSE, &list, 0);
    EXPECT_EQ(std::string(status_text()), "");

    // Away from the list the status line belongs to others: the list leaves
    // their texts alone.
    status_show("x :   3  y :   5        ");
    EXPECT_EQ(idle_at(200, 100), "x :   3  y :   5        ");
    // A name longer than the line holds (from another tool's file) is cut.
    append(8, 8, 202, "A_NAME_FROM_ANOTHER_TOOL_THAT_GOES_ON");
    draw_list();
    EXPECT_EQ(idle_at(cell_x(3) + 10, cell_y(3) + 10), "A_NAME_FROM_ANOTHER_TOOL");
}

// With the editor's own small font: the underscore lies above the selected
// entry's white frame, not on it.
TEST_F(BankList, AnUnderscoreInTheSelectedEntrysNameIsNotHiddenByTheFrame) {
    DATAFILE* real = load_datafile(PELKIN_BUILD_DIR "/pelkin.dat");
    ASSERT_NE(real, nullptr);
    FONT* small = static_cast<FONT*>(real[RES_FONT_SMALL].dat);
    small_font_entry->dat = small;
    append(8, 8, 200, "A_B");
    draw_list();
    const int x = cell_x(0), y = cell_y(0);
    const int left = x + 32 - text_length(small, "A_B") / 2 + text_length(small, "A");
    const int white = slot(gui::SLOT_WHITE);
    int above_frame = 0;
    for (int px = left; px < left + text_length(small, "_"); ++px)
        for (int py = y + 64; py < y + 69; ++py) above_frame += getpixel(screen, px, py) == white;
    EXPECT_GE(above_frame, 3) << "the underscore's pixels";
    EXPECT_EQ(getpixel(screen, x + 20, y + 69), white) << "the frame is there";
    small_font_entry->dat = saved_small_font;
    unload_datafile(real);
}

// ---- scrolling -----------------------------------------------------------------

struct Rows {
    int count, total_rows;
};

class BankListRows : public BankList, public ::testing::WithParamInterface<Rows> {};

TEST_P(BankListRows, TotalRowsFollowTheCount) {
    for (int i = 0; i < GetParam().count; ++i) bank_insert();
    bank_list_update_scroll();
    EXPECT_EQ(bar.d2, GetParam().total_rows);
    EXPECT_EQ(bar.bg, 4);
    EXPECT_EQ(bar.d1, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, BankListRows,
                         ::testing::Values(Rows{0, 1}, Rows{1, 1}, Rows{2, 1}, Rows{3, 2}, Rows{8, 4},
                                           Rows{9, 5}, Rows{10, 5}, Rows{11, 6}));

TEST_F(BankList, NineEntriesScrollFromRowZeroToRowOne) {
    for (int i = 0; i < 9; ++i) bank_insert();
    bank_list_update_scroll();
    ASSERT_EQ(bar.d2, 5);

    bar.d1 = 3;
    bank_list_update_scroll();
    EXPECT_EQ(bar.d1, 1) << "a first row beyond the last page comes back";

    // Dragging the thumb to the bottom of the bar stops at row 1.
    bar.d1 = 0;
    harness::play("move 628 299\npress 1\nwait 30\nmove 628 400\nwait 30\nrelease");
    gui::send_message(&bar, MSG_CLICK, 0);
    EXPECT_EQ(bar.d1, 1);
}

TEST_F(BankList, FewerEntriesPullTheFirstRowBack) {
    for (int i = 0; i < 9; ++i) bank_insert();
    bank_list_update_scroll();
    bar.d1 = 1;
    bank_delete();
    bank_list_update_scroll();
    EXPECT_EQ(bar.d2, 4);
    EXPECT_EQ(bar.d1, 0);
}

TEST_F(BankList, TheFirstCellShowsEntryTwiceTheFirstRow) {
    for (int i = 0; i < 6; ++i) append(8, 8, 200 + i);
    bank_list_update_scroll();
    bar.d1 = 1;
    draw_list();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(getpixel(screen, cell_x(i) + 32, cell_y(i) + 32), 202 + i) << i;
    for (int i = 4; i < 8; ++i) EXPECT_EQ(getpixel(screen, cell_x(i) + 32, cell_y(i) + 32), slot(gui::SLOT_BLACK));
}

TEST_F(BankList, ThousandsOfEntriesShowTheLastPage) {
    constexpr int COUNT = 5001;
    for (int i = 0; i < COUNT; ++i) append(8, 8, 10 + i % 200);
    bank_list_update_scroll();
    ASSERT_EQ(bar.d2, 2501);
    bar.d1 = bar.d2 - 4;
    draw_list();
    const int first = 2 * bar.d1;  // 4994
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(getpixel(screen, cell_x(i) + 32, cell_y(i) + 32), 10 + (first + i) % 200) << i;
    EXPECT_EQ(getpixel(screen, cell_x(7) + 32, cell_y(7) + 32), slot(gui::SLOT_BLACK));

    // A click there selects the entry it shows.
    harness::play("move " + std::to_string(cell_x(3) + 5) + " " + std::to_string(cell_y(3) + 5) +
                  "\npress 1\nwait 10\nrelease");
    gui::send_message(&list, MSG_CLICK, 0);
    EXPECT_EQ(sprite_bank.current_sprite, bank_nth(first + 3));
}

// ---- clicks --------------------------------------------------------------------

struct Click {
    int x, y;
    int selected;  // index of the entry made current, -1 for none
};

class BankListClick : public BankList, public ::testing::WithParamInterface<Click> {};

TEST_P(BankListClick, SelectsTheEntryUnderThePointer) {
    for (int i = 0; i < 5; ++i) append(8, 8, 200 + i);
    sprite_bank.current_sprite = bank_nth(0);
    const Click k = GetParam();
    harness::play("move " + std::to_string(k.x) + " " + std::to_string(k.y) + "\npress 1\nwait 40\nrelease\nwait 5");
    EXPECT_EQ(gui::send_message(&list, MSG_CLICK, 0), D_O_K);
    EXPECT_EQ(input::mouse_b(), 0) << "the click waits for the release";
    EXPECT_EQ(sprite_bank.current_sprite, bank_nth(k.selected < 0 ? 0 : k.selected));
    if (k.selected > 0) {
        // The list was redrawn with the new current cell.
        EXPECT_EQ(getpixel(screen, cell_x(k.selected) - 1, cell_y(k.selected) + 20), slot(gui::SLOT_WHITE));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, BankListClick,
    ::testing::Values(Click{LIST_X + 2 + 65 + 10, LIST_Y + 3 + 10, 1},          // cell 1
                      Click{LIST_X + 2 + 64, LIST_Y + 3 + 140 + 69, 4},        // cell 4, its far corner
                      Click{LIST_X + 1, LIST_Y + 40, -1},                      // left margin
                      Click{LIST_X + 30, LIST_Y + 2, -1},                      // top margin
                      Click{LIST_X + 2 + 65 + 10, LIST_Y + 3 + 140 + 10, -1},  // cell 5: vacant
                      Click{LIST_X + 2 + 130 + 1, LIST_Y + 20, -1}));          // right of the columns

// ---- buttons -------------------------------------------------------------------

TEST_F(BankList, InsertButtonAddsAnEmptyEntryAndRedraws) {
    SPRITE_ENTRY* a = append(8, 8, 200);
    bank_insert_action(nullptr, 1);
    EXPECT_EQ(sprite_bank.count, 2);
    EXPECT_EQ(sprite_bank.current_sprite, a);
    EXPECT_EQ(bar.d2, 1);
    // The new entry shows "EMPTY" in cell 1.
    EXPECT_NE(white_run(cell_x(1) + 32, cell_y(1) + 66).first, -1);
    EXPECT_FALSE(message_was_shown());
}

TEST_F(BankList, InsertButtonFailingShowsTheMessageAndChangesNothing) {
    for (int i = 0; i < 8; ++i) append(8, 8, 200);
    bank_list_update_scroll();
    fail_allocation(1);
    bank_insert_action(nullptr, 1);
    fail_allocation(0);
    EXPECT_TRUE(message_was_shown());
    EXPECT_EQ(sprite_bank.count, 8);
    EXPECT_EQ(bar.d2, 4);
    expect_consistent();
}

TEST_F(BankList, DeleteButtonRemovesTheCurrentEntryAndFixesTheRange) {
    for (int i = 0; i < 9; ++i) append(8, 8, 200);
    bank_list_update_scroll();
    bar.d1 = 1;
    bank_delete_action(nullptr, 1);
    EXPECT_EQ(sprite_bank.count, 8);
    EXPECT_EQ(bar.d2, 4);
    EXPECT_EQ(bar.d1, 0);
    expect_consistent();
}

TEST_F(BankList, DeleteButtonOnAnEmptyBankDoesNothing) {
    BITMAP* before = harness::copy_screen();
    bank_delete_action(nullptr, 1);
    EXPECT_EQ(sprite_bank.count, 0);
    EXPECT_FALSE(message_was_shown());
    EXPECT_EQ(harness::count_differences(before, screen), 0);
    destroy_bitmap(before);
}

TEST_F(BankList, StoreAndFetchButtonsMoveTheSpriteBothWays) {
    std::strcpy(edited_sprite().edit_name(), "coin");
    paint_pattern(1);
    bank_store_action(nullptr, 1);
    ASSERT_EQ(sprite_bank.count, 1);
    EXPECT_STREQ(sprite_bank.current_sprite->name, "COIN");
    // The stored entry is shown at once.
    EXPECT_EQ(getpixel(screen, cell_x(0) + 16, cell_y(0) + 16), getpixel(edited_sprite().work_bitmap(), 8, 8));

    std::strcpy(edited_sprite().edit_name(), "other");
    clear_to_color(edited_sprite().work_bitmap(), 0);
    bank_fetch_action(nullptr, 1);
    EXPECT_STREQ(edited_sprite().edit_name(), "coin");
    EXPECT_TRUE(same_pixels(edited_sprite().work_bitmap(), 0, 0, sprite_bank.current_sprite->bitmap, 0, 0, 32, 32));
}

TEST_F(BankList, StoreButtonOnAnEmptyBankCountsItsFirstRow) {
    bar.d2 = 0;
    bank_store_action(nullptr, 1);
    ASSERT_EQ(sprite_bank.count, 1);
    EXPECT_EQ(bar.d2, 1);
    EXPECT_FALSE(message_was_shown());
}

// Empty bank: allocation 1 the entry, 2 the name, 3 the picture; otherwise 1
// the name, 2 the picture.  Each shows message 1.
TEST_F(BankList, StoreButtonFailingShowsTheMessage) {
    for (bool empty_bank : {true, false}) {
        for (int failing = 1; failing <= (empty_bank ? 3 : 2); ++failing) {
            SCOPED_TRACE((empty_bank ? "empty bank, allocation " : "allocation ") + std::to_string(failing));
            bank_clear();
            if (!empty_bank) append(8, 8, 200, "KEPT");
            harness::forget_esc();
            fail_allocation(failing);
            bank_store_action(nullptr, 1);
            fail_allocation(0);
            EXPECT_TRUE(message_was_shown());
            expect_consistent();
        }
    }
}

TEST_F(BankList, FailedStoreRedrawsTheEntryAsEmpty) {
    append(8, 8, 200, "KEPT");
    draw_list();
    fail_allocation(2);  // the picture
    bank_store_action(nullptr, 1);
    fail_allocation(0);
    ASSERT_TRUE(message_was_shown());
    // The list shows "EMPTY" now: the area of the old picture is colour 0.
    EXPECT_EQ(getpixel(screen, cell_x(0) + 32, cell_y(0) + 32), 0);
}

TEST_F(BankList, FetchButtonTellsWhyAnEntryIsNotFetched) {
    bank_fetch_action(nullptr, 1);
    append(0, 0, -1, "NAMED");
    bank_fetch_action(nullptr, 1);
    EXPECT_FALSE(message_was_shown()) << "nothing to fetch is no failure";
    append(200, 40, 200, "HUGE");
    bank_fetch_action(nullptr, 1);
    EXPECT_TRUE(message_was_shown()) << "a picture larger than the editor";
    EXPECT_EQ(edited_sprite().sprite_w(), 32);
}

// The Misc panel's size controls follow every change of the sprite's size.
TEST_F(BankList, SizeChangesReachTheMiscPanel) {
    append(100, 20, 0, "WALKER");
    bank_fetch_action(nullptr, 1);
    EXPECT_FALSE(square_bitmap) << "a 100 x 20 sprite cannot stay square";
    EXPECT_EQ(misc_size.width_slider, 92);
    EXPECT_EQ(misc_size.height_slider, 12);

    square_bitmap = true;
    set_sprite_size(40, 40);
    EXPECT_TRUE(square_bitmap) << "equal sides leave Square bitmap alone";
    EXPECT_EQ(misc_size.tentative_w, 40);
    EXPECT_EQ(misc_size.tentative_h, 40);
    set_sprite_size(20, 30);
    EXPECT_FALSE(square_bitmap);
    EXPECT_EQ(misc_size.tentative_w, 20);
    EXPECT_EQ(misc_size.height_slider, 22);
}

}  // namespace
