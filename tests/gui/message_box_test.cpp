// Message boxes: layout from the current font, answers, the message font, and
// the screen beneath them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/box_colors.h"
#include "gui/display.h"
#include "gui/message_box.h"
#include "gui/toolkit_testing.h"
#include "model/palette.h"
#include "shell/resources.h"

namespace {

using namespace toolkit_testing;

constexpr int SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;
constexpr int AH = 8;  // height of the 8x8 font; a space is 8 wide

// Where a box of width w sits once centred: the box is 8 font lines high, 9
// with a reason, whose buttons are a row lower.
int box_x(int w) { return (SCREEN_WIDTH - w) / 2; }
int box_y(int ah = AH, int rows = 8) { return (SCREEN_HEIGHT - rows * ah) / 2; }
int button_y(int ah = AH, int rows = 8) { return box_y(ah, rows) + (rows - 3) * ah; }

// A blank font of 12 x 16 glyphs for characters 32 to 126, grabbed from a
// strip of cells boxed in colour 255 as Allegro's bitmap fonts are.
FONT* make_wide_font() {
    constexpr int GW = 12, GH = 16, COUNT = 95;
    BITMAP* strip = create_bitmap(1 + COUNT * (GW + 1), GH + 2);
    clear_to_color(strip, 255);
    for (int i = 0; i < COUNT; ++i) rectfill(strip, 1 + i * (GW + 1), 1, i * (GW + 1) + GW, GH, 0);
    FONT* f = grab_font_from_bitmap(strip);
    destroy_bitmap(strip);
    return f;
}

FONT* sampled_font = nullptr;
void sample_font() { sampled_font = font; }

class MessageBoxTest : public ToolkitTest {
protected:
    FONT* message_font = nullptr;
    FONT* interface_font = nullptr;
    void* saved_dat[RES_COUNT] = {};
    int saved_font_index = 0;

