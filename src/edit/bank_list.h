// The bank list with its scroll bar, the four bank buttons and the name field.
#pragma once

#include <allegro.h>

int sprite_list_proc(int msg, DIALOG* d, int c);
int sprite_name_proc(int msg, DIALOG* d, int c);

// After the bank's count changed: recomputes the scroll bar's range.
void bank_list_update_scroll();
// Waits for the retrace and redraws the scroll bar, which redraws the list.
void bank_list_redraw();

// Release actions of the four image buttons above the list.
void bank_fetch_action(DIALOG* d, int buttons);
void bank_store_action(DIALOG* d, int buttons);
void bank_insert_action(DIALOG* d, int buttons);
void bank_delete_action(DIALOG* d, int buttons);
