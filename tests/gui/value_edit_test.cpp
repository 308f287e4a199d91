// The one-line edit field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/dialog.h"
#include "gui/widgets.h"
#include "value_widgets_testing.h"

using namespace values_testing;
using gui::SLOT_BLUE;
using gui::SLOT_WHITE;

namespace {

constexpr int EX = 100, EY = 60;
// Passed to the field as d1: the most characters it may hold, not counting the terminator.
constexpr int MAX_CHARS = 8;
constexpr char GUARD = 0x5a;

// Packs a key as Allegro does, with the scancode above the low byte and the character in it. The
// character must be 0 to 255, since a negative value would overwrite the scancode bits; that is
// why the high-byte case passes an int rather than going through typed().
int key(int scancode, int ascii = 0) { return scancode << 8 | ascii; }
int typed(char ch) { return key(KEY_A, ch); }  // the scancode does not matter for printable keys

// A buffer of exactly d1 + 1 bytes with guard bytes behind it, so any write
// past the buffer shows.
struct Buffer {
    char text[MAX_CHARS + 1];
    char guard[16];
};

class ValueEditFieldTest : public ValueWidgetTest {
protected:
    // The whole buffer is filled, text included, so the guard bytes have their known value before
    // a field writes anything.
    void SetUp() override {
        ValueWidgetTest::SetUp();
        std::memset(&buf, GUARD, sizeof buf);
    }
    // The text may have at most MAX_CHARS characters, as it is copied without a check. The field
    // edits buf.text in place, so a second call replaces the text under an earlier field. The
    // default width of 120 makes 15 cells.
    DIALOG field(const char* text, int cursor, int width = 120, bool focused = true) {
        std::strcpy(buf.text, text);
        return object(gui::d_edit_field_proc, EX, EY, width, 8, SLOT_WHITE, SLOT_BLUE,
                      focused ? D_GOTFOCUS : 0, MAX_CHARS, cursor, buf.text);
    }
    bool guard_intact() const {
        for (char g : buf.guard)
            if (g != GUARD) return false;
        return true;
    }
    // Cell k of the field (8 pixels a character) shows ch in ink on paper.
    bool cell(int k, char ch, int ink, int paper) {
        // A one-character string with its terminator, because shows_text takes a C string.
        const char s[2] = {ch, 0};
        return shows_text(s, EX + 8 * k, EY, ink, paper);
    }
    Buffer buf;
};

// One key sent to a fresh field. An answer of D_USED_CHAR means the field took the key, even if
// nothing changed; D_O_K leaves it to the rest of the dialog.
struct KeyCase {
    const char* what;
    const char* text;
    int cursor;
    int key;
    const char* after;
    int cursor_after;
    int answer;
};

// Delete removes the character at the cursor and leaves the cursor alone (abc at 1 gives ac at 1),
// while Backspace removes the one before it and steps back (abc at 2 gives ac at 1). Editing keys
// that can do nothing, such as Left at the start or a letter in a full field, are still consumed.
TEST_F(ValueEditFieldTest, Keys) {
    const KeyCase cases[] = {
        {"left", "abc", 2, key(KEY_LEFT), "abc", 1, D_USED_CHAR},
        {"left at start", "abc", 0, key(KEY_LEFT), "abc", 0, D_USED_CHAR},
        {"right", "abc", 1, key(KEY_RIGHT), "abc", 2, D_USED_CHAR},
        {"right at end", "abc", 3, key(KEY_RIGHT), "abc", 3, D_USED_CHAR},
        {"home", "abc", 2, key(KEY_HOME), "abc", 0, D_USED_CHAR},
        {"end", "abc", 1, key(KEY_END), "abc", 3, D_USED_CHAR},
        {"delete", "abc", 1, key(KEY_DEL, 127), "ac", 1, D_USED_CHAR},
        {"delete at end", "abc", 3, key(KEY_DEL, 127), "abc", 3, D_USED_CHAR},
        {"delete last", "abc", 2, key(KEY_DEL, 127), "ab", 2, D_USED_CHAR},
        {"backspace", "abc", 2, key(KEY_BACKSPACE, 8), "ac", 1, D_USED_CHAR},
        {"backspace at start", "abc", 0, key(KEY_BACKSPACE, 8), "abc", 0, D_USED_CHAR},
        {"backspace at end", "abc", 3, key(KEY_BACKSPACE, 8), "ab", 2, D_USED_CHAR},
        {"insert in the middle", "abc", 1, typed('x'), "axbc", 2, D_USED_CHAR},
        {"insert at end", "abc", 3, typed('~'), "abc~", 4, D_USED_CHAR},
        {"space", "abc", 0, key(KEY_SPACE, ' '), " abc", 1, D_USED_CHAR},
        {"full field refuses", "abcdefgh", 3, typed('x'), "abcdefgh", 3, D_USED_CHAR},
        {"enter is not ours", "abc", 1, key(KEY_ENTER, 13), "abc", 1, D_O_K},
        {"esc is not ours", "abc", 1, key(KEY_ESC, 27), "abc", 1, D_O_K},
        {"tab is not ours", "abc", 1, key(KEY_TAB, 9), "abc", 1, D_O_K},
        {"function key", "abc", 1, key(KEY_F1), "abc", 1, D_O_K},
        {"high byte", "abc", 1, key(KEY_A, 0xe9), "abc", 1, D_O_K},
        // PC scancode 75 (Left arrow there) is another key in Allegro.
        {"pc left scancode", "abc", 2, 75 << 8, "abc", 2, D_O_K},
    };
    for (const KeyCase& c : cases) {
        // Text and cursor are new for each case, but the guard bytes are set just once in SetUp,
        // so after an overrun the later cases would fail too. The first one reported is the one to
        // look at.
        DIALOG d = field(c.text, c.cursor);
        EXPECT_EQ(gui::d_edit_field_proc(MSG_CHAR, &d, c.key), c.answer) << c.what;
        EXPECT_STREQ(buf.text, c.after) << c.what;
        EXPECT_EQ(d.d2, c.cursor_after) << c.what;
        EXPECT_TRUE(guard_intact()) << c.what;
    }
}

TEST_F(ValueEditFieldTest, HandledKeyRedrawsField) {
    DIALOG d = field("ab", 2);
    // No MSG_DRAW is sent in this test, so the pixels checked next can come from the handling of
    // the key alone.
    gui::d_edit_field_proc(MSG_CHAR, &d, typed('c'));
    EXPECT_TRUE(cell(2, 'c', slot(SLOT_WHITE), slot(SLOT_BLUE)));
    EXPECT_TRUE(cell(3, ' ', slot(SLOT_BLUE), slot(SLOT_WHITE))) << "cursor after the new character";
}

// Eight letters fill the field and the rest must be refused. No key here deletes, so the length
// ends at exactly MAX_CHARS.
TEST_F(ValueEditFieldTest, TypingNeverOverrunsTheBuffer) {
    DIALOG d = field("", 0);
    const int keys[] = {KEY_HOME, KEY_END, KEY_LEFT, KEY_RIGHT, KEY_RIGHT};
    for (int i = 0; i < 200; ++i) {
        gui::d_edit_field_proc(MSG_CHAR, &d, typed(static_cast<char>('a' + i % 26)));
        // Every third letter is followed by a cursor key. For i = 0, 3, 6, 9, 12 the index i % 5
        // is 0, 3, 1, 4, 2, so all five entries get used and letters are inserted at different
        // positions.
        if (i % 3 == 0) gui::d_edit_field_proc(MSG_CHAR, &d, key(keys[i % 5]));
        ASSERT_LE(std::strlen(buf.text), static_cast<size_t>(MAX_CHARS));
        ASSERT_TRUE(guard_intact()) << "after key " << i;
        ASSERT_LE(d.d2, static_cast<int>(std::strlen(buf.text)));
    }
    EXPECT_EQ(std::strlen(buf.text), static_cast<size_t>(MAX_CHARS));
}

// The cursor is stored in the dialog object while the text belongs to its owner, so either can
// change without the other. The field has to bring d2 back to the text's length itself, here from
// 99 to 3.
TEST_F(ValueEditFieldTest, CursorNeverBeyondText) {
    DIALOG d = field("abc", 99);
    gui::d_edit_field_proc(MSG_IDLE, &d, 0);
    EXPECT_EQ(d.d2, 3);
    std::strcpy(buf.text, "a");  // the owner shortened the text
    // The cursor is still 3 while the text is one character long. It must be clamped to 1 before
    // Delete acts, or the key would work on bytes behind the terminator.
    EXPECT_EQ(gui::d_edit_field_proc(MSG_CHAR, &d, key(KEY_DEL, 127)), D_USED_CHAR);
    EXPECT_STREQ(buf.text, "a");
    EXPECT_EQ(d.d2, 1);
}

TEST_F(ValueEditFieldTest, StartPutsCursorAfterText) {
    DIALOG d = field("abcd", 1);
    gui::d_edit_field_proc(MSG_START, &d, 0);
    EXPECT_EQ(d.d2, 4);
}

// In Allegro, answering MSG_LOSTFOCUS with D_WANTFOCUS keeps the focus when the mouse moves off
// the object, so typing goes on wherever the pointer is.
TEST_F(ValueEditFieldTest, KeepsFocus) {
    DIALOG d = field("abc", 0);
    EXPECT_EQ(gui::d_edit_field_proc(MSG_WANTFOCUS, &d, 0), D_WANTFOCUS);
    EXPECT_EQ(gui::d_edit_field_proc(MSG_LOSTFOCUS, &d, 0), D_WANTFOCUS);
}

// Three characters take x = 100 to 123, the cursor cell 124 to 131, and paper fills up to 219.
// Column 220 and the row below the 8 pixel rows must stay untouched: the field paints exactly w by
// h pixels.
TEST_F(ValueEditFieldTest, FocusedShowsCursorAsInvertedSpaceAfterText) {
    const int fg = slot(SLOT_WHITE), bg = slot(SLOT_BLUE);
    DIALOG d = field("abc", 3, 120);
    gui::d_edit_field_proc(MSG_DRAW, &d, 0);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(cell(k, "abc"[k], fg, bg)) << k;
    EXPECT_TRUE(filled(EX + 24, EY, EX + 31, EY + 7, fg)) << "cursor cell";
    EXPECT_TRUE(filled(EX + 32, EY, EX + 119, EY + 7, bg)) << "rest of the width";
    EXPECT_TRUE(filled(EX + 120, EY, EX + 120, EY + 7, BACKGROUND));
    EXPECT_TRUE(filled(EX, EY + 8, EX + 120, EY + 8, BACKGROUND));
}

TEST_F(ValueEditFieldTest, UnfocusedShowsNoCursor) {
    DIALOG d = field("abc", 1, 120, false);
    gui::d_edit_field_proc(MSG_DRAW, &d, 0);
    EXPECT_TRUE(cell(1, 'b', slot(SLOT_WHITE), slot(SLOT_BLUE)));
    // Paper begins right after the third character, so neither an inverted cell nor a space for
    // the cursor may appear.
    EXPECT_TRUE(filled(EX + 24, EY, EX + 119, EY + 7, slot(SLOT_BLUE)));
}

TEST_F(ValueEditFieldTest, CursorInsideTextInvertsItsCharacter) {
    DIALOG d = field("abc", 1);
    gui::d_edit_field_proc(MSG_DRAW, &d, 0);
    EXPECT_TRUE(cell(0, 'a', slot(SLOT_WHITE), slot(SLOT_BLUE)));
    EXPECT_TRUE(cell(1, 'b', slot(SLOT_BLUE), slot(SLOT_WHITE)));
    EXPECT_TRUE(cell(2, 'c', slot(SLOT_WHITE), slot(SLOT_BLUE)));
    EXPECT_TRUE(filled(EX + 24, EY, EX + 119, EY + 7, slot(SLOT_BLUE)));
}

// A text wider than the field scrolls within it: the cursor's cell is always
// shown, and only whole cells are drawn.
TEST_F(ValueEditFieldTest, ANarrowFieldScrollsToKeepTheCursorInView) {
    // Two cells fit. Cursor 3 moves the view to start at 2 and show "cd"; cursor 6 is behind the
    // last character, so the view starts at 5 and the second cell is the blank one that carries
    // the cursor.
    const struct { int cursor; const char* shown; } cases[] = {{0, "ab"}, {1, "ab"}, {3, "cd"}, {6, "f "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        DIALOG d = field("abcdef", c.cursor, 20);  // room for two cells and four pixels
        gui::d_edit_field_proc(MSG_DRAW, &d, 0);
        // Cursor 1 still fits in the unscrolled view and sits in cell 1 as well, so cursor 0 is
        // the one exception.
        const int cursor_cell = c.cursor == 0 ? 0 : 1;  // the view ends on the cursor once it scrolled
        for (int k = 0; k < 2; ++k) {
            const bool inverted = k == cursor_cell;
            EXPECT_TRUE(cell(k, c.shown[k], slot(inverted ? SLOT_BLUE : SLOT_WHITE), slot(inverted ? SLOT_WHITE : SLOT_BLUE)))
                << "cell " << k;
        }
        // The four pixels left over are too few for a cell and must be cleared to paper, not show
        // part of a character.
        EXPECT_TRUE(filled(EX + 16, EY, EX + 19, EY + 7, slot(SLOT_BLUE)));
        EXPECT_TRUE(filled(EX + 20, EY, EX + 40, EY + 7, BACKGROUND));
    }
}

// With a place to keep it (dp2), the view moves only when the cursor would
// leave it, and a click counts from its first cell.
TEST_F(ValueEditFieldTest, AKeptViewStaysPutWhileTheCursorMovesInsideIt) {
    // Holds the index of the first character shown. It must outlive the draws, since the field
    // reads and updates it through dp2.
    int first = 0;
    DIALOG d = field("abcdefgh", 8, 32);  // four cells
    d.dp2 = &first;
    // With four cells, a view starting at 5 covers cursors 5 to 8, so 6 and 5 leave it alone.
    // Cursor 3 is to its left and becomes the new start; 7 is beyond 3 to 6 and moves the start
    // just far enough, to 7 - 3 = 4.
    const struct { int cursor, first; } steps[] = {{8, 5}, {6, 5}, {5, 5}, {3, 3}, {4, 3}, {7, 4}, {0, 0}};
    for (const auto& s : steps) {
        d.d2 = s.cursor;
        gui::d_edit_field_proc(MSG_DRAW, &d, 0);
        EXPECT_EQ(first, s.first) << "cursor at " << s.cursor;
        EXPECT_TRUE(cell(0, "abcdefgh"[s.first], slot(s.cursor == s.first ? SLOT_BLUE : SLOT_WHITE),
                         slot(s.cursor == s.first ? SLOT_WHITE : SLOT_BLUE)));
    }
    d.d2 = 8;
    gui::d_edit_field_proc(MSG_DRAW, &d, 0);
    // The pointer is 9 pixels into the field, in cell 1, and the view starts at 5, so the cursor
    // must go to 5 + 1 = 6.
    harness::play("move " + std::to_string(EX + 9) + " 63\npress 1\nwait 5\nrelease");
    gui::d_edit_field_proc(MSG_CLICK, &d, 0);
    EXPECT_EQ(d.d2, 6) << "the second cell shown holds 'g'";
    EXPECT_EQ(first, 5) << "and the text did not move under the pointer";
    // After a deletion the view comes back left rather than leave room unused.
    std::strcpy(buf.text, "abcdef");
    // Cursor 6 would still be inside a view starting at 5. The six characters and the cursor cell
    // behind them make seven cells, though, so the last start that fills the field is 7 - 4 = 3.
    d.d2 = 6;
    gui::d_edit_field_proc(MSG_DRAW, &d, 0);
    EXPECT_EQ(first, 3);
}

// The cursor is the pointer's offset divided by 8, limited to the text's length: offset 23 gives
// 2, 47 gives 5, and 110 would give 13 but stops at 6.
TEST_F(ValueEditFieldTest, ClickPutsCursorOnCharacterUnderPointer) {
    const struct { int mouse_x, cursor; } cases[] = {
        {EX, 0}, {EX + 7, 0}, {EX + 8, 1}, {EX + 23, 2}, {EX + 40, 5}, {EX + 47, 5}, {EX + 48, 6}, {EX + 110, 6},
    };
    for (const auto& c : cases) {
        DIALOG d = field("abcdef", 2);
        harness::play("move " + std::to_string(c.mouse_x) + " 63\npress 1\nwait 5\nrelease");
        EXPECT_EQ(gui::d_edit_field_proc(MSG_CLICK, &d, 0), D_O_K);
        EXPECT_EQ(d.d2, c.cursor) << "pointer at x " << c.mouse_x;
        EXPECT_TRUE(filled(EX + 8 * c.cursor, EY + 7, EX + 8 * c.cursor + 7, EY + 7, slot(SLOT_WHITE)))
            << "redrawn with the cursor there (the font leaves the bottom row empty)";
    }
}

// Typed through a running dialog: the field gets the keys as the focus object
// and consumes them, so the printable ones never reach shortcuts.
int letters_elsewhere = 0;
// Counts letters that get past the field, whether offered to all objects (MSG_XCHAR) or sent as
// this object's shortcut (MSG_KEY). It returns D_O_K, so it never consumes a key itself.
int counting_proc(int msg, DIALOG* d, int c) {
    const int ascii = c & 0xff;
    if ((msg == MSG_XCHAR || msg == MSG_KEY) && ascii >= 'a' && ascii <= 'z') ++letters_elsewhere;
    return D_O_K;
}

std::string typed_step(int scancode, int ascii = 0) { return "key " + std::to_string(key(scancode, ascii)) + "\n"; }

TEST_F(ValueEditFieldTest, TypingInARunningDialog) {
    std::strcpy(buf.text, "ab");
    DIALOG dialog[] = {
        object(gui::d_edit_field_proc, EX, EY, 120, 8, SLOT_WHITE, SLOT_BLUE, 0, MAX_CHARS, 0, buf.text),
        object(counting_proc, 0, 0, 0, 0),
        DIALOG{},
    };
    // Makes x the second object's shortcut, so an x that the field did not consume would be
    // counted.
    dialog[1].key = 'x';
    letters_elsewhere = 0;
    // Home, x, Delete (removes a), End, y, Backspace (removes y), z; then the
    // spent script types Esc, which the field leaves to the runner.
    harness::play("move 0 400\n" + typed_step(KEY_HOME) + typed_step(KEY_X, 'x') + typed_step(KEY_DEL, 127) +
                  typed_step(KEY_END) + typed_step(KEY_Y, 'y') + typed_step(KEY_BACKSPACE, 8) +
                  typed_step(KEY_Z, 'z'));
    // Esc ends the dialog with -1. By then the text has gone from ab through xab, xb, xby and xb
    // to xbz, starting from the cursor that MSG_START puts at the end and Home takes back to 0.
    EXPECT_EQ(gui::run_dialog(dialog, 0, true), -1);
    EXPECT_STREQ(buf.text, "xbz");
    EXPECT_EQ(letters_elsewhere, 0);
    EXPECT_TRUE(cell(3, ' ', slot(SLOT_BLUE), slot(SLOT_WHITE))) << "cursor shown after the text";
}

}  // namespace
