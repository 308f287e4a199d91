// The scrolling text list: its outline and rows, and the mouse: activating
// the row released on, and scrolling one row per pass while the button is
// held above or below it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/widgets.h"
#include "panels/file_list.h"
#include "support/fake_resources.h"
#include "support/harness.h"

namespace {

constexpr int X = 374, Y = 323, W = 109, H = 154, ROWS = 9;
constexpr int INSIDE_X = X + 30;

struct DrawnRow {
    int row, entry;
    bool highlighted;
};
std::vector<DrawnRow> drawn;
std::vector<int> activated;

void record_row(DIALOG*, int row, int entry, bool highlighted) { drawn.push_back({row, entry, highlighted}); }
void record_activation(int entry) { activated.push_back(entry); }

// Screen y in the middle of row r.
int row_y(int r) { return Y + 1 + FILE_LIST_ROW_HEIGHT * r + 8; }
std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::reset_screen(0);
        fake_resources::install();
        drawn.clear();
        activated.clear();
        data = FileListData{record_row, record_activation, &bar};
        list = DIALOG{};
        list.proc = file_list_proc;
        list.x = X, list.y = Y, list.w = W, list.h = H;
        list.bg = gui::SLOT_BLUE;
        list.d1 = -1;
        list.d2 = ROWS;
        list.dp = &data;
        bar = DIALOG{};
        bar.proc = gui::d_vscrollbar_proc;
        bar.x = 486, bar.y = 342, bar.w = 15, bar.h = 116;
        bar.fg = gui::SLOT_YELLOW;
        bar.bg = ROWS;
        bar.dp = &list;
        set_entries(30, 0);
    }
    void TearDown() override { fake_resources::uninstall(); }

    void set_entries(int count, int first) {
        bar.d2 = count;
        bar.d1 = first;
    }
    void click(const std::string& script) {
        harness::play(script);
        gui::send_message(&list, MSG_CLICK, 0);
    }
    // The first entry of every complete drawing of the list, in order.
    std::vector<int> first_entries_drawn() const {
        std::vector<int> v;
        for (const DrawnRow& r : drawn)
            if (r.row == 0) v.push_back(r.entry);
        return v;
    }

    FileListData data{};
    DIALOG list{}, bar{};
};

TEST_F(FileListTest, DrawsASunkenOutlineAndEveryRowFromTheFirstVisible) {
    set_entries(30, 4);
    list.d1 = 2;
    gui::send_message(&list, MSG_DRAW, 0);
    EXPECT_EQ(getpixel(screen, X, Y), gui::slot_color(gui::SLOT_DARK_BLUE));
    EXPECT_EQ(getpixel(screen, X, Y + H - 1), gui::slot_color(gui::SLOT_DARK_BLUE));
    EXPECT_EQ(getpixel(screen, X + W, Y + H), gui::slot_color(gui::SLOT_LIGHT_BLUE));
    EXPECT_EQ(getpixel(screen, X + 5, Y + H), gui::slot_color(gui::SLOT_LIGHT_BLUE));
    ASSERT_EQ(drawn.size(), static_cast<size_t>(ROWS));
    for (int r = 0; r < ROWS; ++r) {
        EXPECT_EQ(drawn[r].row, r);
        EXPECT_EQ(drawn[r].entry, 4 + r);
        EXPECT_EQ(drawn[r].highlighted, r == 2);
    }
}

TEST_F(FileListTest, ReleasingOnARowActivatesItsEntry) {
    struct Case {
        const char* name;
        int first;
        std::string script;
        std::vector<int> expected;
    } cases[] = {
        {"press and release on row 2", 4, at(INSIDE_X, row_y(2)) + "press 1\nwait 5\nrelease\nwait 5\n", {6}},
        {"released on another row", 0,
         at(INSIDE_X, row_y(1)) + "press 1\nwait 5\n" + at(INSIDE_X, row_y(7)) + "wait 5\nrelease\nwait 5\n", {7}},
        {"released beside the list", 0,
         at(INSIDE_X, row_y(1)) + "press 1\nwait 5\n" + at(X + W + 1, row_y(1)) + "wait 5\nrelease\nwait 5\n", {}},
        {"left of the list", 0,
         at(INSIDE_X, row_y(1)) + "press 1\nwait 5\n" + at(X - 1, row_y(3)) + "wait 5\nrelease\nwait 5\n", {}},
        {"the right edge still counts", 0,
         at(INSIDE_X, row_y(1)) + "press 1\nwait 5\n" + at(X + W, row_y(3)) + "wait 5\nrelease\nwait 5\n", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        set_entries(30, c.first);
        click(c.script);
        EXPECT_EQ(activated, c.expected);
        EXPECT_EQ(list.d1, -1) << "the highlight is cleared after the release";
        EXPECT_EQ(bar.d1, c.first) << "no scrolling";
    }
}

TEST_F(FileListTest, HoldingBelowScrollsOneRowPerPassToTheEndAndActivatesNothing) {
    click(at(INSIDE_X, row_y(2)) + "press 1\nwait 5\n" + at(INSIDE_X, Y + H + 1) + "wait 3000\nrelease\nwait 5\n");
    EXPECT_EQ(bar.d1, 30 - ROWS) << "stopped with the last entry on the last row";
    EXPECT_TRUE(activated.empty());
    // Every drawing shows the list at most one entry further on.
    const std::vector<int> firsts = first_entries_drawn();
    ASSERT_FALSE(firsts.empty());
    for (size_t i = 1; i < firsts.size(); ++i) EXPECT_LE(firsts[i] - firsts[i - 1], 1) << "drawing " << i;
    EXPECT_EQ(firsts.back(), 30 - ROWS);
    for (int e = 1; e <= 30 - ROWS; ++e)
        EXPECT_NE(std::find(firsts.begin(), firsts.end(), e), firsts.end()) << "scroll position " << e << " shown";
}

TEST_F(FileListTest, HoldingAboveScrollsUpToTheTop) {
    set_entries(30, 10);
    click(at(INSIDE_X, row_y(4)) + "press 1\nwait 5\n" + at(INSIDE_X, Y) + "wait 3000\nrelease\nwait 5\n");
    EXPECT_EQ(bar.d1, 0);
    EXPECT_TRUE(activated.empty());
    const std::vector<int> firsts = first_entries_drawn();
    for (size_t i = 1; i < firsts.size(); ++i) EXPECT_GE(firsts[i] - firsts[i - 1], -1);
}

TEST_F(FileListTest, ComingBackOntoARowAfterScrollingActivatesThatRow) {
    // Below the list for a little while, then back on row 0 before letting go.
    click(at(INSIDE_X, row_y(8)) + "press 1\nwait 2\n" + at(INSIDE_X, Y + H + 1) + "wait 40\n" +
          at(INSIDE_X, row_y(0)) + "wait 20\nrelease\nwait 5\n");
    ASSERT_GT(bar.d1, 0);
    ASSERT_LT(bar.d1, 30 - ROWS);
    EXPECT_EQ(activated, std::vector<int>{bar.d1});
}

TEST_F(FileListTest, AShortListDoesNotScroll) {
    set_entries(5, 0);
    click(at(INSIDE_X, row_y(2)) + "press 1\nwait 5\n" + at(INSIDE_X, Y + H + 1) + "wait 200\nrelease\nwait 5\n");
    EXPECT_EQ(bar.d1, 0);
    EXPECT_TRUE(activated.empty()) << "released below the list";
}

}  // namespace
