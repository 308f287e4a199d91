// The tool column: selection by click, the variant pop-up after a hold of
// about 160 ms of virtual time, and the screen put back after the pop-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/alloc.h"
#include "edit/tool_column.h"
#include "edit/tool_test_support.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "shell/resources.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

using tool_test::PixelWatch;
using tool_test::ScreenShot;

constexpr int COLUMN_X = 10, COLUMN_Y = 12;
constexpr int ICON_X = COLUMN_X + 2;
int icon_y(int i) { return COLUMN_Y + 2 + 33 * i; }

constexpr int BOX_ENTRY = 2;
// The pop-up beside the box entry: outline from (45, 79), variants at
// (46, 80) and (79, 80).
constexpr int POPUP_LEFT = ICON_X + 33;
const int POPUP_TOP = icon_y(BOX_ENTRY) - 1;
constexpr int VARIANT0_X = POPUP_LEFT + 1, VARIANT1_X = POPUP_LEFT + 34;
const int VARIANT_Y = icon_y(BOX_ENTRY);

// A point on the box icon and on the line icon.
const std::string ON_BOX = "move 20 90\n";
const std::string ON_LINE = "move 20 60\n";

int black() { return gui::slot_color(gui::SLOT_BLACK); }
int icon_color(int res) { return fake_resources::picture_color(res); }

class ToolColumnTest : public ::testing::Test {
protected:
    DIALOG column{tool_column_proc, COLUMN_X, COLUMN_Y, 35, 167, 0, 6, 0, 0, 0, 0, tool_table,
                  nullptr, nullptr};
    TOOL_ENTRY saved_table[6];
    BITMAP* before = nullptr;

    void SetUp() override {
        harness::reset_screen(0);
        fake_resources::install();
        std::memcpy(saved_table, tool_table, sizeof saved_table);
        current_tool = nullptr;
        gui::send_message(&column, MSG_START, 0);
        gui::send_message(&column, MSG_DRAW, 0);
    }
    void TearDown() override {
        ScreenShot::stop();
        PixelWatch::stop();
        fail_allocation(0);
        std::memcpy(tool_table, saved_table, sizeof saved_table);
        current_tool = pen_tool;
        gui::gui_running = true;
        if (before) destroy_bitmap(before);
        fake_resources::uninstall();
    }

    void click(const std::string& script) {
        harness::play(script);
        gui::send_message(&column, MSG_CLICK, 0);
    }
    void remember_screen() {
        if (before) destroy_bitmap(before);
        before = harness::copy_screen();
    }
    // The column entry as drawn: icon colour inside, black corner if selected.
    bool entry_shows(int i, int res, bool selected) {
        const int inside = getpixel(screen, ICON_X + 10, icon_y(i) + 10);
        const int corner = getpixel(screen, ICON_X, icon_y(i));
        return inside == icon_color(res) && (corner == black()) == selected;
    }
};

TEST_F(ToolColumnTest, StartCountsTheEntriesAndMakesTheSelectedOneTheTool) {
    EXPECT_EQ(column.d2, 5);
    EXPECT_EQ(current_tool, pen_tool);

    column.d1 = 4;
    gui::send_message(&column, MSG_START, 0);
    EXPECT_EQ(current_tool, flood_fill_tool);
}

TEST_F(ToolColumnTest, DrawShowsFiveIconsAndOutlinesTheSelectedOne) {
    const int icons[] = {RES_TOOL_PEN, RES_TOOL_LINE, RES_TOOL_BOX, RES_TOOL_CIRCLE,
                         RES_TOOL_FLOOD_FILL};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(entry_shows(i, icons[i], i == 0)) << "entry " << i;
        EXPECT_EQ(getpixel(screen, ICON_X + 5, icon_y(i) + 32), black()) << "line under " << i;
    }
    // The selection rectangle runs round the icon's edge.
    EXPECT_EQ(getpixel(screen, ICON_X + 31, icon_y(0) + 31), black());
    EXPECT_EQ(getpixel(screen, ICON_X + 1, icon_y(0) + 1), icon_color(RES_TOOL_PEN));
}

