// Hot-key text: "&" marks, the 159-character cut, underline position, centring.
#include <gtest/gtest.h>

#include <string>

#include "gui/text.h"
#include "gui/toolkit_testing.h"

namespace {

using namespace toolkit_testing;

constexpr int PAPER = 0;
constexpr int INK = 9;

struct Bitmap {
    BITMAP* bmp;
    Bitmap(int w, int h) : bmp(create_bitmap(w, h)) { clear_to_color(bmp, PAPER); }
    ~Bitmap() { destroy_bitmap(bmp); }
};

class HotkeyTextTest : public ToolkitTest {
protected:
    static constexpr int W = 1400, H = 24;
    Bitmap drawn{W, H};
    Bitmap expected{W, H};
    void SetUp() override {
        ToolkitTest::SetUp();
        gui::text_mode(-1);
    }
    // What the text must look like: `plain` drawn by Allegro, and an underline
    // below character `hot` (-1: none), with the text starting at x.
    void expect(const std::string& plain, int x, int y, int hot) {
        textout_ex(expected.bmp, font, plain.c_str(), x, y, INK, -1);
        if (hot < 0) return;
        const int p = text_length(font, plain.substr(0, static_cast<size_t>(hot)).c_str());
        const int q = text_length(font, plain.substr(static_cast<size_t>(hot), 1).c_str());
        hline(expected.bmp, x + p, y + text_height(font), x + p + q - 1, INK);
    }
};

struct HotkeyCase {
    const char* text;
    const char* shown;  // the text as drawn
    int hot;            // index in `shown` of the underlined character, -1 none
};

const HotkeyCase hotkey_cases[] = {
    {"plain", "plain", -1},
    {"&File", "File", 0},
    {"Sa&ve", "Save", 2},
    {"a&&b", "a&b", -1},          // a doubled mark is one ampersand, no underline
    {"&&&x", "&x", 1},            // the pair, then a mark on x
    {"&a b&cd", "a bcd", 3},      // the last single mark counts
    {"end&", "end", -1},          // a mark with nothing after it underlines nothing
    {"&", "", -1},
    {"", "", -1},
};

TEST_F(HotkeyTextTest, DrawsTextWithoutMarksAndUnderlinesTheHotKey) {
    for (const HotkeyCase& c : hotkey_cases) {
        SCOPED_TRACE(c.text);
        clear_to_color(drawn.bmp, PAPER);
        clear_to_color(expected.bmp, PAPER);
        const int width = gui::draw_hotkey_text(drawn.bmp, c.text, 10, 4, INK, false);
        expect(c.shown, 10, 4, c.hot);
        EXPECT_EQ(width, text_length(font, c.shown));
        EXPECT_EQ(gui::hotkey_text_length(c.text), width);
        EXPECT_EQ(harness::count_differences(drawn.bmp, expected.bmp), 0);
    }
}

TEST_F(HotkeyTextTest, UnderlineIsOneRowBelowTheCharacterCell) {
    gui::draw_hotkey_text(drawn.bmp, "a&bc", 0, 0, INK, false);
    const int row = text_height(font);
    for (int x = 0; x < 24; ++x) {
        const bool under_b = x >= 8 && x < 16;
        EXPECT_EQ(getpixel(drawn.bmp, x, row), under_b ? INK : PAPER) << "x " << x;
        EXPECT_EQ(getpixel(drawn.bmp, x, row + 1), PAPER) << "x " << x;
    }
}

TEST_F(HotkeyTextTest, CentredTextStartsHalfItsWidthLeft) {
    // "abc" is 24 pixels wide: centred on 100 it starts at 88; an odd width
    // rounds the half down.
    const int width = gui::draw_hotkey_text(drawn.bmp, "a&bc", 100, 2, INK, true);
    expect("abc", 100 - width / 2, 2, 1);
    EXPECT_EQ(harness::count_differences(drawn.bmp, expected.bmp), 0);
}

TEST_F(HotkeyTextTest, LongTextIsCutAt159Characters) {
    const std::string text(200, 'x');
    EXPECT_EQ(gui::hotkey_text_length(text.c_str()), text_length(font, std::string(159, 'x').c_str()));
    gui::draw_hotkey_text(drawn.bmp, text.c_str(), 0, 0, INK, false);
    expect(std::string(159, 'x'), 0, 0, -1);
    EXPECT_EQ(harness::count_differences(drawn.bmp, expected.bmp), 0);
}

TEST_F(HotkeyTextTest, MarksCountNothingTowardsTheCutAndAMarkBeyondItIsIgnored) {
    // 10 pairs give 10 characters; then 149 letters fill the buffer exactly, and
    // the mark after them is past the cut.
    const std::string text = std::string(20, '&') + std::string(149, 'y') + "&z";
    const std::string shown = std::string(10, '&') + std::string(149, 'y');
    gui::draw_hotkey_text(drawn.bmp, text.c_str(), 0, 0, INK, false);
    expect(shown, 0, 0, -1);
    EXPECT_EQ(harness::count_differences(drawn.bmp, expected.bmp), 0);
}

TEST_F(HotkeyTextTest, NullBitmapOnlyMeasures) {
    clear_to_color(screen, BACKGROUND);
    EXPECT_EQ(gui::draw_hotkey_text(nullptr, "&Quit", 10, 10, INK, true), text_length(font, "Quit"));
    EXPECT_TRUE(filled(0, 0, screen->w - 1, screen->h - 1, BACKGROUND));
}

TEST_F(HotkeyTextTest, TextModeGivesTheBackgroundOfFollowingText) {
    gui::text_mode(5);
    gui::textout(drawn.bmp, "a", 0, 0, INK);
    textout_ex(expected.bmp, font, "a", 0, 0, INK, 5);
    EXPECT_EQ(harness::count_differences(drawn.bmp, expected.bmp), 0);
    gui::text_mode(-1);
    EXPECT_EQ(gui::current_text_mode(), -1);
}

}  // namespace