    // Distinct message and interface fonts (both 8x8) in the fake table.
    void SetUp() override {
        ToolkitTest::SetUp();
        message_font = extract_font_range(builtin_font, -1, -1);
        interface_font = extract_font_range(builtin_font, -1, -1);
        saved_font_index = font_index;
        for (int i = 0; i < RES_COUNT; ++i) saved_dat[i] = res_data[i].dat;
        res_data[RES_FONT_MESSAGE].dat = message_font;
        res_data[RES_FONT_OLD].dat = interface_font;
        font_index = RES_FONT_OLD;
        font = interface_font;
    }
    void TearDown() override {
        input::remove_timer(sample_font);
        for (int i = 0; i < RES_COUNT; ++i) res_data[i].dat = saved_dat[i];
        font_index = saved_font_index;
        font = builtin_font;
        destroy_font(message_font);
        destroy_font(interface_font);
        ToolkitTest::TearDown();
    }
    // True when the box's outer bevel starts at (x, y) and is w wide and
    // `rows` font lines of ah pixels high.
    static bool box_at(int x, int y, int w, int ah = AH, int rows = 8) {
        return getpixel(screen, x, y) == slot(gui::SLOT_WHITE) &&
               getpixel(screen, x + w - 1, y) == slot(gui::SLOT_WHITE) &&
               getpixel(screen, x + w, y) == slot(gui::SLOT_DARK_GREY) &&
               getpixel(screen, x - 1, y) == BACKGROUND && getpixel(screen, x, y - 1) == BACKGROUND &&
               getpixel(screen, x, y + rows * ah) == slot(gui::SLOT_DARK_GREY) &&
               getpixel(screen, x, y + rows * ah + 1) == BACKGROUND;
    }
    // A button's black outline, w wide and two font lines high, has its
    // top-left corner at (x, button_y).
    static bool button_at(int x, int w, int ah = AH, int rows = 8) {
        const int y = button_y(ah, rows);
        return getpixel(screen, x, y) == slot(gui::SLOT_BLACK) &&
               getpixel(screen, x - 1, y) == slot(gui::SLOT_GREY) &&
               getpixel(screen, x + w, y + 2 * ah) == slot(gui::SLOT_BLACK) &&
               getpixel(screen, x + w + 1, y + 2 * ah) == slot(gui::SLOT_GREY);
    }
};

// ---- answers --------------------------------------------------------------------------

TEST_F(MessageBoxTest, ClickingTheOnlyButtonAnswersOne) {
    harness::play("move 320 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20");
    EXPECT_EQ(gui::show_message(gui::MESSAGE_NO_MEMORY), 1);
    EXPECT_FALSE(harness::esc_was_read());
}

TEST_F(MessageBoxTest, EscAnswersTwoAndStopsNoOtherRunner) {
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    EXPECT_EQ(gui::show_message(gui::MESSAGE_READ_ERROR), 2);
    EXPECT_TRUE(harness::esc_was_read());
    EXPECT_TRUE(gui::gui_running);
}

TEST_F(MessageBoxTest, EveryCatalogueMessageHasOneCentredButton) {
    for (int n = 0; n < gui::MESSAGE_COUNT; ++n) {
        harness::play("move 320 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20");
        EXPECT_EQ(gui::show_message(n), 1) << "message " << n;
        EXPECT_FALSE(harness::esc_was_read());
    }
    EXPECT_EQ(gui::show_message(gui::MESSAGE_COUNT), 0) << "an unknown number shows nothing";
    EXPECT_EQ(gui::show_message(-1), 0);
    EXPECT_TRUE(filled(0, 0, screen->w - 1, screen->h - 1, BACKGROUND)) << "every box restored its area";
}

TEST_F(MessageBoxTest, PressingAButtonMovingOffAndReleasingClosesNothing) {
    harness::play("move 320 256\nwait 20\npress 1\nwait 20\nmove 320 300\nwait 20\nrelease\nwait 300\n"
                  "key 0x3b1b\nwait 20");
    EXPECT_EQ(gui::show_message(gui::MESSAGE_NO_MEMORY), 2) << "only the Esc afterwards closed it";
    EXPECT_TRUE(harness::esc_was_read());
}

TEST_F(MessageBoxTest, TwoButtonsAnswerOneTwoAndEscLikeTheSecond) {
    // The quit question: buttons 80 wide at 232 and 328.
    const char* line = "       Really want to quit ?       ";
    struct { const char* script; int expected; } cases[] = {
        {"move 272 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20", 1},
        {"move 368 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20", 2},
        {"move 0 0\nwait 20\nkey 0x3b1b\nwait 20", 2},
        {"move 0 0\nwait 20\nkey 0x430d\nwait 20", 1},             // Enter: the focus starts on button 1
        {"move 0 0\nwait 20\nkey 0x5300\nkey 0x3920\nwait 20", 2},  // Right, then space
    };
    for (const auto& c : cases) {
        harness::play(c.script);
        EXPECT_EQ(gui::message_box("System Request", "_", line, "  Yes  ", "  No   ", 0, 0), c.expected)
            << c.script;
    }
}

// The key that led to a box may still be held when it opens (Esc before the
// quit question, Esc that closed an error box): neither it nor its repeats
// (X repeats a held key after about 0.6 s) answer the box; a key pressed
// afresh after its release does.  Esc is key 59, Enter key 67.
TEST_F(MessageBoxTest, AKeyHeldWhenTheBoxOpensAndItsRepeatsAnswerNothing) {
    const char* line = "       Really want to quit ?       ";
    const std::string esc_repeats = "wait 600\nkey 0x3b1b\nwait 40\nkey 0x3b1b\nwait 40\n";
    struct { const char* what; std::string script; int expected; bool esc_read; } cases[] = {
        {"Esc held, then Yes clicked", "hold 59\n" + esc_repeats + "unhold 59\nwait 20\n"
                                       "move 272 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20", 1, false},
        {"a repeat typed just before the release", "hold 59\n" + esc_repeats + "key 0x3b1b\nunhold 59\nwait 20\n"
                                                   "key 0x430d\nwait 20", 1, false},
        {"another key while Esc is held", "hold 59\n" + esc_repeats + "key 0x430d\nwait 20", 1, false},
        {"Enter held, its repeats, then a fresh Enter on No",
         "hold 67\nwait 600\nkey 0x430d\nwait 40\nkey 0x430d\nwait 40\nkey 0x5300\nwait 40\nkey 0x430d\n"
         "unhold 67\nwait 20\nkey 0x430d\nwait 20", 2, false},
        {"Esc pressed again after the release", "hold 59\n" + esc_repeats + "unhold 59\nwait 20\nkey 0x3b1b\nwait 20",
         2, true},
    };
    for (const auto& c : cases) {
        harness::play(c.script);
        harness::forget_esc();
        EXPECT_EQ(gui::message_box("System Request", "_", line, "  Yes  ", "  No   ", 0, 0), c.expected) << c.what;
        EXPECT_EQ(harness::esc_was_read(), c.esc_read) << c.what;
    }
}

// An Esc held at a box answers it once: its repeats while it stays down do
// not go on to the screen beneath (there they would ask to quit); a key
// pressed after its release does.
TEST_F(MessageBoxTest, TheRepeatsOfTheKeyThatAnsweredReachNothingBeneath) {
    Probe screen_object;
    int box_answer = 0;
    screen_object.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_IDLE && box_answer == 0) box_answer = gui::show_message(gui::MESSAGE_BAD_PCX);
        return D_O_K;
    };
    DIALOG beneath[] = {probe(screen_object, 0, 0, 10, 10), end_of_dialog()};
    harness::play("move 0 0\nwait 20\nhold 59\nkey 0x3b1b\nwait 600\nkey 0x3b1b\nwait 40\nkey 0x3b1b\nwait 40\n"
                  "unhold 59\nwait 20\nkey 0x1e61\nwait 20\n");
    gui::run_dialog(beneath, -1, false);
    EXPECT_EQ(box_answer, 2);
    std::vector<int> keys_beneath;
    for (const Logged& l : screen_object.log)
        if (l.msg == MSG_XCHAR) keys_beneath.push_back(l.c);
    EXPECT_EQ(keys_beneath, (std::vector<int>{0x1e61, 0x3b1b})) << "the 'a', then the spent script's Esc";
}

