// The bank list with its scroll bar, the four bank buttons and the name field.
#pragma once

#include <allegro.h>

struct SPRITE_BANK;

// The list widget's record (the list object's dp).  The scroll bar holds the
// first visible row in d1, the total number of rows in d2 and the page in bg.
struct SpriteListData {
    DIALOG* scrollbar;
    SPRITE_BANK* bank;
    int columns;  // 2
    int rows;     // 4 visible
};
extern SpriteListData sprite_list_data;

// Start-up: points the list at its record and the scroll bar at the list, and
// gives the scroll bar its range.
void link_sprite_list(DIALOG* list, DIALOG* scrollbar);

int sprite_list_proc(int msg, DIALOG* d, int c);
// A picture as a cell of the list shows it, on the screen in the 64 x 64 area
// at (x, y): small pictures doubled, large ones reduced by the smallest whole
// factor that fits, centred, with colour 0 around it and in the name's strip
// below (down to y + 68).  The Anim panel's boxes show their entries so too.
void draw_thumbnail(BITMAP* picture, int x, int y);
int sprite_name_proc(int msg, DIALOG* d, int c);
// True while the name field is handing a name typed in it to the edited
// sprite: a listener to name_changed then has nothing to redraw.
bool name_typed_in_field();

// After the bank's count changed: recomputes the scroll bar's range.
void bank_list_update_scroll();
// Waits for the retrace and redraws the scroll bar, which redraws the list.
void bank_list_redraw();
// An entry changed (a store, whether it worked or not): the list shows it as
// it now is and counts the entry a store into an empty bank made, so the whole
// page is redrawn whichever entry it was.
void bank_list_entry_changed(int index);

// Entries came or went, or another one is current (an insert, a delete, a
// duplicate, an undo or redo of the bank): the scroll bar's range follows and
// the list is redrawn.
void bank_list_rearranged();

// Release actions of the four image buttons above the list, and Ctrl+D's
// duplicate of the current entry (which says when memory ran out).
void bank_fetch_action(DIALOG* d, int buttons);
void bank_store_action(DIALOG* d, int buttons);
void bank_insert_action(DIALOG* d, int buttons);
void bank_delete_action(DIALOG* d, int buttons);
void bank_duplicate_action(DIALOG* d, int buttons);

// d_edit_field_proc behind the filter of sprite and file names: on MSG_CHAR,
// A-Z become a-z and a space "_"; a-z, 0-9 and the codes 0, 8 and 127 pass;
// anything else is swallowed (answered as not used).  Other messages pass.
int name_char_filter(int msg, DIALOG* d, int c);

// The hand-over of the text cursor with the Disk Op panel's File field, so that
// only one of the two shows it.  The Disk Op panel registers its field; when
// the name field takes the focus it clears that field's flags (and redraws it
// while the Disk Op panel shows).
void set_file_name_field(DIALOG* file_field);
// The File field took the focus: the name field drops its flags and redraws.
void name_field_focus_taken();
