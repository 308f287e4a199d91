// The Tools panel: its pictures where the layout puts them, the filter list
// (names, scroll range, a click applies the filter under it, a click below the
// last filter does nothing), the wrap check box, the buttons' operations, the
// held shift, and the keyboard objects every panel carries.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "gui/colors.h"
#include "gui/widgets.h"
#include "model/palette.h"
#include "model/sprite.h"
#include "ops/filter_apply.h"
#include "ops/filter_file.h"
#include "ops/ops_test_support.h"
#include "ops/sprite_ops.h"
#include "panels/tools_panel.h"
#include "shell/settings.h"

namespace {

using ops_test::area_differences;
using ops_test::copy_of;

constexpr int LIST_X = 374, LIST_Y = 323, LIST_W = 109;
constexpr int BAR_X = 486, BAR_Y = 342, BAR_H = 116;

using harness::slot;

class ToolsPanelTest : public tool_test::ToolsTest {
protected:
    // Test filters (the list's globals point at them while a test runs).
    std::vector<FILTER> filters;
    std::vector<FILTER*> list;
    std::vector<std::string> names;
    PALETTE saved_palette;
    BITMAP* before = nullptr;

    void SetUp() override {
        ToolsTest::SetUp();
        for (int i = 0; i < 256; ++i) saved_palette[i] = edit_palette[i];
        // Distinct entries: a filter that moves colours moves pixel values.
        for (int i = 0; i < 256; ++i) {
            edit_palette[i].r = static_cast<unsigned char>(i & 63);
            edit_palette[i].g = static_cast<unsigned char>((i >> 6) * 21);
            edit_palette[i].b = 7;
        }
        for (int y = 0; y < SPRITE; ++y)
            for (int x = 0; x < SPRITE; ++x)
                putpixel(edited_sprite().work_bitmap(), x, y, (x * 5 + y * 3) % 7 == 0 ? 0 : 20 + x + 2 * y);
        before = copy_of(edited_sprite().work_bitmap());
        edited_sprite().set_selection(Selection{4, 6, 17, 13});
        set_filter_wrap(true);
        tools_panel_dialog[TOOLS_SCROLLBAR].d1 = 0;
        show_panel();
    }
    void TearDown() override {
        filter_list = nullptr;
        filter_count = 0;
        set_filter_wrap(true);
        tools_panel_dialog[TOOLS_SCROLLBAR].d1 = 0;
        for (int i = 0; i < 256; ++i) edit_palette[i] = saved_palette[i];
        destroy_bitmap(before);
        ToolsTest::TearDown();
    }
    void show_panel() {
        gui::dialog_broadcast(tools_panel_dialog, MSG_START, 0);
        gui::dialog_broadcast(tools_panel_dialog, MSG_DRAW, 0);
        draw_screen();
    }
    // A filter taking each pixel's colour from its neighbour (dx, dy); none
    // (0, 0 with a zero centre) makes everything black.
    void add_filter(const std::string& name, int dx, int dy, int coefficient = 1) {
        FILTER f{};
        f.divisor = 1;
        f.kernel[5 * (dy + 2) + (dx + 2)] = coefficient;
        filters.push_back(f);
        names.push_back(name);
    }
    // Makes the filters added so far the filter list.
    void install_filters() {
        list.clear();
        for (size_t i = 0; i < filters.size(); ++i) {
            filters[i].filter_name = &names[i][0];
            list.push_back(&filters[i]);
        }
        list.push_back(nullptr);
        filter_list = list.data();
        filter_count = static_cast<int>(filters.size());
        gui::redraw_object(&tools_panel_dialog[TOOLS_SCROLLBAR]);
    }
    static int click(int index, int x, int y, int buttons = 1, int hold_ms = 30) {
        harness::play("move " + std::to_string(x) + " " + std::to_string(y) + "\npress " + std::to_string(buttons) +
                      "\nwait " + std::to_string(hold_ms) + "\nrelease\nwait 10\n");
        return gui::send_message(&tools_panel_dialog[index], MSG_CLICK, 0);
    }
    static void click_object(int index, int buttons = 1) {
        const DIALOG& d = tools_panel_dialog[index];
        click(index, d.x + d.w / 2, d.y + d.h / 2, buttons);
    }
    static void click_row(int row) { click(TOOLS_FILTER_LIST, LIST_X + 20, LIST_Y + 1 + 17 * row + 8); }
    int sprite_changes() const { return area_differences(edited_sprite().work_bitmap(), before, SPRITE, SPRITE); }
    // Pixels of `color` in the rectangle.
    static int count(int x1, int y1, int x2, int y2, int color) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += getpixel(screen, x, y) == color;
        return n;
    }
};