// At start-up the palette is black until the main screen fades in: a box
// shown then (a bad datafile named on the command line) brings the edited
// palette up first, so that it can be read.  A palette already shown is left
// as it is, but for the few entries a box borrows where its slots would not
// read (gui/box_colors.h), given back when it closes.
PALETTE palette_during_box;
void note_palette() { std::memcpy(palette_during_box, display::shown_palette(), sizeof(PALETTE)); }

TEST_F(MessageBoxTest, ABoxOnTheStillBlackScreenOfStartUpIsReadable) {
    PALETTE saved, shown, other;
    std::memcpy(saved, edit_palette, sizeof(PALETTE));
    std::memcpy(shown, display::shown_palette(), sizeof(PALETTE));
    for (int i = 0; i < PAL_SIZE; ++i) {
        edit_palette[i] = RGB{static_cast<unsigned char>(i % 64), 20, 40, 0};
        other[i] = RGB{5, 5, 5, 0};
    }
    const struct { const RGB* shown_before; const RGB* shown_during; } cases[] = {
        {black_palette, edit_palette}, {other, other}};
    for (const auto& c : cases) {
        display::set_palette(c.shown_before);
        harness::play("wait 20\nkey 0x430d\nwait 20");
        input::install_timer_ms(note_palette, 10);
        gui::show_message(gui::MESSAGE_BAD_DATAFILE);
        input::remove_timer(note_palette);
        int borrowed = 0;
        for (int i = 0; i < PAL_SIZE; ++i)
            borrowed += std::memcmp(&palette_during_box[i], &c.shown_during[i], sizeof(RGB)) != 0;
        EXPECT_LE(borrowed, gui::BORROWED_ENTRIES);
        EXPECT_EQ(std::memcmp(display::shown_palette(), c.shown_during, sizeof(PALETTE)), 0) << "given back";
    }
    std::memcpy(edit_palette, saved, sizeof(PALETTE));
    display::set_palette(shown);
}

TEST_F(MessageBoxTest, TheFocusStartsOnTheFirstButtonShown) {
    // Without a first button, Enter must not answer for an invisible one.
    harness::play("move 0 0\nwait 20\nkey 0x430d\nwait 20");
    EXPECT_EQ(gui::message_box3("x", nullptr, nullptr, nullptr, "B", "C", 0, 0, 0), 2);
}

TEST_F(MessageBoxTest, ButtonShortcutsIgnoreCase) {
    harness::play("move 0 0\nwait 20\nkey 0x314e\nwait 20");  // 'N'
    EXPECT_EQ(gui::message_box("Q", "_", "Save it ?", "&Yes", "&No", 'y', 'n'), 2);
    harness::play("move 0 0\nwait 20\nkey 0x1579\nwait 20");  // 'y'
    EXPECT_EQ(gui::message_box("Q", "_", "Save it ?", "&Yes", "&No", 'y', 'n'), 1);
}

