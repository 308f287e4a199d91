// The spare sprite on the screen: F4 exchanges it with the edited one, and
// holding TAB shows and edits it for as long as the key is down.
#pragma once

#include <allegro.h>

// F4, on the main screen and in every panel; answers D_USED_CHAR.
int swap_spare();
// The idle object on the main screen and in every panel that keeps the spare
// in while TAB is held.
int spare_tab_proc(int msg, DIALOG* d, int c);
