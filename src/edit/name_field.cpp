// The sprite name field under the canvas, with its "Sprite:" label, and the
// character filter it shares with the Disk Op panel's File field.
#include <allegro.h>

#include <cstring>

#include "edit/bank_list.h"
#include "gui/colors.h"
#include "gui/dialog.h"
#include "gui/text.h"
#include "gui/widgets.h"
#include "model/history.h"
#include "model/sprite.h"
#include "shell/main_screen.h"

namespace {

// The label sits where the status line writes (NAME_LABEL_X, NAME_LABEL_Y);
// clearing the status line redraws the field, which brings the label back.
constexpr char LABEL[] = "Sprite:";

DIALOG* name_field = nullptr;  // the field itself, learnt from its messages
DIALOG* file_field = nullptr;  // the Disk Op panel's File field, once registered
// The name as the field last left it, to tell a name put there from outside
// (a fetch, an undo, the spare exchange) from one being typed.
char name_seen[NAME_LENGTH + 1] = "";
// Set while the field hands a typed name to the sprite: the field has drawn
// it already, so the notification that follows redraws nothing.
bool renaming_from_field = false;

// The field edits the sprite's buffer in place (the toolkit's edit field
// works on the text it is given); a change typed there is taken back and
// given again through rename_edited_sprite, so that it reaches the sprite as
// every other change of the name does and its listeners hear of it.  The
// history notes the name before the typing: the typing becomes one step when
// the field loses the focus, or before whatever comes next.
void hand_on_typed_name(const char* before) {
    char* name = edited_sprite().edit_name();
    if (std::strcmp(name, before) == 0) return;
    char typed[NAME_LENGTH + 1];
    std::memcpy(typed, name, sizeof typed);
    std::memcpy(name, before, sizeof typed);
    begin_name_typing();
    renaming_from_field = true;
    rename_edited_sprite(typed);
    renaming_from_field = false;
}

// Characters of names: lower-case letters, digits and "_"; the codes 0, 8 and
// 127 carry the editing keys.  Answers the character to pass on, or -1.
int filtered_char(int ch) {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
    if (ch == ' ') return '_';
    if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return ch;
    if (ch == 0 || ch == 8 || ch == 127) return ch;
    return -1;
}

// A letter, a digit or a space: what a name is typed with, as against the
// editing keys, which only move within a field that has the focus.
bool takes_as_name_character(int c) {
    const int ch = filtered_char(c & 0xff);
    return ch > 0 && ch != 8 && ch != 127;
}

int field_draw(DIALOG* d) {
    gui::text_mode(gui::slot_color(gui::SLOT_BLUE));
    gui::textout(screen, LABEL, NAME_LABEL_X, NAME_LABEL_Y, gui::text_color(gui::SLOT_WHITE, gui::SLOT_BLUE));
    return name_char_filter(MSG_DRAW, d, 0);
}

// Only one of the two name fields shows a cursor.
int field_got_focus(DIALOG* d) {
    if (file_field) {
        file_field->flags = 0;
        if (current_panel() == PANEL_DISKOP) gui::redraw_object(file_field);
    }
    return name_char_filter(MSG_GOTFOCUS, d, 0);
}

// The focus follows the mouse and the keyboard: the field takes it back
// whenever the pointer enters it or a key reaches it without it.
void take_focus(DIALOG* d) {
    if (d->flags & D_GOTFOCUS) return;
    d->flags |= D_GOTFOCUS;
    field_got_focus(d);
    gui::redraw_object(d);
}

int name_field_message(int msg, DIALOG* d, int c) {
    switch (msg) {
    case MSG_DRAW: return field_draw(d);
    case MSG_GOTFOCUS: return field_got_focus(d);
    case MSG_LOSTFOCUS:
        end_name_typing();
        return name_char_filter(msg, d, c);
    case MSG_GOTMOUSE:
        take_focus(d);
        return D_O_K;
    case MSG_CHAR:
        take_focus(d);
        return name_char_filter(msg, d, c);
    case MSG_XCHAR:
        // The main screen starts, and starts again after the quit question,
        // with no focus object: a character of a name then reaches the field
        // only here, and must be typed as if the field had the focus.  (With
        // the focus, the field takes every such character as MSG_CHAR first,
        // so none is typed twice.)
        if (!takes_as_name_character(c)) return D_O_K;
        take_focus(d);
        return name_char_filter(MSG_CHAR, d, c) & ~D_USED_CHAR;
    default: return name_char_filter(msg, d, c);
    }
}

}  // namespace

int name_char_filter(int msg, DIALOG* d, int c) {
    if (msg == MSG_CHAR) {
        const int ch = filtered_char(c & 0xff);
        if (ch < 0) return D_O_K;
        c = (c & ~0xff) | ch;
    }
    return gui::d_edit_field_proc(msg, d, c);
}

int sprite_name_proc(int msg, DIALOG* d, int c) {
    name_field = d;
    // The field always edits the name buffer of the edited sprite now, which
    // the spare exchange makes the other instance's, and never takes more than
    // that buffer holds.  A
    // name put there from outside puts the cursor at its end: left where it
    // was, it would stand inside the new name and typing would split it.
    if (d->dp != edited_sprite().edit_name() || std::strcmp(name_seen, edited_sprite().edit_name()) != 0) {
        d->dp = edited_sprite().edit_name();
        d->d2 = static_cast<int>(std::strlen(edited_sprite().edit_name()));
    }
    d->d1 = NAME_LENGTH;
    char before[NAME_LENGTH + 1];
    std::memcpy(before, edited_sprite().edit_name(), sizeof before);
    const int answer = name_field_message(msg, d, c);
    hand_on_typed_name(before);
    std::strncpy(name_seen, edited_sprite().edit_name(), NAME_LENGTH);
    name_seen[NAME_LENGTH] = 0;
    return answer;
}

bool name_typed_in_field() { return renaming_from_field; }

void set_file_name_field(DIALOG* field) { file_field = field; }

void name_field_focus_taken() {
    end_name_typing();
    if (!name_field) return;
    name_field->flags = 0;
    gui::redraw_object(name_field);
}