TEST_F(MessageBoxTest, ThreeButtonsAnswerOneTwoThree) {
    // Buttons 48 wide at 240, 296 and 352.
    for (int i = 0; i < 3; ++i) {
        const int x = 240 + 56 * i + 24;
        harness::play("move " + std::to_string(x) + " 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20");
        EXPECT_EQ(gui::message_box3("x", nullptr, nullptr, "A", "BB", "CCC", 0, 0, 0), i + 1);
    }
}

// ---- layout ------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    const char* lines[3];
    const char* buttons[3];
    int width;              // of the box
    int button_w;
    std::vector<int> button_x;  // left edges of the shown buttons
};

const LayoutCase layout_cases[] = {
    // 35 characters; buttons 7 + 3 spaces = 80 each, 160 side by side.
    {"widest line wins", {"System Request", "_", "       Really want to quit ?       "},
     {"  Yes  ", "  No   ", nullptr}, 35 * 8 + 32, 80, {232, 328}},
    // Buttons (9 + 3) * 8 = 96 each, 192 side by side, beat the line.
    {"buttons side by side win", {"Problem", "_", "Hi"}, {" Stretch ", " Cancel ", nullptr}, 192 + 32, 96,
     {216, 328}},
    {"three buttons", {"x", nullptr, nullptr}, {"A", "BB", "CCC"}, 3 * 48 + 32, 48, {240, 296, 352}},
    {"hot-key marks take no room", {"Q", nullptr, nullptr}, {"&Yes", "No", nullptr}, 2 * 48 + 32, 48,
     {264, 328}},
    {"first and third button", {"x", nullptr, nullptr}, {"Ab", nullptr, "Cd"}, 2 * 40 + 32, 40, {272, 328}},
    {"one button", {nullptr, nullptr, nullptr}, {"Go", nullptr, nullptr}, 40 + 32, 40, {300}},
    {"no buttons", {"Hello world", nullptr, nullptr}, {nullptr, nullptr, nullptr}, 88 + 32, 0, {}},
};

TEST_F(MessageBoxTest, WidthComesFromTheWidestLineOrAllButtonsSideBySide) {
    for (const LayoutCase& c : layout_cases) {
        SCOPED_TRACE(c.name);
        clear_to_color(screen, BACKGROUND);
        fail_allocation(1);  // no saved copy: the box stays on the screen to be measured
        harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
        gui::message_box3(c.lines[0], c.lines[1], c.lines[2], c.buttons[0], c.buttons[1], c.buttons[2], 0, 0, 0);
        EXPECT_TRUE(box_at(box_x(c.width), box_y(), c.width));
        EXPECT_EQ(changed_outside(box_x(c.width), box_y(), box_x(c.width) + c.width, box_y() + 8 * AH, BACKGROUND),
                  0);
        for (int x : c.button_x) EXPECT_TRUE(button_at(x, c.button_w)) << "button at " << x;
        // Nothing black on the button row but the shown buttons' outlines.
        const int black = count_color(0, button_y(), screen->w - 1, button_y(), slot(gui::SLOT_BLACK));
        EXPECT_EQ(black, static_cast<int>(c.button_x.size()) * (c.button_w + 1));
        gui::gui_running = true;
    }
}

TEST_F(MessageBoxTest, LayoutFollowsTheCurrentFont) {
    FONT* wide = make_wide_font();
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(text_length(wide, " "), 12);
    ASSERT_EQ(text_height(wide), 16);
    font = wide;
    fail_allocation(1);
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    gui::message_box("T", "_", "abcd", " Ok ", nullptr, 0, 0);
    // Button (4 + 3) * 12 = 84 beats the 48 of "abcd"; the box is 84 + 4 * 12.
    EXPECT_TRUE(box_at(box_x(132), box_y(16), 132, 16));
    EXPECT_TRUE(button_at(box_x(132) + 66 - 42, 84, 16));
    font = interface_font;
    destroy_font(wide);
}

