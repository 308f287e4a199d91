// Checkbox, cycler and radio list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets.h"
#include "shell/resources.h"
#include "value_widgets_testing.h"

using namespace values_testing;
using gui::SLOT_BLACK;
using gui::SLOT_BLUE;
using gui::SLOT_WHITE;

namespace {

// Each script step ends in its own newline, so steps can be joined with + and an empty path adds
// nothing between them.
std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// ---- checkbox ------------------------------------------------------------------

constexpr int CX = 60, CY = 40;
const char CAPTION[] = "Save prefs";

// Width and height go in as 0 and MSG_START fills them in from the caption, so the object has to
// be started before its size is used in a hit test. The flag is set beforehand, so a test can
// begin in either state.
DIALOG checkbox(bool selected) {
    DIALOG d = object(gui::d_checkbox_proc, CX, CY, 0, 0, 0, 0, selected ? D_SELECTED : 0, 0, 0,
                      const_cast<char*>(CAPTION));
    gui::d_checkbox_proc(MSG_START, &d, 0);
    return d;
}

using ValueCheckboxTest = ValueWidgetTest;

TEST_F(ValueCheckboxTest, StartSizesToCaption) {
    DIALOG d = checkbox(false);
    EXPECT_EQ(d.w, text_length(font, CAPTION) + 20);
    EXPECT_EQ(d.h, 17);
}

// The picture is a 16 by 16 square at the object's corner. The caption starts 20 pixels to its
// right, the same 20 that MSG_START adds to the caption's width.
TEST_F(ValueCheckboxTest, DrawsBoxByStateAndCaption) {
    for (bool on : {false, true}) {
        DIALOG d = checkbox(on);
        gui::d_checkbox_proc(MSG_DRAW, &d, 0);
        EXPECT_TRUE(filled(CX, CY, CX + 15, CY + 15, pic(on ? RES_CHECK_ON : RES_CHECK_OFF)));
        EXPECT_TRUE(shows_text(CAPTION, CX + 20, CY + 1, slot(SLOT_WHITE), slot(SLOT_BLUE)));
    }
}

// One press with its expected outcome. The pictures list holds changes, not moments: a press that
// leaves and returns shows the unpressed picture in between and so has five entries instead of
// three.
struct CheckClick {
    const char* what;
    bool selected;
    std::string path;  // pointer moves while the button is down
    bool toggles;
    std::vector<int> pictures;  // what the box showed, in order
};

// The press is followed until release, and the release position alone decides. The edges count as
// inside: with h = 17 the far corner is y = 40 + 17 = 57 and still toggles, while y = 58 or one
// pixel past the right edge does not.
TEST_F(ValueCheckboxTest, ClickToggleOnlyWhenReleasedOverIt) {
    DIALOG probe = checkbox(false);
    const int right = CX + probe.w, bottom = CY + probe.h;
    const int on = pic(RES_CHECK_ON), on_down = pic(RES_CHECK_ON_PRESSED);
    const int off = pic(RES_CHECK_OFF), off_down = pic(RES_CHECK_OFF_PRESSED);
    const CheckClick cases[] = {
        {"released inside", false, "", true, {off, off_down, on}},
        {"released outside", false, at(CX + 200, CY), false, {off, off_down, off}},
        {"left and came back", false, at(CX, CY - 1) + "wait 5\n" + at(CX + 5, CY + 5), true,
         {off, off_down, off, off_down, on}},
        {"selected, released inside", true, "", true, {on, on_down, off}},
        {"selected, released outside", true, at(right + 1, CY), false, {on, on_down, on}},
        {"released on the far corner", false, at(right, bottom), true, {off, off_down, on}},
        {"released just below", false, at(CX + 3, bottom + 1), false, {off, off_down, off}},
    };
    for (const CheckClick& c : cases) {
        harness::reset_screen(BACKGROUND);
        DIALOG d = checkbox(c.selected);
        // Drawing before sampling puts the resting picture on the screen, which is the first entry
        // each case expects.
        gui::d_checkbox_proc(MSG_DRAW, &d, 0);
        // The script is set up before MSG_CLICK is sent because the proc stays in that one call
        // until the button is released. The moves in path fall between press and release.
        harness::play(at(CX + 4, CY + 4) + "press 1\nwait 5\n" + c.path + "wait 5\nrelease\nwait 50");
        start_sampling(CX + 1, CY + 1);
        EXPECT_EQ(gui::d_checkbox_proc(MSG_CLICK, &d, 0), D_O_K) << c.what;
        stop_sampling();
        // The inequality of two bools is an exclusive or: a selected box that toggles (true, true)
        // must end up clear, and one that does not toggle (true, false) must stay set.
        EXPECT_EQ(bool(d.flags & D_SELECTED), c.selected != c.toggles) << c.what;
        EXPECT_EQ(samples, c.pictures) << c.what;
    }
}

// ---- cycler ------------------------------------------------------------------------

const char* const MODES[] = {"one   ", "two   ", "three "};

// d1 is the index of the caption shown, d2 the number of captions and dp the array. The captions
// are padded to six characters, so they all take up the same width.
DIALOG cycler(int d1) {
    return object(gui::d_cycle_proc, CX, CY, 80, 16, 0, 0, 0, d1, 3, const_cast<char**>(MODES));
}

using ValueCycleTest = ValueWidgetTest;

// The index goes up by one per click and returns to 0 after the last of the three, so 2 gives 0.
// The box shows its pressed picture while held and then the plain one again, as a cycler has no
// selected state.
TEST_F(ValueCycleTest, ClickAdvancesAndWraps) {
    const struct { int from, to; } cases[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& c : cases) {
        DIALOG d = cycler(c.from);
        gui::d_cycle_proc(MSG_DRAW, &d, 0);
        harness::play(at(CX + 4, CY + 4) + "press 1\nwait 5\nrelease\nwait 50");
        start_sampling(CX + 1, CY + 1);
        gui::d_cycle_proc(MSG_CLICK, &d, 0);
        stop_sampling();
        EXPECT_EQ(d.d1, c.to);
        EXPECT_EQ(samples, (std::vector<int>{pic(RES_CHECK_OFF), pic(RES_CHECK_OFF_PRESSED), pic(RES_CHECK_OFF)}));
        EXPECT_TRUE(shows_text(MODES[c.to], CX + 20, CY + 1, slot(SLOT_WHITE), slot(SLOT_BLUE)));
    }
}

// The release is at y = 80, below the 16 rows that begin at y = 40, so the index must stay 1 and
// the box must return to its unpressed picture.
TEST_F(ValueCycleTest, ReleaseOutsideKeepsCaption) {
    DIALOG d = cycler(1);
    gui::d_cycle_proc(MSG_DRAW, &d, 0);
    harness::play(at(CX + 4, CY + 4) + "press 1\nwait 5\n" + at(CX + 4, CY + 40) + "wait 5\nrelease");
    gui::d_cycle_proc(MSG_CLICK, &d, 0);
    EXPECT_EQ(d.d1, 1);
    EXPECT_TRUE(filled(CX, CY, CX + 15, CY + 15, pic(RES_CHECK_OFF)));
    EXPECT_TRUE(shows_text(MODES[1], CX + 20, CY + 1, slot(SLOT_WHITE), slot(SLOT_BLUE)));
}

// ---- radio list ------------------------------------------------------------------------

constexpr int RX = 200, RY = 100;

// The list's items come from a callback that the tests can change under it.
std::vector<std::string> items;
// Handed out by radio_items as the object to redraw after a change of selection. It may be null.
DIALOG* items_linked = nullptr;
// Counts calls with a negative index, that is, requests for the count and the linked object.
// Requests for a row's text are not counted.
int count_queries = 0;

// A negative index asks for the number of items and the linked object, and the answer comes back
// through the two pointers. Any other index must be below items.size() and returns that row's
// text, leaving the pointers alone. The text belongs to items, so it is valid until that vector
// changes.
const char* radio_items(int index, int* count, DIALOG** linked) {
    if (index < 0) {
        ++count_queries;
        *count = static_cast<int>(items.size());
        *linked = items_linked;
        return nullptr;
    }
    return items[static_cast<size_t>(index)].c_str();
}

class ValueRadioListTest : public ValueWidgetTest {
protected:
    // The items, link and counter are globals shared by the tests, so they are set afresh here.
    // The list finds the recorder through the callback and the recorder finds the list through dp.
    // The counter is cleared a second time at the end, because starting and drawing may query the
    // callback and the tests count just their own queries.
    void SetUp() override {
        ValueWidgetTest::SetUp();
        items = {"alpha", "beta", "gamma"};
        items_linked = &recorder;
        count_queries = 0;
        list = object(gui::d_radio_list_proc, RX, RY, 100, 48, 0, 0, 0, 0, 0,
                      reinterpret_cast<void*>(radio_items));
        recorder = object(recorder_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, &list);
        gui::d_radio_list_proc(MSG_START, &list, 0);
        gui::d_radio_list_proc(MSG_DRAW, &list, 0);
        count_queries = 0;
    }
    // The picture shown at the left of row i.
    int row_picture(int i) { return getpixel(screen, RX + 2, RY + 16 * i + 2); }
    // row_y is a screen coordinate, not a row number. The path, if given, is walked while the
    // button is down, so without one the release happens where the press did.
    void click(int row_y, const std::string& path = "") {
        harness::play(at(RX + 5, row_y) + "press 1\nwait 5\n" + path + "wait 5\nrelease\nwait 20");
        EXPECT_EQ(gui::d_radio_list_proc(MSG_CLICK, &list, 0), D_O_K);
    }
    DIALOG list{};
    DIALOG recorder{};
};

// SetUp started the list with three items. Starting it again after the callback has gained a
// fourth must bring d2 to 4 with a single query.
TEST_F(ValueRadioListTest, StartAsksForItemCount) {
    items.push_back("delta");
    gui::d_radio_list_proc(MSG_START, &list, 0);
    EXPECT_EQ(list.d2, 4);
    EXPECT_EQ(count_queries, 1);
    EXPECT_TRUE(draws.empty()) << "the linked object is not drawn at start";
}

TEST_F(ValueRadioListTest, DrawsRowsSixteenPixelsApart) {
    list.d1 = 1;
    gui::d_radio_list_proc(MSG_DRAW, &list, 0);
    EXPECT_TRUE(filled(RX, RY, RX + 15, RY + 15, pic(RES_RADIO_OFF)));
    EXPECT_TRUE(filled(RX, RY + 16, RX + 15, RY + 31, pic(RES_RADIO_ON)));
    EXPECT_TRUE(filled(RX, RY + 32, RX + 15, RY + 47, pic(RES_RADIO_OFF)));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(shows_text(items[i].c_str(), RX + 18, RY + 16 * i, slot(SLOT_WHITE), slot(SLOT_BLUE)));
    // Three rows of 16 end at RY + 47, so the next pixel row must still have the background
    // colour.
    EXPECT_EQ(getpixel(screen, RX, RY + 48), BACKGROUND);
}

// The area takes in six 8-pixel cells per row, one more than the longest item needs. It is checked
// for black before the flag is set, so black found afterwards can only be the shadow.
TEST_F(ValueRadioListTest, ShadowedCaptionsWhenSelected) {
    const int right = RX + 18 + 8 * 6, bottom = RY + 48;
    EXPECT_EQ(count_color(RX + 18, RY, right, bottom, slot(SLOT_BLACK)), 0);
    list.flags |= D_SELECTED;
    gui::d_radio_list_proc(MSG_DRAW, &list, 0);
    EXPECT_GT(count_color(RX + 18, RY, right, bottom, slot(SLOT_BLACK)), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(shows_text(items[i].c_str(), RX + 18, RY + 16 * i, slot(SLOT_WHITE), -1));
}

// With row 0 selected, offsets 3 and 15 both fall in it (15 / 16 = 0), and 48 and 60 fall in row
// 3, which does not exist. The pointer then moves to row 1 before release, which must not select
// that row either.
TEST_F(ValueRadioListTest, ClickOnSelectedItemOrBelowLastDoesNothing) {
    for (int y : {RY + 3, RY + 15, RY + 48, RY + 60}) {
        // The copy belongs to the test and is destroyed in the same pass.
        BITMAP* before = harness::copy_screen();
        click(y, at(RX + 5, RY + 20));
        EXPECT_EQ(harness::count_differences(before, screen), 0) << "click at y " << y;
        destroy_bitmap(before);
        EXPECT_EQ(list.d1, 0);
        EXPECT_EQ(count_queries, 0);
        EXPECT_TRUE(draws.empty());
    }
}

// Offset 40 lies in row 2 (40 / 16). After the release the list asks for the count once, takes
// over the fourth item, redraws its rows and has the linked object drawn once, by which time d1
// already holds the new value.
TEST_F(ValueRadioListTest, ReleaseOverAnotherItemSelectsIt) {
    items.push_back("delta");  // the callback now knows four items
    // The pointer is made visible first, so that the recorder finding it hidden shows that the
    // list hid it for the redraw.
    input::show_pointer();
    start_sampling(RX + 2, RY + 34);
    click(RY + 40);
    stop_sampling();
    EXPECT_EQ(list.d1, 2);
    EXPECT_EQ(count_queries, 1);
    EXPECT_EQ(list.d2, 4);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].value, 2);
    EXPECT_FALSE(draws[0].pointer_shown);
    EXPECT_EQ(samples, (std::vector<int>{pic(RES_RADIO_OFF), pic(RES_RADIO_PRESSED), pic(RES_RADIO_ON)}));
    EXPECT_EQ(row_picture(0), pic(RES_RADIO_OFF));
    EXPECT_EQ(row_picture(3), pic(RES_RADIO_OFF)) << "the new item is drawn";
}