// ---- layout ---------------------------------------------------------------------------------

TEST_F(ToolsPanelTest, EveryPictureIsDrawnWhereTheLayoutPutsIt) {
    struct Place {
        int picture, x, y;
    };
    const Place places[] = {
        {91, 119, 347},  {104, 152, 347}, {89, 185, 347},  {69, 119, 380}, {55, 152, 380}, {87, 185, 380},
        {60, 239, 347},  {58, 239, 380},  {37, 294, 367},  {32, 119, 420}, {30, 206, 420}, {77, 294, 420},
        {14, 486, 460},  {20, 486, 325},  {22, 122, 457},
    };
    for (const Place& p : places) {
        EXPECT_EQ(getpixel(screen, p.x, p.y), fake_resources::picture_color(p.picture))
            << "picture " << p.picture << " at (" << p.x << ", " << p.y << ")";
        EXPECT_NE(getpixel(screen, p.x - 1, p.y - 1), fake_resources::picture_color(p.picture))
            << "picture " << p.picture << " starts further up or left";
    }
    // The panels, the frame around the list and the wells behind the icons.
    EXPECT_EQ(getpixel(screen, 109, 322), slot(gui::SLOT_BLUE));
    EXPECT_EQ(getpixel(screen, 108 + 187 + 1, 330), slot(gui::SLOT_BLACK)) << "drop shadow";
    EXPECT_EQ(getpixel(screen, 372, 400), slot(gui::SLOT_LIGHT_BLUE)) << "raised frame";
    EXPECT_EQ(getpixel(screen, 218, 350), slot(gui::SLOT_LIGHT_BLUE)) << "right edge of the shift well";
    EXPECT_EQ(getpixel(screen, 236, 350), slot(gui::SLOT_BLUE)) << "between the two wells";
}

// ---- the filter list -------------------------------------------------------------------------

TEST_F(ToolsPanelTest, TheListShowsOneNamePerRowAndEmptyRowsBlack) {
    add_filter("Left", 1, 0);
    add_filter("Up", 0, 1);
    add_filter("Black", 0, 0, 0);
    install_filters();
    gui::redraw_object(&tools_panel_dialog[TOOLS_FILTER_LIST]);
    for (int r = 0; r < FILTER_LIST_ROWS; ++r) {
        const int top = LIST_Y + 1 + 17 * r, bottom = top + 16;
        const int white = count(LIST_X + 1, top, LIST_X + LIST_W - 1, bottom, slot(gui::SLOT_WHITE));
        const int black = count(LIST_X + 1, top, LIST_X + LIST_W - 1, bottom, slot(gui::SLOT_BLACK));
        if (r < 3) EXPECT_GT(white, 0) << "row " << r;
        else EXPECT_EQ(black, (LIST_W - 1) * 17) << "row " << r;
    }
    // "Black" is longer than "Up": the names are the filters', in list order.
    EXPECT_GT(count(LIST_X + 1, LIST_Y + 35, LIST_X + LIST_W - 1, LIST_Y + 51, slot(gui::SLOT_WHITE)),
              count(LIST_X + 1, LIST_Y + 18, LIST_X + LIST_W - 1, LIST_Y + 34, slot(gui::SLOT_WHITE)));
}

TEST_F(ToolsPanelTest, TheScrollBarCountsTheFiltersNineToAPage) {
    for (int i = 0; i < 12; ++i) add_filter("F" + std::to_string(i), 0, 0);
    install_filters();
    const DIALOG& bar = tools_panel_dialog[TOOLS_SCROLLBAR];
    EXPECT_EQ(bar.d2, 12);
    // The thumb covers 9 of 12 rows: 116 * 9 / 12 = 87 pixels.
    EXPECT_EQ(getpixel(screen, BAR_X + 5, BAR_Y + 86), slot(gui::SLOT_YELLOW));
    EXPECT_EQ(getpixel(screen, BAR_X + 5, BAR_Y + 88), slot(gui::SLOT_BLACK));
    // The arrow steps the list down to its last page and no further.
    for (int i = 0; i < 5; ++i) click_object(TOOLS_ARROW_DOWN);
    EXPECT_EQ(bar.d1, 3);
}

