// F2 and F3, the keys of what the canvas shows besides the sprite: the grid
// and the onion skin.  One object answers both, so that every panel, which
// repeats the main screen's keys in a fixed number of objects, has F3 too.
#include <allegro.h>

#include "edit/onion_skin.h"
#include "panels/panel_keys.h"
#include "panels/prefs_panel.h"

namespace {

int onion_key() {
    const int answer = onion_skin_toggle();
    prefs_onion_changed();
    return answer;
}

}  // namespace

int view_keys_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_XCHAR) return D_O_K;
    switch ((c >> 8) & 0xff) {
    case KEY_F2: return grid_toggle();
    case KEY_F3: return onion_key();
    default: return D_O_K;
    }
}
