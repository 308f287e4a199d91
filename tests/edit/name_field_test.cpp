// The sprite name field: its character filter, its label, and the focus it
// takes from the mouse and hands over with the Disk Op File field.
#include <cstring>

#include "edit/bank_testing.h"

using namespace bank_testing;

namespace {

int key(int scancode, int ascii) { return scancode << 8 | ascii; }

class NameField : public BankTest {
protected:
    DIALOG field{};
    DIALOG file_field{};

    void SetUp() override {
        BankTest::SetUp();
        field.proc = sprite_name_proc;
        field.x = 116, field.y = 290, field.w = 146, field.h = 16;
        field.fg = gui::SLOT_WHITE, field.bg = gui::SLOT_BLUE;
        field.d1 = NAME_LENGTH;
        field.dp = edited_sprite().edit_name();
        file_field.proc = gui::d_edit_field_proc;
        set_file_name_field(&file_field);
    }
    void TearDown() override {
        set_file_name_field(nullptr);
        BankTest::TearDown();
    }

    void set_text(const char* s) {
        std::strcpy(edited_sprite().edit_name(), s);
        gui::send_message(&field, MSG_START, 0);
    }
    int type(int c) { return gui::send_message(&field, MSG_CHAR, c); }
};

struct Typed {
    int code;
    const char* text;  // the field's text after typing into an empty field
    int answer;
};

class NameFilter : public NameField, public ::testing::WithParamInterface<Typed> {};

TEST_P(NameFilter, KeepsLowerCaseLettersDigitsAndUnderscores) {
    set_text("");
    field.flags |= D_GOTFOCUS;
    const Typed t = GetParam();
    EXPECT_EQ(type(t.code), t.answer);
    EXPECT_STREQ(edited_sprite().edit_name(), t.text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, NameFilter,
    ::testing::Values(Typed{key(KEY_A, 'A'), "a", D_USED_CHAR}, Typed{key(KEY_Z, 'Z'), "z", D_USED_CHAR},
                      Typed{key(KEY_Q, 'q'), "q", D_USED_CHAR}, Typed{key(KEY_7, '7'), "7", D_USED_CHAR},
                      Typed{key(KEY_SPACE, ' '), "_", D_USED_CHAR},
                      Typed{key(KEY_MINUS, '_'), "", D_O_K},  // typed "_" is punctuation too
                      Typed{key(KEY_1, '!'), "", D_O_K}, Typed{key(KEY_STOP, '.'), "", D_O_K},
                      Typed{key(KEY_SLASH, '/'), "", D_O_K}, Typed{key(KEY_TAB, 9), "", D_O_K},
                      Typed{key(KEY_ENTER, 13), "", D_O_K}, Typed{key(KEY_ESC, 27), "", D_O_K},
                      Typed{0xe9, "", D_O_K}));

TEST_F(NameField, EditingKeysStillReachTheField) {
    set_text("abc");
    field.flags |= D_GOTFOCUS;
    EXPECT_EQ(type(key(KEY_BACKSPACE, 8)), D_USED_CHAR);
    EXPECT_STREQ(edited_sprite().edit_name(), "ab");
    type(key(KEY_LEFT, 0));
    EXPECT_EQ(type(key(KEY_DEL, 127)), D_USED_CHAR);
    EXPECT_STREQ(edited_sprite().edit_name(), "a");
}

TEST_F(NameField, TakesAtMostSixteenCharacters) {
    set_text("");
    field.d1 = 40;  // whatever the record says, the buffer holds 16
    for (int i = 0; i < 20; ++i) type(key(KEY_B, 'B'));
    EXPECT_EQ(std::strlen(edited_sprite().edit_name()), 16u);
    EXPECT_STREQ(spare_sprite().edit_name(), "sprite_001");
}

TEST_F(NameField, DrawsTheLabelBesideTheField) {
    set_text("ab");
    gui::send_message(&field, MSG_DRAW, 0);
    int white = 0, other = 0;
    for (int y = 290; y < 290 + text_height(font); ++y)
        for (int x = 60; x < 60 + text_length(font, "Sprite:"); ++x) {
            const int c = getpixel(screen, x, y);
            if (c == slot(gui::SLOT_WHITE)) ++white;
            else if (c != slot(gui::SLOT_BLUE)) ++other;
        }
    EXPECT_GT(white, 0);
    EXPECT_EQ(other, 0) << "white on blue";
    // The field itself starts at x 116, in its background slot.
    EXPECT_EQ(getpixel(screen, 116 + 8 * 3 + 4, 291), slot(gui::SLOT_BLUE));
}

TEST_F(NameField, EditsWhicheverBufferTheSpareExchangeLeft) {
    set_text("mine");
    swap_spare();
    gui::send_message(&field, MSG_DRAW, 0);
    EXPECT_EQ(field.dp, edited_sprite().edit_name());
    type(key(KEY_X, 'x'));
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_001x");
    swap_spare();
    EXPECT_STREQ(edited_sprite().edit_name(), "mine");
}

// A name put into the field from outside (a fetch, an undo) puts the cursor
// at its end, so what is typed next goes after it, not into its middle; the
// cursor the user moved stays where it is while they edit.
TEST_F(NameField, ANameFromOutsidePutsTheCursorAtItsEnd) {
    set_text("hero2");
    field.flags |= D_GOTFOCUS;
    gui::send_message(&field, MSG_DRAW, 0);
    std::strcpy(edited_sprite().edit_name(), "sprite_000");  // as an undo of a fetch leaves it
    gui::send_message(&field, MSG_DRAW, 0);
    type(key(KEY_X, 'x'));
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_000x");

    type(key(KEY_LEFT, 0));
    type(key(KEY_LEFT, 0));
    type(key(KEY_Y, 'y'));
    EXPECT_STREQ(edited_sprite().edit_name(), "sprite_00y0x") << "typing moves nothing but the cursor it types at";
}

TEST_F(NameField, ThePointerEnteringTakesTheFocusFromTheFileField) {
    file_field.flags = D_GOTFOCUS | D_GOTMOUSE;
    field.flags = D_GOTMOUSE;
    gui::send_message(&field, MSG_GOTMOUSE, 0);
    EXPECT_TRUE(field.flags & D_GOTFOCUS);
    EXPECT_EQ(file_field.flags, 0);
}

TEST_F(NameField, TheFileFieldTakingTheFocusClearsTheCursor) {
    set_text("ab");
    field.flags = D_GOTFOCUS;
    gui::send_message(&field, MSG_DRAW, 0);
    // The cursor cell after the text is drawn inverted.
    const int cursor_x = 116 + text_length(font, "ab") + 2;
    ASSERT_EQ(getpixel(screen, cursor_x, 292), slot(gui::SLOT_WHITE));

    name_field_focus_taken();
    EXPECT_EQ(field.flags, 0);
    EXPECT_EQ(getpixel(screen, cursor_x, 292), slot(gui::SLOT_BLUE));
}

TEST_F(NameField, AKeyArrivingWithoutTheFocusTakesItBack) {
    set_text("ab");
    file_field.flags = D_GOTFOCUS;
    field.flags = 0;
    EXPECT_EQ(type(key(KEY_C, 'c')), D_USED_CHAR);
    EXPECT_TRUE(field.flags & D_GOTFOCUS);
    EXPECT_EQ(file_field.flags, 0);
    EXPECT_STREQ(edited_sprite().edit_name(), "abc");
}

// With no focus object at all (the main screen as it starts), a character of
// a name reaches the field only as one nobody took: it is typed all the same,
// and the field takes the focus; editing and other keys take nothing.
TEST_F(NameField, ANameCharacterNobodyTookIsTypedIntoTheField) {
    set_text("ab");
    field.flags = 0;
    for (const int other : {key(KEY_LEFT, 0), key(KEY_BACKSPACE, 8), key(KEY_F1, 0), key(KEY_1, '!'), 26}) {
        EXPECT_EQ(gui::send_message(&field, MSG_XCHAR, other), D_O_K) << other;
        EXPECT_FALSE(field.flags & D_GOTFOCUS) << other;
    }
    EXPECT_STREQ(edited_sprite().edit_name(), "ab");
    gui::send_message(&field, MSG_XCHAR, key(KEY_Q, 'Q'));
    gui::send_message(&field, MSG_XCHAR, key(KEY_SPACE, ' '));
    EXPECT_STREQ(edited_sprite().edit_name(), "abq_");
    EXPECT_TRUE(field.flags & D_GOTFOCUS);
}

TEST_F(NameField, TheFilterServesOtherFieldsToo) {
    char buffer[14] = "";
    DIALOG other{};
    other.proc = name_char_filter;
    other.d1 = 13;
    other.dp = buffer;
    name_char_filter(MSG_START, &other, 0);
    name_char_filter(MSG_CHAR, &other, key(KEY_B, 'B'));
    name_char_filter(MSG_CHAR, &other, key(KEY_STOP, '.'));
    name_char_filter(MSG_CHAR, &other, key(KEY_SPACE, ' '));
    EXPECT_STREQ(buffer, "b_");
}

TEST_F(NameField, StoringUsesTheUpperCaseFormAndFetchingBringsBackTheTypedForm) {
    set_text("");
    for (int c : {key(KEY_B, 'B'), key(KEY_O, 'o'), key(KEY_SPACE, ' '), key(KEY_1, '1'), key(KEY_1, '!')})
        type(c);
    EXPECT_STREQ(edited_sprite().edit_name(), "bo_1");
    bank_store();
    EXPECT_STREQ(sprite_bank.current_sprite->name, "BO_1");
    set_text("zz");
    bank_fetch();
    EXPECT_STREQ(edited_sprite().edit_name(), "bo_1");
}

}  // namespace