// The box drawn with line 2 empty, plus what line 2 must add, is the box drawn
// with line 2.
TEST_F(MessageBoxTest, SecondLineIsTextUnlessItIsTheSeparator) {
    const char* title = "Title is long here";  // 144 wide: the box is 176 wide whatever line 2 is
    const int x = box_x(176), y = box_y();
    auto draw_box = [&](const char* line2) {
        clear_to_color(screen, BACKGROUND);
        fail_allocation(1);
        harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
        gui::message_box(title, line2, "Msg", " Ok ", nullptr, 0, 0);
        gui::gui_running = true;
    };
    draw_box("");
    BITMAP* text_ref = harness::copy_screen();
    BITMAP* line_ref = harness::copy_screen();
    const int cx = x + 176 / 2;
    textout_ex(text_ref, font, "Second", cx - 24, y + 2 * AH + 1, slot(gui::SLOT_DARK_GREY), -1);
    textout_ex(text_ref, font, "Second", cx - 24, y + 2 * AH, slot(gui::SLOT_WHITE), -1);
    const int sep_y = y + 2 * AH + AH / 2 - 1;
    hline(line_ref, x + 4, sep_y, x + 176 - 4, slot(gui::SLOT_DARK_GREY));
    hline(line_ref, x + 5, sep_y + 1, x + 176 - 5, slot(gui::SLOT_WHITE));

    draw_box("Second");
    EXPECT_EQ(harness::count_differences(screen, text_ref), 0);
    draw_box("_");
    EXPECT_EQ(harness::count_differences(screen, line_ref), 0);
    destroy_bitmap(text_ref);
    destroy_bitmap(line_ref);
}

TEST_F(MessageBoxTest, FrameIsDoublyBevelledInFixedGreySlots) {
    fail_allocation(1);
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    gui::message_box(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);  // 32 x 64
    const int x = box_x(32), y = box_y(), h = 8 * AH;
    using S = std::string;
    // Top rows: outer white edge, grey ring, inner dark edge, grey face.
    EXPECT_EQ(differences_from_art(x, y,
                                   {S(32, 'W') + "d",
                                    "W" + S(31, 'g') + "d",
                                    "Wg" + S(28, 'd') + "Wgd",
                                    "Wgd" + S(27, 'g') + "Wgd",
                                    "Wgd" + S(27, 'g') + "Wgd"}),
              "");
    // Bottom rows: inner white edge, grey ring, outer dark edge.
    EXPECT_EQ(differences_from_art(x, y + h - 3,
                                   {"Wgd" + S(27, 'g') + "Wgd",
                                    "Wg" + S(29, 'W') + "gd",
                                    "W" + S(31, 'g') + "d",
                                    S(33, 'd')}),
              "");
}

// ---- a reason under the message ---------------------------------------------------------

// Whether `height` whole rows of a from row ay on are those of b from row by.
bool same_rows(BITMAP* a, int ay, BITMAP* b, int by, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, ay + y) != getpixel(b, x, by + y)) return false;
    return true;
}

// Catalogue row n shown with `reason` and left on the screen (no saved copy
// to restore); a copy of the screen then.
BITMAP* reasoned_box(int n, const char* reason) {
    clear_to_color(screen, BACKGROUND);
    fail_allocation(1);
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    gui::show_message_with_reason(n, reason);
    gui::gui_running = true;
    return harness::copy_screen();
}