TEST_F(ValueRadioListTest, RowIsJudgedByHeightOnly) {
    // Offset 30 is still in row 1 (30 / 16 = 1), although x = 600 is far beyond the list's right
    // edge at 300.
    click(RY + 20, at(RX + 400, RY + 30));  // far right, still row 1
    EXPECT_EQ(list.d1, 1);
}

// A release counts just for the row that was pressed. Offset -5 needs care, because -5 / 16
// truncates to 0 and would pass for the first row.
TEST_F(ValueRadioListTest, ReleaseElsewhereChangesNothing) {
    const struct { const char* what; int row_y; std::string path; } cases[] = {
        {"other row", RY + 40, at(RX + 5, RY + 20)},
        {"below the list", RY + 40, at(RX + 5, RY + 70)},
        // Just above the list is not its first row.
        {"above the list", RY + 5, at(RX + 5, RY - 5)},
    };
    for (const auto& c : cases) {
        // Selects a row other than the one to be pressed: a press at offset 5 is in row 0, so row
        // 1 is selected. A press on the selected row is ignored and would prove nothing here.
        list.d1 = c.row_y < RY + 16 ? 1 : 0;
        gui::d_radio_list_proc(MSG_DRAW, &list, 0);
        const int selected = list.d1, row = (c.row_y - RY) / 16;
        click(c.row_y, c.path);
        EXPECT_EQ(list.d1, selected) << c.what;
        EXPECT_EQ(row_picture(row), pic(RES_RADIO_OFF)) << c.what;
        EXPECT_EQ(count_queries, 0) << c.what;
        EXPECT_TRUE(draws.empty()) << c.what;
    }
}

// With no linked object to draw, the selection and both affected rows must still be updated.
TEST_F(ValueRadioListTest, WithoutLinkedObjectStillRedraws) {
    items_linked = nullptr;
    click(RY + 20);
    EXPECT_EQ(list.d1, 1);
    EXPECT_EQ(row_picture(1), pic(RES_RADIO_ON));
    EXPECT_EQ(row_picture(0), pic(RES_RADIO_OFF));
}

}  // namespace