TEST_F(ToolsPanelTest, AClickOnANameAppliesThatFilterCountingFromTheFirstShown) {
    for (int i = 0; i < 10; ++i) add_filter("Black" + std::to_string(i), 0, 0, 0);
    add_filter("Left", 1, 0);
    install_filters();
    tools_panel_dialog[TOOLS_SCROLLBAR].d1 = 2;  // row 8 shows filter 10
    gui::redraw_object(&tools_panel_dialog[TOOLS_SCROLLBAR]);
    click_row(8);
    int wrong = 0;
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) {
            const bool inside = x >= 4 && x <= 17 && y >= 6 && y <= 13;
            if (getpixel(edited_sprite().work_bitmap(), x, y) != getpixel(before, inside ? x + 1 : x, y)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(canvas_mismatches(), 0);
    EXPECT_EQ(history_steps_back(), 1);
    history_back();
    EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), before, SPRITE, SPRITE), 0) << "one step back";
}

TEST_F(ToolsPanelTest, AClickBelowTheLastFilterDoesNothing) {
    add_filter("Left", 1, 0);
    add_filter("Up", 0, 1);
    install_filters();
    click_row(4);
    activate_filter_entry(2);
    EXPECT_EQ(sprite_changes(), 0);
    EXPECT_EQ(history_steps_back(), 0);

    filter_list = nullptr;  // no filter file at all
    filter_count = 0;
    click_row(0);
    EXPECT_EQ(sprite_changes(), 0);
}

TEST_F(ToolsPanelTest, TheWrapSettingFollowsTheBoxWhenAFilterIsAppliedNotWhenClicked) {
    add_filter("Left", 1, 0);
    install_filters();
    edited_sprite().set_selection(whole_sprite());
    click(TOOLS_WRAP_CHECKBOX, 130, 465);
    EXPECT_FALSE(tools_panel_dialog[TOOLS_WRAP_CHECKBOX].flags & D_SELECTED);
    EXPECT_TRUE(filter_wrap) << "taken only when a filter is applied";
    click_row(0);
    EXPECT_FALSE(filter_wrap);
    // Without wrap the right-hand column takes the black outside: the entry
    // nearest to black, entry 0 here.
    for (int y = 0; y < SPRITE; ++y) ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), SPRITE - 1, y), 0) << y;

    set_filter_wrap(true);
    EXPECT_TRUE(tools_panel_dialog[TOOLS_WRAP_CHECKBOX].flags & D_SELECTED);
    blit(before, edited_sprite().work_bitmap(), 0, 0, 0, 0, SPRITE, SPRITE);
    click_row(0);
    for (int y = 0; y < SPRITE; ++y)
        ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), SPRITE - 1, y), getpixel(before, 0, y)) << y;
}

// ---- the operation buttons ------------------------------------------------------------------

TEST_F(ToolsPanelTest, EachButtonRunsItsOperationOnTheSelection) {
    using Op = std::function<void(const OpTarget&, const Selection&)>;
    struct Case {
        int object;
        int buttons;
        Op op;
    };
    current_color = 250;
    second_color = 251;
    const Case cases[] = {
        {TOOLS_TURN_ANTICLOCKWISE, 1, [](auto& t, auto& s) { turn_block(t, s, TURN_ANTICLOCKWISE); }},
        {TOOLS_SHIFT_UP, 1, [](auto& t, auto& s) { shift_block(t, s, SHIFT_UP); }},
        {TOOLS_TURN_CLOCKWISE, 1, [](auto& t, auto& s) { turn_block(t, s, TURN_CLOCKWISE); }},
        {TOOLS_SHIFT_LEFT, 1, [](auto& t, auto& s) { shift_block(t, s, SHIFT_LEFT); }},
        {TOOLS_SHIFT_DOWN, 1, [](auto& t, auto& s) { shift_block(t, s, SHIFT_DOWN); }},
        {TOOLS_SHIFT_RIGHT, 1, [](auto& t, auto& s) { shift_block(t, s, SHIFT_RIGHT); }},
        {TOOLS_FLIP_UPSIDE_DOWN, 1, [](auto& t, auto& s) { flip_block(t, s, FLIP_UPSIDE_DOWN); }},
        {TOOLS_FLIP_LEFT_TO_RIGHT, 1, [](auto& t, auto& s) { flip_block(t, s, FLIP_LEFT_TO_RIGHT); }},
        {TOOLS_OUTLINE, 1, [](auto& t, auto& s) { outline_block(t, s, 250); }},
        {TOOLS_OUTLINE, 2, [](auto& t, auto& s) { outline_block(t, s, 251); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("object " + std::to_string(c.object) + " button " + std::to_string(c.buttons));
        blit(before, edited_sprite().work_bitmap(), 0, 0, 0, 0, SPRITE, SPRITE);
        draw_screen();
        BitmapPtr expected(copy_of(before));
        c.op(OpTarget{expected.get(), SPRITE, SPRITE}, edited_sprite().selection());
        click_object(c.object, c.buttons);
        EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), expected.get(), SPRITE, SPRITE), 0);
        EXPECT_EQ(canvas_mismatches(), 0);
        history_back();
        EXPECT_EQ(area_differences(edited_sprite().work_bitmap(), before, SPRITE, SPRITE), 0) << "one step back";
    }
}

