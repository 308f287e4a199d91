// The spare sprite: F4 exchanges it with the edited one, and holding TAB
// shows and edits it for as long as the key is down.
#include "edit/spare.h"

#include "edit/canvas.h"
#include "edit/tools.h"
#include "gui/dialog.h"
#include "gui/input.h"
#include "model/sprite.h"
#include "shell/status_line.h"

namespace {

// One flag for every copy of the TAB object: the main screen and each panel
// carry one, and all of them see the idle messages, so the exchange must be
// noted once for the whole editor, not per object.
bool tab_exchange_in_force = false;

}  // namespace

// Each sprite takes its history along, so that going back on either only
// ever brings back states of that sprite.  The views follow through
// model_events().sprites_exchanged.
int swap_spare() {
    exchange_sprites();
    return D_USED_CHAR;
}

int spare_tab_proc(int msg, DIALOG* d, int c) {
    if (msg != MSG_IDLE) return D_O_K;
    const bool tab = input::key_down(KEY_TAB);
    if (tab != tab_exchange_in_force) {
        tab_exchange_in_force = tab;
        swap_spare();
    }
    return D_O_K;
}