TEST_F(ToolColumnTest, ClickOnTheFrameChangesNothing) {
    remember_screen();
    const char* frame_points[] = {"move 11 100\n", "move 43 100\n", "move 30 13\n", "move 30 177\n"};
    for (const char* where : frame_points) {
        click(std::string(where) + "press 1\nwait 300\nrelease\n");
        EXPECT_EQ(column.d1, 0) << where;
        EXPECT_EQ(current_tool, pen_tool) << where;
        EXPECT_EQ(harness::count_differences(before, screen), 0) << where;
    }
}

TEST_F(ToolColumnTest, ShortClickSelectsTheBoxAndOpensNothing) {
    remember_screen();
    harness::play(ON_BOX + "press 1\nwait 100\nrelease\n");
    PixelWatch::start(VARIANT0_X + 5, VARIANT_Y + 5, icon_color(RES_TOOL_FILLED_BOX));
    gui::send_message(&column, MSG_CLICK, 0);

    EXPECT_EQ(column.d1, BOX_ENTRY);
    EXPECT_EQ(current_tool, box_tool);
    EXPECT_LT(PixelWatch::first_ms, 0) << "the pop-up opened on a short click";
    EXPECT_TRUE(entry_shows(BOX_ENTRY, RES_TOOL_BOX, true));
    EXPECT_TRUE(entry_shows(0, RES_TOOL_PEN, false));
    // Only the two entries' outlines changed.
    EXPECT_EQ(tool_test::differences_outside(before, screen, ICON_X, icon_y(0), ICON_X + 31,
                                             icon_y(BOX_ENTRY) + 31),
              0);
}

TEST_F(ToolColumnTest, HoldOpensThePopupAfterAbout160msWithTheBoxHighlighted) {
    click(ON_BOX + "press 1\nwait 10\nrelease\n");  // select the box first
    remember_screen();

    harness::play(ON_BOX + "press 1\nwait 300\nrelease\n");
    PixelWatch::start(VARIANT0_X + 5, VARIANT_Y + 5, icon_color(RES_TOOL_FILLED_BOX));
    ScreenShot::start(250);
    gui::send_message(&column, MSG_CLICK, 0);

    ASSERT_TRUE(ScreenShot::taken);
    EXPECT_GE(PixelWatch::first_ms, 160);
    EXPECT_LT(PixelWatch::first_ms, 200);
    BITMAP* shot = ScreenShot::shot;
    // Outline, both variants, the box (the tool in use) highlighted.
    EXPECT_EQ(getpixel(shot, POPUP_LEFT, POPUP_TOP), black());
    EXPECT_EQ(getpixel(shot, POPUP_LEFT + 66, POPUP_TOP + 33), black());
    EXPECT_EQ(getpixel(shot, VARIANT0_X + 5, VARIANT_Y + 5), icon_color(RES_TOOL_FILLED_BOX));
    EXPECT_EQ(getpixel(shot, VARIANT1_X + 5, VARIANT_Y + 5), icon_color(RES_TOOL_BOX));
    EXPECT_EQ(getpixel(shot, VARIANT1_X, VARIANT_Y), black());
    EXPECT_EQ(getpixel(shot, VARIANT0_X, VARIANT_Y), icon_color(RES_TOOL_FILLED_BOX));

    // Released outside the pop-up: the variant in use stays, and every pixel
    // under the pop-up is back.
    EXPECT_EQ(current_tool, box_tool);
    EXPECT_EQ(tool_table[BOX_ENTRY].icon, RES_TOOL_BOX);
    EXPECT_EQ(harness::count_differences(before, screen), 0);
}