// Message 8 ("Error opening file (don't know why)", 35 characters, box 312
// wide) with a reason: the reason is the row under the message, in the
// lines' white over a dark shadow, centred; the box widens for a reason wider
// than the message and never beyond the screen (a 640-pixel screen leaves a
// reason 75 characters in the 8-pixel font), cut in the middle.
TEST_F(MessageBoxTest, AReasonIsOneMoreLineAndTheBoxWidensToFitIt) {
    std::string deep = "its folder /home/user/";
    for (int i = 0; i < 30; ++i) deep += "projects/";
    deep += "ro is not writable";
    struct Case {
        const char* what;
        std::string reason;
        std::string shown;  // as it is drawn
        int width;          // of the box
    } cases[] = {
        {"narrower than the message", "no such file", "no such file", 312},
        {"wider than the message", "could not be written (No space left on device)",
         "could not be written (No space left on device)", 46 * 8 + 32},
        {"an ampersand is no hot-key mark", "its folder R&D is not writable", "its folder R&D is not writable", 312},
        {"too wide for the screen", deep,
         "its folder /home/user/projects/proje...projects/projects/ro is not writable", 75 * 8 + 32},
    };
    const int rows = 9, y = box_y(AH, rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BITMAP* shot = reasoned_box(gui::MESSAGE_OPEN_ERROR, c.reason.c_str());
        const int x = box_x(c.width);
        EXPECT_TRUE(box_at(x, y, c.width, AH, rows));
        EXPECT_EQ(changed_outside(x, y, x + c.width, y + rows * AH, BACKGROUND), 0);
        EXPECT_TRUE(button_at(box_x(80), 80, AH, rows)) << "the button a row lower";
        // The reason's row, cleared to the face and written with the
        // expected text, is what the box drew.  (Its top row also holds the
        // shadow of the message's descenders.)
        BITMAP* expected = harness::copy_screen();
        const int ry = y + 4 * AH, cx = x + c.width / 2, tx = cx - text_length(font, c.shown.c_str()) / 2;
        rectfill(expected, x + 3, ry + 1, x + c.width - 3, ry + AH, slot(gui::SLOT_GREY));
        textout_ex(expected, font, c.shown.c_str(), tx, ry + 1, slot(gui::SLOT_DARK_GREY), -1);
        textout_ex(expected, font, c.shown.c_str(), tx, ry, slot(gui::SLOT_WHITE), -1);
        EXPECT_EQ(harness::count_differences(shot, expected), 0);
        EXPECT_GT(count_color(x + 3, ry, x + c.width - 3, ry + AH - 1, slot(gui::SLOT_WHITE)), 0);
        destroy_bitmap(expected);
        destroy_bitmap(shot);
    }
}

// The row keeps its title and text exactly: above the reason the box is the
// plain one, and below it too, one row lower.
TEST_F(MessageBoxTest, AReasonLeavesTheRowsTitleTextAndButtonAsTheyAre) {
    BITMAP* plain = reasoned_box(gui::MESSAGE_OPEN_ERROR, nullptr);
    BITMAP* with_reason = reasoned_box(gui::MESSAGE_OPEN_ERROR, "is read-only");
    const int y8 = box_y(AH, 8), y9 = box_y(AH, 9);
    EXPECT_TRUE(same_rows(with_reason, y9, plain, y8, 4 * AH)) << "frame, title, separator and message";
    // Below the first pixel row of each, which holds the shadow of the
    // descenders above.
    EXPECT_TRUE(same_rows(with_reason, y9 + 5 * AH + 1, plain, y8 + 4 * AH + 1, 4 * AH)) << "button and frame";
    EXPECT_FALSE(same_rows(with_reason, y9 + 4 * AH, plain, y8 + 4 * AH, AH)) << "the reason's row";
    destroy_bitmap(plain);
    destroy_bitmap(with_reason);
}

TEST_F(MessageBoxTest, ANullOrEmptyReasonShowsThePlainRow) {
    BITMAP* plain = reasoned_box(gui::MESSAGE_BAD_DATAFILE, nullptr);
    clear_to_color(screen, BACKGROUND);
    fail_allocation(1);
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    gui::show_message(gui::MESSAGE_BAD_DATAFILE);
    gui::gui_running = true;
    EXPECT_EQ(harness::count_differences(screen, plain), 0) << "a null reason";
    BITMAP* empty = reasoned_box(gui::MESSAGE_BAD_DATAFILE, "");
    EXPECT_EQ(harness::count_differences(empty, plain), 0) << "an empty reason";
    // "Not a valid datafile": 20 characters.
    EXPECT_TRUE(box_at(box_x(20 * 8 + 32), box_y(), 20 * 8 + 32)) << "8 rows high";
    destroy_bitmap(empty);
    destroy_bitmap(plain);
}

// The button a row lower is where a click answers: y 266 is below the plain
// box's button (248 to 264) and on the lowered one (252 to 268).  Esc after a
// click that missed would answer 2.
TEST_F(MessageBoxTest, TheLoweredButtonOfABoxWithAReasonAnswers) {
    harness::play("move 320 266\nwait 20\npress 1\nwait 30\nrelease\nwait 20\nkey 0x3b1b\nwait 20");
    EXPECT_EQ(gui::show_message_with_reason(gui::MESSAGE_OPEN_ERROR, "is read-only"), 1);
    EXPECT_TRUE(gui::gui_running);
    EXPECT_EQ(gui::show_message_with_reason(gui::MESSAGE_COUNT, "x"), 0) << "an unknown number shows nothing";
}

// ---- fonts and the screen beneath ------------------------------------------------------