TEST_F(ToolsPanelTest, CopyThenPasteElsewhereAndCut) {
    click_object(TOOLS_COPY);
    ASSERT_NE(clipboard_bitmap, nullptr);
    EXPECT_EQ(sprite_changes(), 0);
    edited_sprite().set_selection(Selection{0, 20, 27, 23});  // twice as wide, half as high
    click_object(TOOLS_PASTE);
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 0, 20), getpixel(before, 4, 6));
    EXPECT_EQ(getpixel(edited_sprite().work_bitmap(), 27, 23), getpixel(before, 17, 12));
    EXPECT_EQ(canvas_mismatches(), 0);
    click_object(TOOLS_CUT);
    for (int y = 20; y <= 23; ++y)
        for (int x = 0; x <= 27; ++x) ASSERT_EQ(getpixel(edited_sprite().work_bitmap(), x, y), 0);
    EXPECT_EQ(clipboard_bitmap->w, 28);
    EXPECT_EQ(canvas_mismatches(), 0);
}

TEST_F(ToolsPanelTest, AShiftActsOnceOnAShortPressAndKeepsScrollingWhileHeld) {
    clear_to_color(edited_sprite().work_bitmap(), 0);
    hline(edited_sprite().work_bitmap(), 0, 20, SPRITE - 1, 200);
    edited_sprite().set_selection(whole_sprite());
    draw_screen();
    auto marked_row = [] {
        for (int y = 0; y < SPRITE; ++y)
            if (getpixel(edited_sprite().work_bitmap(), 0, y) == 200) return y;
        return -1;
    };
    const DIALOG& up = tools_panel_dialog[TOOLS_SHIFT_UP];
    click(TOOLS_SHIFT_UP, up.x + 16, up.y + 16, 1, 100);
    EXPECT_EQ(marked_row(), 19) << "less than 160 ms: one step";
    click(TOOLS_SHIFT_UP, up.x + 16, up.y + 16, 1, 400);
    EXPECT_LT(marked_row(), 17) << "held: it keeps scrolling";
    EXPECT_GE(marked_row(), 0);
    EXPECT_EQ(canvas_mismatches(), 0);

    // Each press, however long it was held, is one step of the history.
    EXPECT_EQ(history_steps_back(), 2);
    history_back();
    EXPECT_EQ(marked_row(), 19);
    history_back();
    EXPECT_EQ(marked_row(), 20);
}

// ---- keyboard objects ------------------------------------------------------------------------

TEST_F(ToolsPanelTest, TheSharedKeysActOnThePanel) {
    click_object(TOOLS_FLIP_UPSIDE_DOWN);
    EXPECT_TRUE(gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_Z << 8 | 26) & D_USED_CHAR);
    EXPECT_EQ(sprite_changes(), 0) << "Ctrl+Z";
    EXPECT_TRUE(gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_Y << 8 | 25) & D_USED_CHAR);
    EXPECT_GT(sprite_changes(), 0) << "Ctrl+Y";

    const int grid = settings.grid_value;
    EXPECT_TRUE(gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_F2 << 8) & D_USED_CHAR);
    EXPECT_EQ(settings.grid_value, grid + 256);
    gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_F2 << 8);
    EXPECT_EQ(settings.grid_value, grid);

    current_color = 10;
    gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, (KEY_PLUS_PAD << 8) | '+');
    EXPECT_EQ(current_color, 11);
    gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, (KEY_MINUS_PAD << 8) | '-');
    EXPECT_EQ(current_color, 10);

    const bool aspect = settings.preview_aspect;
    gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_F5 << 8);
    EXPECT_NE(settings.preview_aspect, aspect);

    BITMAP* work = edited_sprite().work_bitmap();
    gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_F4 << 8);
    EXPECT_NE(edited_sprite().work_bitmap(), work);
    gui::dialog_broadcast(tools_panel_dialog, MSG_XCHAR, KEY_F4 << 8);
    EXPECT_EQ(edited_sprite().work_bitmap(), work);
}

}  // namespace