TEST_F(ToolColumnTest, ChoosingTheFilledBoxPutsItInTheColumnAndMakesItTheTool) {
    click(ON_BOX + "press 1\nwait 10\nrelease\n");
    remember_screen();

    click(ON_BOX + "press 1\nwait 250\nmove 50 90\nwait 100\nrelease\n");

    EXPECT_EQ(current_tool, filled_box_tool);
    EXPECT_EQ(tool_table[BOX_ENTRY].icon, RES_TOOL_FILLED_BOX);
    EXPECT_EQ(tool_table[BOX_ENTRY].proc, filled_box_tool);
    EXPECT_TRUE(entry_shows(BOX_ENTRY, RES_TOOL_FILLED_BOX, true));
    const int x2 = ICON_X + 31, y2 = icon_y(BOX_ENTRY) + 31;
    EXPECT_EQ(tool_test::differences_outside(before, screen, ICON_X, icon_y(BOX_ENTRY), x2, y2), 0);

    // The next long press on that icon highlights the filled box.
    harness::play(ON_BOX + "press 1\nwait 300\nrelease\n");
    ScreenShot::start(250);
    gui::send_message(&column, MSG_CLICK, 0);
    ASSERT_TRUE(ScreenShot::taken);
    EXPECT_EQ(getpixel(ScreenShot::shot, VARIANT0_X, VARIANT_Y), black());
    EXPECT_EQ(getpixel(ScreenShot::shot, VARIANT1_X, VARIANT_Y), icon_color(RES_TOOL_BOX));
    EXPECT_EQ(current_tool, filled_box_tool);
}

TEST_F(ToolColumnTest, AnEmptyPlaceOfThePopupBringsTheHighlightBackToTheToolInUse) {
    click(ON_BOX + "press 1\nwait 10\nrelease\n");
    // Over the filled box, then below the pop-up's only row (index 2 of 2).
    harness::play(ON_BOX + "press 1\nwait 250\nmove 50 90\nwait 100\nmove 50 120\nwait 100\nrelease\n");
    ScreenShot::start(300);
    gui::send_message(&column, MSG_CLICK, 0);

    ASSERT_TRUE(ScreenShot::taken);  // taken while over the filled box
    EXPECT_EQ(getpixel(ScreenShot::shot, VARIANT0_X, VARIANT_Y), black());
    EXPECT_EQ(current_tool, box_tool);
    EXPECT_EQ(tool_table[BOX_ENTRY].icon, RES_TOOL_BOX);
}

TEST_F(ToolColumnTest, BrushVariantOfThePenBecomesTheTool) {
    click("move 20 25\npress 1\nwait 250\nmove 80 25\nwait 100\nrelease\n");
    EXPECT_EQ(current_tool, brush_stamp_tool);
    EXPECT_TRUE(brush_tool_selected());
    EXPECT_TRUE(entry_shows(0, RES_TOOL_BRUSH, true));
}

// The pen's pop-up has a second row now: the shade pen below the pen.
TEST_F(ToolColumnTest, ShadeVariantOfThePenBecomesTheTool) {
    click("move 20 25\npress 1\nwait 250\nmove 60 60\nwait 100\nrelease\n");
    EXPECT_EQ(current_tool, shade_pen_tool);
    EXPECT_FALSE(brush_tool_selected());
    EXPECT_TRUE(entry_shows(0, RES_TOOL_SHADE, true));
}

TEST_F(ToolColumnTest, HoldingTheLineIconOpensNothing) {
    harness::play(ON_LINE + "press 1\nwait 400\nrelease\n");
    ScreenShot::start(300);
    gui::send_message(&column, MSG_CLICK, 0);

    EXPECT_EQ(current_tool, line_tool);
    ASSERT_TRUE(ScreenShot::taken);
    // Nothing beside the column while the button was held.
    for (int x = POPUP_LEFT + 1; x < POPUP_LEFT + 67; ++x)
        ASSERT_EQ(getpixel(ScreenShot::shot, x, icon_y(1) + 5), 0) << "x " << x;
}

TEST_F(ToolColumnTest, WithoutMemoryForTheSavedScreenThePopupStaysClosed) {
    click(ON_BOX + "press 1\nwait 10\nrelease\n");
    remember_screen();

    fail_allocation(1);
    harness::play(ON_BOX + "press 1\nwait 300\nrelease\nwait 100\n");
    PixelWatch::start(VARIANT0_X + 5, VARIANT_Y + 5, icon_color(RES_TOOL_FILLED_BOX));
    ScreenShot::start(350);  // after the release: the message is up
    gui::send_message(&column, MSG_CLICK, 0);

    EXPECT_LT(PixelWatch::first_ms, 0);
    ASSERT_TRUE(ScreenShot::taken);
    EXPECT_GT(harness::count_differences(before, ScreenShot::shot), 0) << "no message shown";
    EXPECT_EQ(current_tool, box_tool);
    EXPECT_EQ(harness::count_differences(before, screen), 0);
}

}  // namespace