TEST_F(MessageBoxTest, ShownInTheMessageFontAndTheInterfaceFontComesBack) {
    font = builtin_font;  // whatever was current before
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    input::install_timer_ms(sample_font, 5);
    gui::show_message(gui::MESSAGE_BAD_DATAFILE);
    EXPECT_EQ(sampled_font, message_font);
    EXPECT_EQ(font, interface_font) << "the font chosen in the Prefs panel";
}

TEST_F(MessageBoxTest, AMissingMessageFontKeepsTheCurrentOne) {
    res_data[RES_FONT_MESSAGE].dat = nullptr;
    res_data[RES_FONT_MESSAGE].type = DAT_BITMAP;
    res_data[RES_FONT_OLD].type = DAT_BITMAP;  // and no interface font either
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    gui::show_message(gui::MESSAGE_BAD_DATAFILE);
    res_data[RES_FONT_MESSAGE].type = DAT_FONT;
    res_data[RES_FONT_OLD].type = DAT_FONT;
    EXPECT_EQ(font, interface_font);
}

const ScreenCopy* watched_copy = nullptr;
int changed_while_shown = 0;
void count_changes_once() {
    if (changed_while_shown == 0) changed_while_shown = watched_copy->differences();
}

TEST_F(MessageBoxTest, TheScreenBeneathIsRestoredPixelForPixel) {
    paint_pattern();
    const ScreenCopy before;
    watched_copy = &before;
    changed_while_shown = 0;
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20");
    input::install_timer_ms(count_changes_once, 10);
    gui::show_message(gui::MESSAGE_OPEN_ERROR);
    input::remove_timer(count_changes_once);
    EXPECT_GT(changed_while_shown, 0);
    EXPECT_EQ(before.differences(), 0);
}

TEST_F(MessageBoxTest, WithoutMemoryForTheSavedScreenTheBoxIsStillShown) {
    fail_allocation(1);
    harness::play("move 320 256\nwait 20\npress 1\nwait 30\nrelease\nwait 20");
    EXPECT_EQ(gui::show_message(gui::MESSAGE_NO_MEMORY), 1);
    // "Not enough memory to complete operation": 39 characters, box 344 wide.
    EXPECT_TRUE(box_at(box_x(344), box_y(), 344));
    EXPECT_TRUE(button_at(280, 80));
}

// The box's Esc answers the box; the panel reads the next key, and only an
// Esc in the panel itself ends the panel and the main screen.
TEST_F(MessageBoxTest, EscInABoxOpenedFromAPanelClosesTheBoxAlone) {
    Probe panel_object;
    int box_answer = 0;
    bool running_after_box = false;
    panel_object.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_IDLE && box_answer == 0) {
            box_answer = gui::show_message(gui::MESSAGE_READ_ERROR);
            running_after_box = gui::gui_running;
        }
        return D_O_K;
    };
    DIALOG panel[] = {probe(panel_object, 100, 100, 50, 50), end_of_dialog()};
    int panel_answer = 99;
    Probe area;
    area.hook = [&](int msg, DIALOG*, int) {
        if (msg == MSG_IDLE && panel_answer == 99) panel_answer = gui::run_dialog_in_area(panel, -1, 0, 0, 639, 479);
        return D_O_K;
    };
    DIALOG main_screen[] = {probe(area, 0, 0, 640, 480), end_of_dialog()};
    harness::play("move 0 0\nwait 20\nkey 0x3b1b\nwait 20\nkey 0x1e61\nwait 20\nkey 0x3b1b\nkey 0x1f73\nwait 20");
    EXPECT_EQ(gui::run_dialog(main_screen, -1, false), -1);
    EXPECT_EQ(box_answer, 2);
    EXPECT_TRUE(running_after_box) << "the box's Esc stopped no other runner";
    std::vector<int> panel_keys;
    for (const Logged& l : panel_object.log)
        if (l.msg == MSG_XCHAR) panel_keys.push_back(l.c);
    EXPECT_EQ(panel_keys, (std::vector<int>{0x1e61, 0x3b1b})) << "the panel read the keys after the box";
    EXPECT_EQ(panel_answer, -1);
    EXPECT_FALSE(gui::gui_running) << "the panel's Esc asks to leave";
    EXPECT_EQ(area.count(MSG_XCHAR), 0) << "the main screen read no further key";
    ASSERT_TRUE(input::keypressed());
    EXPECT_EQ(input::readkey(), 0x1f73);
}

}  // namespace
