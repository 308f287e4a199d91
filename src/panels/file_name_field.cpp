// The Disk Op panel's File field: the base name that Save and Kill act on.
// It takes the same characters as the sprite name field, and the dot a
// file's name holds ("walk.gif" saves the sprite's animation as a GIF); only
// one of the two fields shows a text cursor at a time.
#include "edit/bank_list.h"
#include "gui/widgets.h"
#include "panels/diskop_panel.h"

char file_name_text[FILE_NAME_STORAGE] = "";
int file_name_first_shown = 0;

int file_name_proc(int msg, DIALOG* d, int c) {
    // Never more than the buffer holds, whatever the record was given.
    if (d->d1 > FILE_NAME_LENGTH || d->d1 < 0) d->d1 = FILE_NAME_LENGTH;
    if (msg == MSG_GOTFOCUS) name_field_focus_taken();
    if (msg == MSG_CHAR && (c & 0xff) == '.') return gui::d_edit_field_proc(msg, d, c);
    return name_char_filter(msg, d, c);
}
